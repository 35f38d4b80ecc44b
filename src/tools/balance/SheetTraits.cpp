/*
 * Formats a float with to_chars, which ignores the locale, so the decimal separator is a point
 * everywhere.
 */
#include "tools/balance/SheetTraits.h"

#include <charconv>

namespace tools::sheet {

std::string FloatText(float value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace tools::sheet
