/*
 * Fills numbered placeholders in one pass from left to right. Inserted text is not scanned again,
 * so an argument holding "{0}" comes out as it is.
 */
#include "engine/core/Format.h"

namespace engine::detail {

std::string FormatIndexed(std::string_view p, std::span<const std::string> args) {
    // Room for the pattern and each argument once: a short text stays in the string itself.
    std::size_t room = p.size();
    for (const std::string& a : args) room += a.size();
    std::string out;
    out.reserve(room);
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '{') {
            std::size_t close = p.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view inner = p.substr(i + 1, close - i - 1);
                bool digits = true;
                for (char c : inner) digits = digits && c >= '0' && c <= '9';
                // Three digits at most keep stoul within range; longer numbers stay as text.
                if (digits && inner.size() < 4) {
                    std::size_t idx = std::stoul(std::string(inner));
                    if (idx < args.size()) {
                        out += args[idx];
                        i = close;
                        continue;
                    }
                }
            }
        }
        // Also reached by a brace that opens no placeholder: in "{{0}" the first is copied and the
        // second starts a match.
        out += p[i];
    }
    return out;
}

}  // namespace engine::detail
