/*
 * Holds the parts of the save format that need no template: the float conversion that keeps
 * written numbers short, and the wording for a found value in read errors.
 */
#include "game/save/SaveJson.h"

#include <charconv>
#include <cstdlib>

namespace game {

double SaveJson::Decimal(float value) {
    if (!std::isfinite(value)) return 0.0;  // JSON has no such numbers; nothing the game keeps is one
    char buf[32];
    // Printing as a float and parsing back turns 0.1f into the double 0.1, where a plain cast
    // gives 0.10000000149011612. The last byte is left for the terminator strtod needs.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

const char* SaveJson::KindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::boolean: return "true or false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

}  // namespace game
