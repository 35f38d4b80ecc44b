/*
 * Checks how JSON text becomes typed records and how bad data is reported. Parse or LoadFile makes
 * a reader, and ReadInto fills a record through its Visit method, which pairs each JSON name with
 * a field. Syntax errors are reported by line and column, errors of type or range by the path to
 * the field.
 */
#include <gtest/gtest.h>

#include "engine/data/JsonReader.h"

using engine::DataError;
using engine::JsonReader;

namespace {
// The gap between the values shows that the number in the file is the enumerator's value, not its
// position.
enum class Kind { A = 0, B = 5 };
struct Step {
    float Price = 1;
    std::vector<int> Counts;
    template <class V>
    void Visit(V& v) {
        v("Price", Price);
        v("Counts", Counts);
    }
};
// The initial values serve as defaults: a name absent from the JSON leaves its field alone.
struct Config {
    int Start = 7;
    bool Dev = false;
    Kind K = Kind::A;
    glm::vec3 Offset{0};
    std::vector<Step> Steps;
    template <class V>
    void Visit(V& v) {
        v("Start", Start);
        v("Dev", Dev);
        v("K", K);
        v("Offset", Offset);
        v("Steps", Steps);
    }
};

// Gives the error's text, or an empty string when the data was accepted. An empty string cannot
// begin with an expected message, so wrongly accepted data fails the check.
std::string ErrorOf(const std::string& text) {
    try {
        Config c;
        JsonReader::Parse(text, "cfg.json").ReadInto(c);
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(JsonReader, ReadsRecordsAndKeepsDefaults) {
    Config c;
    JsonReader::Parse(R"({"Dev": true, "K": 5, "Offset": [1, 2, 3], "Steps": [{"Price": 2.5, "Counts": [1, 2]}]})",
                      "cfg.json")
        .ReadInto(c);
    // Start is not in the text, so it keeps its 7.
    EXPECT_EQ(c.Start, 7);
    EXPECT_TRUE(c.Dev);
    EXPECT_EQ(c.K, Kind::B);
    EXPECT_EQ(c.Offset, glm::vec3(1, 2, 3));
    ASSERT_EQ(c.Steps.size(), 1u);
    EXPECT_FLOAT_EQ(c.Steps[0].Price, 2.5f);
    EXPECT_EQ(c.Steps[0].Counts, (std::vector<int>{1, 2}));
}

TEST(JsonReader, RefusesBadDataWithFileAndPlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The whole numbers are chosen to look valid if they wrapped: 4294967297 is 2^32 + 1 and would
    // become 1, and 4294967301 would become 5, which is Kind::B. 1e400 is too big for a double and
    // is refused with line and column, while 1e300 fits a double but not the float Price, so it is
    // refused by field path.
    const Case cases[] = {
        {R"({"Start": "x"})", "cfg.json: Start: expected a whole number, found a text"},
        {R"({"Steps": [{"Price": 1}, {"Pryce": 2}]})", "cfg.json: Steps[1].Pryce: unknown field"},
        {R"({"Offset": [1, 2]})", "cfg.json: Offset: expected 3 numbers"},
        {R"({"Start": 1.5})", "cfg.json: Start: expected a whole number, found a fractional number"},
        {"{\n  \"Start\": 1,\n  oops\n}", "cfg.json: line 3, column 3: malformed JSON"},
        {"[1]", "cfg.json: top level: expected an object, found an array"},
        // Numbers a double cannot hold, and whole numbers that would wrap into the field.
        {"{\n  \"Start\": 1,\n  \"Steps\": [{\"Price\": 1e400}]\n}", "cfg.json: line 3, column 23: the number 1e400 is out of range"},
        {R"({"Start": -1e400})", "cfg.json: line 1, column 11: the number -1e400 is out of range"},
        {R"({"Steps": [{"Price": 1e300}]})", "cfg.json: Steps[0].Price: the number 1e+300 is out of range"},
        {R"({"Start": 4294967297})", "cfg.json: Start: the whole number 4294967297 is out of range"},
        {R"({"Start": 2147483648})", "cfg.json: Start: the whole number 2147483648 is out of range"},
        {R"({"Start": -2147483649})", "cfg.json: Start: the whole number -2147483649 is out of range"},
        {R"({"Start": 18446744073709551615})", "cfg.json: Start: the whole number 18446744073709551615 is out of range"},
        {R"({"K": 4294967301})", "cfg.json: K: the whole number 4294967301 is out of range"},
        {"", "cfg.json: line 1, column 1: malformed JSON"},
    };
    for (const auto& c : cases) {
        // rfind from position 0 tests for a prefix, so the message may go on after the expected
        // part.
        std::string e = ErrorOf(c.text);
        EXPECT_EQ(e.rfind(c.expected, 0), 0u) << "for " << c.text << "\n got: " << e;
    }
}

TEST(JsonReader, MissingFileIsNamed) {
    try {
        JsonReader::LoadFile("/nonexistent/balance.json");
        // Reached only if LoadFile did not throw.
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("/nonexistent/balance.json: cannot open the file", 0), 0u);
    }
}

TEST(JsonReader, KeepsTheExtremesOfEachType) {
    Config c;
    JsonReader::Parse(R"({"Start": -2147483648, "Steps": [{"Price": 3.0e38, "Counts": [2147483647]}]})", "cfg.json")
        .ReadInto(c);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    EXPECT_EQ(c.Start, -2147483647 - 1);
    EXPECT_FLOAT_EQ(c.Steps[0].Price, 3.0e38f);
    EXPECT_EQ(c.Steps[0].Counts[0], 2147483647);
}
