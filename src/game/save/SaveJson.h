#pragma once
// The JSON form of the save records. A record lists its fields once in a Visit template
// (as the configuration records do); writing keeps that member order, reading is lenient
// the way the stored format asks:
//
//   nlohmann::ordered_json j = SaveJson::Write(gameData);   // {"Level":0,"Params":[...]}
//   SaveJson::WriteText(gameData, text);   // appends the same text as j.dump(), with no tree
//   GameData back;
//   SaveJson::Read(nlohmann::json::parse(text), back, "_gameDataStr");
//
// Writing: enumerations as their numbers, booleans as true/false, integers as integers,
// floats as the shortest decimal that reads back to the same float (250.0, 0.1).
// Reading: a missing or null member keeps its default and members of other names are
// ignored; any number is taken for a number field (3, 3.0 and 3e0 alike; a fraction is
// truncated for an integer). A value of the wrong kind throws SaveJson::Error naming the
// member ("_gameDataStr: Params[2].Value: expected a number, found a text").
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/JsonText.h"

namespace game {

class SaveJson {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    template <class T>
    static nlohmann::ordered_json Write(const T& value) {
        nlohmann::ordered_json out;
        Writer w{out};
        w.WriteInto(out, value);
        return out;
    }

    // Appends the compact text of Write(value) to `out`; a buffer kept between saves makes
    // this free of allocations once it is large enough.
    template <class T>
    static void WriteText(const T& value, std::string& out) {
        TextWriter::Append(out, value);
    }

    template <class T>
    static void Read(const nlohmann::json& value, T& out, const std::string& path) {
        Reader r{&value, path};
        r.ReadInto(out);
    }

    // Reads the members of a record in place (nothing else of it is reset), for records that
    // cannot be copied.
    template <class T>
    static void ReadFields(const nlohmann::json& value, T& record, const std::string& path) {
        Reader r{&value, path};
        if (!value.is_object()) r.Fail(std::string("expected an object, found ") + KindName(value));
        record.Visit(r);
    }

    // The shortest decimal text of a float, as a double that prints the same way.
    static double Decimal(float value);
    // "a text", "an array", ... for messages.
    static const char* KindName(const nlohmann::json& value);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    struct Writer {
        nlohmann::ordered_json& target;
        template <class T>
        void operator()(const char* name, const T& field) {
            WriteInto(target[name], field);
        }
        template <class T>
        static void WriteInto(nlohmann::ordered_json& out, const T& value) {
            if constexpr (IsVector<T>::value) {
                out = nlohmann::ordered_json::array();
                for (const auto& e : value) {
                    nlohmann::ordered_json item;
                    WriteInto(item, static_cast<const typename T::value_type&>(e));
                    out.push_back(std::move(item));
                }
            } else if constexpr (std::is_same_v<T, bool>) {
                out = value;
            } else if constexpr (std::is_enum_v<T>) {
                out = static_cast<long long>(value);
            } else if constexpr (std::is_integral_v<T>) {
                out = static_cast<long long>(value);
            } else if constexpr (std::is_same_v<T, float>) {
                out = Decimal(value);
            } else {
                out = nlohmann::ordered_json::object();
                Writer w{out};
                // Visit only reads the fields it is given.
                const_cast<T&>(value).Visit(w);
            }
        }
    };

    // Writer's twin that prints as it goes instead of building a tree.
    struct TextWriter {
        std::string& out;
        bool first = true;
        template <class T>
        void operator()(const char* name, const T& field) {
            if (!first) out += ',';
            first = false;
            engine::JsonText::String(out, name);
            out += ':';
            Append(out, field);
        }
        template <class T>
        static void Append(std::string& out, const T& value) {
            if constexpr (IsVector<T>::value) {
                out += '[';
                bool firstItem = true;
                for (const auto& e : value) {
                    if (!firstItem) out += ',';
                    firstItem = false;
                    Append(out, static_cast<const typename T::value_type&>(e));
                }
                out += ']';
            } else if constexpr (std::is_same_v<T, bool>) {
                engine::JsonText::Bool(out, value);
            } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
                engine::JsonText::Integer(out, static_cast<long long>(value));
            } else if constexpr (std::is_same_v<T, float>) {
                engine::JsonText::Float(out, Decimal(value));
            } else {
                out += '{';
                TextWriter w{out};
                // Visit only reads the fields it is given.
                const_cast<T&>(value).Visit(w);
                out += '}';
            }
        }
    };

    struct Reader {
        const nlohmann::json* value;
        std::string path;

        [[noreturn]] void Fail(const std::string& what) const { throw Error(path + ": " + what); }

        template <class T>
        void operator()(const char* name, T& field) {
            auto it = value->find(name);
            if (it == value->end() || it->is_null()) return;
            Reader child{&*it, path + (path.empty() ? "" : ".") + name};
            child.ReadInto(field);
        }

        template <class T>
        void ReadInto(T& out) {
            if constexpr (IsVector<T>::value) {
                if (!value->is_array()) Fail(std::string("expected an array, found ") + KindName(*value));
                T result(value->size());
                for (std::size_t i = 0; i < value->size(); ++i) {
                    Reader e{&(*value)[i], path + "[" + std::to_string(i) + "]"};
                    if constexpr (std::is_same_v<T, std::vector<bool>>) {
                        bool b = false;
                        e.ReadInto(b);
                        result[i] = b;
                    } else {
                        e.ReadInto(result[i]);
                    }
                }
                out = std::move(result);
            } else if constexpr (std::is_same_v<T, bool>) {
                if (!value->is_boolean()) Fail(std::string("expected true or false, found ") + KindName(*value));
                out = value->get<bool>();
            } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
                out = static_cast<T>(Whole());
            } else if constexpr (std::is_floating_point_v<T>) {
                if (!value->is_number()) Fail(std::string("expected a number, found ") + KindName(*value));
                const double d = value->get<double>();
                if (std::abs(d) > std::numeric_limits<T>::max()) Fail("the number is out of range");
                out = static_cast<T>(d);
            } else {
                if (!value->is_object()) Fail(std::string("expected an object, found ") + KindName(*value));
                out = T{};
                out.Visit(*this);
            }
        }

        int Whole() const {
            if (!value->is_number()) Fail(std::string("expected a number, found ") + KindName(*value));
            if (value->is_number_integer()) {
                const long long n = value->is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                                      value->get<unsigned long long>(), 1ull << 62))
                                                                : value->get<long long>();
                if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                    Fail("the number is out of range");
                return static_cast<int>(n);
            }
            const double d = std::trunc(value->get<double>());
            if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
                Fail("the number is out of range");
            return static_cast<int>(d);
        }
    };
};

}  // namespace game
