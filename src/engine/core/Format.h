#pragma once
// Indexed placeholders as the game's texts write them: Format("Level {0} of {1}", 2, 5).
// A placeholder without a matching argument is left as written.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
template <typename T>
std::string ToText(const T& v) {
    if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string(std::string_view(v));
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else {
        std::ostringstream s;
        s << v;
        return s.str();
    }
}
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args);
}  // namespace detail

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return detail::FormatIndexed(pattern, {detail::ToText(args)...});
}

}  // namespace engine
