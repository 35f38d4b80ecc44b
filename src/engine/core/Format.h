#pragma once
// Indexed placeholders as the game's texts write them: Format("Level {0} of {1}", 2, 5).
// A placeholder without a matching argument is left as written.
#include <array>
#include <charconv>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
template <typename T>
std::string ToText(const T& v) {
    if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string(std::string_view(v));
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>) {
        return std::string(1, static_cast<char>(v));
    } else if constexpr (std::is_integral_v<T>) {
        char buf[24];
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    } else if constexpr (std::is_floating_point_v<T>) {
        // Six significant digits, as a stream prints by default ("0.1", "1e+20", "nan").
        char buf[32];
        const int n = std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    } else if constexpr (std::is_enum_v<T>) {
        return ToText(static_cast<std::underlying_type_t<T>>(v));
    } else {
        static_assert(sizeof(T) == 0, "Format has no text for this type");
    }
}
std::string FormatIndexed(std::string_view pattern, std::span<const std::string> args);
}  // namespace detail

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    // The arguments' texts in an array, not a vector: formatting short texts makes no heap block.
    const std::array<std::string, sizeof...(Args)> texts{detail::ToText(args)...};
    return detail::FormatIndexed(pattern, texts);
}

}  // namespace engine
