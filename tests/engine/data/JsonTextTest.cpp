// Texts written piece by piece into a kept buffer read exactly as the JSON library writes
// the same values: stored files written either way are one format.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/JsonText.h"

using engine::JsonText;
using nlohmann::json;

namespace {
std::string Library(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }
}  // namespace

TEST(JsonText, StringsAreEscapedAsTheLibraryEscapesThem) {
    const std::string cases[] = {
        "",
        "snapshot",
        R"({"Level":0,"Params":[{"Type":10,"Value":3.0}]})",  // a text nested in a text
        "back\\slash and \"quotes\"",
        "\b\f\n\r\t",
        std::string("\x01\x1f\x7f", 3),
        std::string("nul\0inside", 10),
        "Привет, Ωμέγα",     // UTF-8 passes as it is
        "bad \xff\xfe byte",  // invalid UTF-8 is replaced
        "cut \xd0",
    };
    for (const std::string& text : cases) {
        std::string out = "[";
        JsonText::String(out, text);
        EXPECT_EQ(out, "[" + Library(text)) << text;
    }
}

TEST(JsonText, NumbersArePrintedAsTheLibraryPrintsThem) {
    const double inf = std::numeric_limits<double>::infinity();
    const double floats[] = {0.0,     -0.0,   250.0, 250.5,  0.1,   static_cast<double>(0.1f), 1e15,  1e16,
                             1e20,    1e-4,   1e-5,  -3.25,  1e300, 5e-324, 123456789.0, 1.7976931348623157e308,
                             std::nan(""), inf, -inf};
    for (double v : floats) {
        std::string out;
        JsonText::Float(out, v);
        EXPECT_EQ(out, Library(json(v))) << v;
    }
    const long long integers[] = {0, -1, 42, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()};
    for (long long v : integers) {
        std::string out;
        JsonText::Integer(out, v);
        EXPECT_EQ(out, Library(json(v)));
    }
    std::string out;
    JsonText::Bool(out, true);
    JsonText::Bool(out, false);
    EXPECT_EQ(out, "truefalse");
}
