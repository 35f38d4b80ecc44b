/*
 * Turns JSON text into a parsed document, and walks its values with readers that carry the file
 * name and the path so far. Parsing reports syntax errors by line and column; afterwards a
 * mismatch is reported by member path. Each step down makes a new reader with a longer path, and
 * Fail turns that path into the message of a DataError.
 */
#include "engine/data/JsonReader.h"

#include "engine/data/FileReader.h"

namespace engine {

void JsonReader::Fail(const std::string& message) const {
    throw DataError(_file + ": " + (_path.empty() ? std::string("top level") : _path) + ": " + message);
}

std::string JsonReader::KindName() const {
    switch (_value->type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::boolean: return "true/false";
        case nlohmann::json::value_t::number_float: return "a fractional number";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        default: return "an unexpected value";
    }
}

// Here an absent member is an error, unlike in ReadMember, which leaves the default in place.
JsonReader JsonReader::Member(const std::string& name) const {
    if (!_value->is_object()) Fail("expected an object, found " + KindName());
    auto it = _value->find(name);
    if (it == _value->end()) Fail("missing member \"" + name + "\"");
    return JsonReader(*it, _file, Join(name));
}

JsonReader JsonReader::Element(std::size_t index) const {
    if (!_value->is_array() || index >= _value->size()) Fail("no element " + std::to_string(index));
    return JsonReader((*_value)[index], _file, _path + "[" + std::to_string(index) + "]");
}

// Fills the n floats at `out`. The array form must have exactly n numbers, checked before anything
// is written. The object form may leave components out, and those keep their values: {"y": 2} read
// into a vec3 changes only y. A component written as null is refused, because Has finds it and
// ReadInto then expects a number.
void JsonReader::ReadVector(float* out, int n) {
    // Vectors are written as [x, y, z] arrays or {"x":..,"y":..,"z":..} objects.
    static const char* names[] = {"x", "y", "z", "w"};
    if (_value->is_array()) {
        if (static_cast<int>(_value->size()) != n) Fail("expected " + std::to_string(n) + " numbers");
        for (int i = 0; i < n; ++i) {
            JsonReader e = Element(static_cast<std::size_t>(i));
            e.ReadInto(out[i]);
        }
        return;
    }
    if (_value->is_object()) {
        for (auto it = _value->begin(); it != _value->end(); ++it) {
            bool known = false;
            for (int i = 0; i < n; ++i) known = known || it.key() == names[i];
            if (!known) Fail("unknown member \"" + it.key() + "\" of a vector");
        }
        for (int i = 0; i < n; ++i)
            if (Has(names[i])) Member(names[i]).ReadInto(out[i]);
        return;
    }
    Fail("expected a vector of " + std::to_string(n) + " numbers, found " + KindName());
}

// Runs after the record has listed its fields, since ReadMember fills _seen as it goes. _seen
// holds bare pointers, so the names passed to ReadMember must live until this check is done;
// string literals do.
void JsonReader::CheckNoUnknownMembers() const {
    for (auto it = _value->begin(); it != _value->end(); ++it) {
        bool known = false;
        for (const char* s : _seen)
            if (it.key() == s) {
                known = true;
                break;
            }
        if (!known) JsonReader(*it, _file, Join(it.key())).Fail("unknown field");
    }
}

namespace {
// Builds the document like the library's own parser, but keeps the byte offset and the text
// of the first error instead of throwing: a number too large for a double (1e400) is
// reported by the library without a place otherwise.
class PlacedDomParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    // The false turns off the base class's own throwing, so errors arrive through parse_error
    // below.
    explicit PlacedDomParser(nlohmann::json& root) : json_sax_dom_parser(root, false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        // Only the first error is kept, and returning false stops the parse.
        if (!failed) {
            failed = true;
            offset = position;
            // 406 is the library's id for a number overflow. In [1e400] the position is 6 and the
            // token has 5 characters, giving offset 2, counted from 1.
            if (ex.id == 406) {
                // The position is just past the number: point at its first character.
                offset = position >= token.size() ? position - token.size() + 1 : 1;
                message = "the number " + token + " is out of range";
            } else {
                std::string what = ex.what();
                // The library's text starts with a bracketed tag that spells parse_error with an
                // underscore, so searching for the words with a space skips the tag.
                auto pos = what.find("parse error");
                message = "malformed JSON (" + (pos == std::string::npos ? what : what.substr(pos)) + ")";
            }
        }
        return false;
    }

    bool failed = false;
    std::size_t offset = 0;
    std::string message;
};
}  // namespace

// `fileName` only labels the messages; nothing is opened here.
JsonReader::Document JsonReader::Parse(const std::string& text, const std::string& fileName) {
    Document d;
    d.file = fileName;
    PlacedDomParser sax(d.json);
    const bool ok = nlohmann::json::sax_parse(text, &sax) && !sax.failed;
    if (!ok) {
        // Turn the byte offset into a line and column a designer can find.
        std::size_t line = 1, col = 1;
        for (std::size_t i = 0; i + 1 < sax.offset && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        if (sax.message.empty()) sax.message = "malformed JSON";
        throw DataError(fileName + ": line " + std::to_string(line) + ", column " + std::to_string(col) + ": " +
                        sax.message);
    }
    return d;
}

JsonReader::Document JsonReader::LoadFile(const std::string& path) {
    std::string text, why;
    if (!FileReader::Read(path, text, why)) throw DataError(path + ": cannot open the file (" + why + ")");
    return Parse(text, path);
}

}  // namespace engine
