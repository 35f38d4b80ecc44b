#pragma once
// Walks a record through its Visit template and refuses an enumeration value that names no
// value of its enumeration (the JSON reader accepts any whole number for an enumeration):
//
//   CheckEnumValues(balance, "data/Balance/GameBalanceConfigs.json");
//   // DataError "data/Balance/GameBalanceConfigs.json: _defaultBalance.Points[2].Type: 99 is not a known value"
//
// Every enumeration it meets needs an IsDefined(value) overload next to it.
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/DataError.h"

namespace game {

class EnumValueCheck {
public:
    EnumValueCheck(const std::string& file, std::string path) : _file(file), _path(std::move(path)) {}

    template <class T>
    void operator()(const char* name, T& field) {
        Check(_path.empty() ? std::string(name) : _path + "." + name, field);
    }

    template <class T>
    void Check(const std::string& path, T& value) {
        if constexpr (requires(EnumValueCheck& c) { value.Visit(c); }) {
            EnumValueCheck inner(_file, path);
            value.Visit(inner);
        } else if constexpr (IsVector<T>::value) {
            for (std::size_t i = 0; i < value.size(); ++i) Check(path + "[" + std::to_string(i) + "]", value[i]);
        } else if constexpr (IsStringMap<T>::value) {
            for (auto& [key, item] : value) Check(path.empty() ? key : path + "." + key, item);
        } else if constexpr (std::is_enum_v<T>) {
            if (!IsDefined(value))
                throw engine::DataError(_file + ": " + path + ": " +
                                        std::to_string(static_cast<long long>(value)) + " is not a known value");
        }
    }

private:
    template <class U>
    struct IsVector : std::false_type {};
    template <class U, class A>
    struct IsVector<std::vector<U, A>> : std::true_type {};
    template <class U>
    struct IsStringMap : std::false_type {};
    template <class U>
    struct IsStringMap<std::map<std::string, U>> : std::true_type {};

    const std::string& _file;
    std::string _path;
};

template <class T>
void CheckEnumValues(T& record, const std::string& file) {
    EnumValueCheck check(file, {});
    check.Check({}, record);
}

}  // namespace game
