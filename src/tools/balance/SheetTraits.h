#pragma once
// What kind of field a record's Visit hands over: a single value (number, flag, kind, text),
// a nested record, or a list.
#include <string>
#include <type_traits>
#include <vector>

namespace tools::sheet {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
constexpr bool IsSingle = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

// Any visitor will do to ask whether T lists its fields.
struct Probe {
    template <class F>
    void operator()(const char*, F&) {}
};
template <class T>
constexpr bool IsRecord = requires(T& t, Probe& p) { t.Visit(p); };

// "0.1" for 0.1f: the shortest text that reads back to the same float.
std::string FloatText(float value);

template <class T>
std::string Text(const T& value) {
    if constexpr (std::is_same_v<T, std::string>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(value));
    else if constexpr (std::is_floating_point_v<T>)
        return FloatText(static_cast<float>(value));
    else
        return std::to_string(static_cast<long long>(value));
}

}  // namespace tools::sheet
