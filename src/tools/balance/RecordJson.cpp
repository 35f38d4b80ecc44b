/*
 * Passes a float through its shortest text, so 0.1f reaches the JSON as 0.1 and not
 * 0.10000000149011612.
 */
#include "tools/balance/RecordJson.h"

#include <cstdlib>

namespace tools {

double RecordJson::Decimal(float value) {
    const std::string text = sheet::FloatText(value);
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace tools
