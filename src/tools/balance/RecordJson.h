#pragma once
// A configuration record as the JSON the game reads (members in Visit order, kinds as their
// numbers, floats as the shortest decimal that reads back to the same float).
#include <nlohmann/json.hpp>
#include <string>

#include "tools/balance/SheetTraits.h"

namespace tools {

class RecordJson {
public:
    template <class T>
    static nlohmann::ordered_json Write(const T& value) {
        nlohmann::ordered_json out;
        WriteInto(out, value);
        return out;
    }
    // A float's shortest text as a double that prints the same.
    static double Decimal(float value);

private:
    struct Members {
        nlohmann::ordered_json& target;
        template <class F>
        void operator()(const char* name, const F& field) {
            WriteInto(target[name], field);
        }
    };

    template <class T>
    static void WriteInto(nlohmann::ordered_json& out, const T& value) {
        if constexpr (sheet::IsVector<T>::value) {
            out = nlohmann::ordered_json::array();
            for (const auto& e : value) {
                nlohmann::ordered_json item;
                WriteInto(item, static_cast<const typename T::value_type&>(e));
                out.push_back(std::move(item));
            }
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>) {
            out = value;
        } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
            out = static_cast<long long>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            out = Decimal(static_cast<float>(value));
        } else {
            out = nlohmann::ordered_json::object();
            Members m{out};
            // Visit only reads the fields it is given.
            const_cast<T&>(value).Visit(m);
        }
    }
};

}  // namespace tools
