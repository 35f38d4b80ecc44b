/*
 * Tests that a palette reads its looks from JSON and that a failed load changes nothing. The
 * failure tests put a look called "Old" in first, then check that it outlives the load and that
 * the log names the file.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "render/LookPalette.h"

using namespace render;
using engine::LogCapture;
using engine::Vec4;

TEST(LookPalette, ReadsColourTextsArraysAndEmission) {
    LookPalette p;
    ASSERT_TRUE(p.LoadText(R"({"Grass": "#80FF00", "Steel": {"color": [0.5, 0.5, 0.6]},
                               "Bullet": {"color": "#FFFFFF80", "emission": 0.75}})", "looks.json"));
    ASSERT_NE(p.Find("Grass"), nullptr);
    // The first pair of digits is red: hex 80 is 128, out of 255.
    EXPECT_NEAR(p.Find("Grass")->color.x, 128 / 255.0f, 1e-5f);
    EXPECT_EQ(p.Find("Steel")->color, Vec4(0.5f, 0.5f, 0.6f, 1));
    // With eight digits the last pair is the alpha, again 128 of 255.
    EXPECT_NEAR(p.Find("Bullet")->color.w, 128 / 255.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.Find("Bullet")->emission, 0.75f);
    EXPECT_EQ(p.Find(""), nullptr);
    EXPECT_EQ(p.Find("Unknown"), nullptr);
}

TEST(LookPalette, ABadFileIsRefusedWholeWithOneLineNamingThePlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // In the first four cases a valid "A" stands before the faulty "B", so a loader that stored
    // looks while reading would be caught by the search for "A".
    const Case cases[] = {
        {R"({"A": "#00FF00", "B": "not a colour"})", "looks.json: B: not a colour"},
        {R"({"A": "#00FF00", "B": {"colour": "#FFF"}})", "looks.json: B.colour: unknown member"},
        {R"({"A": "#00FF00", "B": {"emission": 3}})", "looks.json: B.emission"},
        {R"({"A": "#00FF00", "B": [1, 2]})", "looks.json: B"},
        {R"(["A"])", "looks.json: top level: expected an object of looks"},
        {R"({"A": )", "looks.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LookPalette p;
        // Stands for looks loaded earlier, which a refused file must not clear.
        p.Set("Old", {Vec4(1, 0, 0, 1), 0});
        LogCapture log;
        EXPECT_FALSE(p.LoadText(c.text, "looks.json"));
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 1);
        EXPECT_TRUE(log.Contains(c.expected)) << log.Text();
        EXPECT_EQ(p.Find("A"), nullptr);  // nothing of a refused file is taken
        ASSERT_NE(p.Find("Old"), nullptr);
    }
}

TEST(LookPalette, AMissingFileIsReportedAndKeepsTheLooks) {
    LookPalette p;
    p.Set("Old", {});
    LogCapture log;
    EXPECT_FALSE(p.LoadFile("/nonexistent/looks.json"));
    EXPECT_TRUE(log.Contains("/nonexistent/looks.json"));
    EXPECT_EQ(p.Count(), 1u);
}
