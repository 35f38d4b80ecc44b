#pragma once
// Appends JSON text to a buffer the caller keeps, for texts written again and again (the
// save every few seconds): a buffer cleared and refilled keeps its memory, so writing makes
// no allocation once it has grown to the size of the text.
//
// The output is byte for byte what nlohmann::json's dump() writes for the same values with
// ensure_ascii off and invalid UTF-8 replaced, so texts written either way are one format:
//
//   std::string out;                      // kept between writes
//   out.clear();
//   JsonText::String(out, "Soft");        // "Soft"
//   out += ':';
//   JsonText::Float(out, 250.0);          // 250.0
#include <string>
#include <string_view>

namespace engine {

class JsonText {
public:
    // The text quoted and escaped. Text with bytes beyond ASCII is escaped by the library
    // itself (it checks the UTF-8), which allocates; what the game writes again and again is
    // ASCII.
    static void String(std::string& out, std::string_view text);
    static void Integer(std::string& out, long long value);
    // The shortest decimal that reads back to the same double, always with a fraction or an
    // exponent ("250.0", "1e+20"); "null" for what JSON has no number for.
    static void Float(std::string& out, double value);
    static void Bool(std::string& out, bool value) { out += value ? "true" : "false"; }
};

}  // namespace engine
