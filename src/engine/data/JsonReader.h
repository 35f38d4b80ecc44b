#pragma once
// Reads configuration records out of JSON with errors that name the file and the member
// path. A record lists its fields once in a Visit template:
//
//   struct Wave { float Delay = 0; std::vector<int> Counts;
//                 template <class V> void Visit(V& v) { v("Delay", Delay); v("Counts", Counts); } };
//
//   Wave w; JsonReader::LoadFile("data/waves.json").ReadInto(w);
//
// Missing members keep their defaults; members the record does not know, and values of the
// wrong type, are refused with a DataError.
#include <cmath>
#include <glm/glm.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/DataError.h"

namespace engine {

class JsonReader;

namespace detail {
template <typename T, typename = void>
struct IsRecord : std::false_type {};
template <typename T>
struct IsRecord<T, std::void_t<decltype(std::declval<T&>().Visit(std::declval<JsonReader&>()))>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsStringMap : std::false_type {};
template <typename T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};
}  // namespace detail

class JsonReader {
public:
    JsonReader(const nlohmann::json& value, std::string file, std::string path = {})
        : _value(&value), _file(std::move(file)), _path(std::move(path)) {}

    // Parses a file; a missing or malformed file throws a DataError naming it (with line
    // and column for syntax errors). The returned document owns the parsed value.
    struct Document;
    static Document LoadFile(const std::string& path);
    static Document Parse(const std::string& text, const std::string& fileName);

    const nlohmann::json& Value() const { return *_value; }
    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    bool IsNull() const { return _value->is_null(); }
    bool Has(const std::string& name) const { return _value->is_object() && _value->contains(name); }

    [[noreturn]] void Fail(const std::string& message) const;

    JsonReader Member(const std::string& name) const;
    JsonReader Element(std::size_t index) const;

    // Record visiting: reads the member if present (keeps the default otherwise).
    template <typename T>
    void operator()(const char* name, T& field) {
        ReadMember(name, [&field](JsonReader& member) { member.ReadInto(field); });
    }

    // A record whose members are listed by `listMembers` (calling ReadMember for each)
    // rather than by a Visit template; members it does not list are refused.
    template <typename F>
    void ReadRecord(F&& listMembers) {
        if (!_value->is_object()) Fail("expected an object, found " + KindName());
        _seen.clear();
        listMembers();
        CheckNoUnknownMembers();
    }
    // Hands the member to `read` if present (keeps the default otherwise).
    template <typename F>
    void ReadMember(const char* name, F&& read) {
        if (!_value->is_object()) Fail("expected an object, found " + KindName());
        _seen.push_back(name);
        auto it = _value->find(name);
        if (it == _value->end() || it->is_null()) return;
        JsonReader child(*it, _file, Join(name));
        read(child);
    }

    // Reads this value into `out`: a number, bool, string, vector, glm vector, enumeration
    // (written as a number), a string-keyed map, or a record with Visit.
    template <typename T>
    void ReadInto(T& out) {
        if constexpr (detail::IsRecord<T>::value) {
            ReadRecord([&] { out.Visit(*this); });
        } else if constexpr (detail::IsVector<T>::value) {
            if (!_value->is_array()) Fail("expected an array, found " + KindName());
            out.clear();
            out.resize(_value->size());
            for (std::size_t i = 0; i < _value->size(); ++i) {
                JsonReader e = Element(i);
                ReadElement(e, out, i);
            }
        } else if constexpr (detail::IsStringMap<T>::value) {
            if (!_value->is_object()) Fail("expected an object, found " + KindName());
            out.clear();
            for (auto it = _value->begin(); it != _value->end(); ++it) {
                JsonReader child(it.value(), _file, Join(it.key()));
                child.ReadInto(out[it.key()]);
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!_value->is_boolean()) Fail("expected true or false, found " + KindName());
            out = _value->get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            out = static_cast<T>(ReadWhole<std::underlying_type_t<T>>());
        } else if constexpr (std::is_integral_v<T>) {
            out = ReadWhole<T>();
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!_value->is_number()) Fail("expected a number, found " + KindName());
            const double d = _value->get<double>();
            // A value beyond the type's range would become infinite and poison every sum.
            if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
                Fail("the number " + NumberText() + " is out of range");
            out = static_cast<T>(d);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!_value->is_string()) Fail("expected a text, found " + KindName());
            out = _value->get<std::string>();
        } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                             std::is_same_v<T, glm::vec4>) {
            ReadVector(&out[0], T::length());
        } else if constexpr (std::is_same_v<T, nlohmann::json>) {
            out = *_value;
        } else {
            static_assert(sizeof(T) == 0, "JsonReader cannot read this type");
        }
    }

    std::string KindName() const;
    // The value as written in the file, for messages.
    std::string NumberText() const { return _value->dump(); }

private:
    // A whole number that fits T; anything else is refused rather than wrapped.
    template <typename T>
    T ReadWhole() const {
        if (!_value->is_number_integer()) Fail("expected a whole number, found " + KindName());
        bool fits;
        if (_value->is_number_unsigned()) {
            const auto u = _value->get<unsigned long long>();
            fits = u <= static_cast<unsigned long long>(std::numeric_limits<T>::max());
        } else {
            const auto v = _value->get<long long>();
            if constexpr (std::is_signed_v<T>)
                fits = v >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                       v <= static_cast<long long>(std::numeric_limits<T>::max());
            else
                fits = v >= 0 && static_cast<unsigned long long>(v) <=
                                     static_cast<unsigned long long>(std::numeric_limits<T>::max());
        }
        if (!fits)
            Fail("the whole number " + NumberText() + " is out of range (" +
                 std::to_string(static_cast<long long>(std::numeric_limits<T>::min())) + " to " +
                 std::to_string(static_cast<unsigned long long>(std::numeric_limits<T>::max())) + ")");
        return _value->is_number_unsigned() ? static_cast<T>(_value->get<unsigned long long>())
                                            : static_cast<T>(_value->get<long long>());
    }

    template <typename V>
    static void ReadElement(JsonReader& e, V& out, std::size_t i) {
        if constexpr (std::is_same_v<V, std::vector<bool>>) {
            bool b = false;
            e.ReadInto(b);
            out[i] = b;
        } else {
            e.ReadInto(out[i]);
        }
    }
    void ReadVector(float* out, int n);
    void CheckNoUnknownMembers() const;
    std::string Join(const std::string& name) const { return _path.empty() ? name : _path + "." + name; }

    const nlohmann::json* _value;
    std::string _file;
    std::string _path;
    std::vector<const char*> _seen;
};

struct JsonReader::Document {
    nlohmann::json json;
    std::string file;
    JsonReader Reader() const { return JsonReader(json, file); }
    template <typename T>
    void ReadInto(T& out) const {
        JsonReader r(json, file);
        r.ReadInto(out);
    }
};

}  // namespace engine
