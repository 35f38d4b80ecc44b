#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/ResolutionScale.h"

using render::ResolutionScale;

namespace {

// A frame whose pixel work goes with the square of the scale, over a part that does not.
struct CostModel {
    double fixedMs;
    double pixelMs;  // at full resolution
    double At(float scale) const { return fixedMs + pixelMs * scale * scale; }
};

void Play(ResolutionScale& s, int frames, double ms) {
    for (int i = 0; i < frames; ++i) s.Report(ms);
}

}  // namespace

TEST(RenderResolutionScale, SettlesUnderTheBudgetWithoutSeeSawingAndNeverBelowHalf) {
    struct Case {
        const char* what;
        CostModel cost;
        float lowest, highest;  // where it must settle
    };
    const Case cases[] = {
        {"a light frame stays full", {2, 6}, 1.0f, 1.0f},
        {"35 ms at full: somewhere between", {4, 31}, 0.6f, 0.75f},
        {"far over even at half: the floor", {20, 80}, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        ResolutionScale s;
        for (int i = 0; i < 3000; ++i) s.Report(c.cost.At(s.Value()));
        int changes = 0;
        float lowest = s.Value(), highest = s.Value(), last = s.Value();
        for (int i = 0; i < 3000; ++i) {
            s.Report(c.cost.At(s.Value()));
            changes += s.Value() != last ? 1 : 0;
            last = s.Value();
            lowest = std::min(lowest, last);
            highest = std::max(highest, last);
        }
        EXPECT_GE(lowest, c.lowest) << c.what;
        EXPECT_LE(highest, c.highest) << c.what;
        EXPECT_LE(changes, 10) << c.what << ": a climb that fails waits longer each time";
        if (c.lowest > 0.5f) {
            EXPECT_LE(c.cost.At(lowest), 16.0) << c.what;
        }
    }
}

TEST(RenderResolutionScale, DropsAtOnceClimbsBackWhenFramesAreShortAndIgnoresOneSlowFrame) {
    ResolutionScale s;
    // One stall in a run of quick frames (a level loading) moves nothing.
    Play(s, 11, 5);
    s.Report(400);
    Play(s, 12, 5);
    EXPECT_EQ(s.Value(), 1.0f);
    // Slow frames: the first judgement already aims at the budget.
    Play(s, 12, 60);
    EXPECT_LE(s.Value(), 0.55f);
    Play(s, 12 * 16, 60);  // whole windows: the next one is all quick frames
    EXPECT_EQ(s.Value(), 0.5f);
    // Quick frames again: back to full, step by step.
    Play(s, 12, 5);
    EXPECT_GT(s.Value(), 0.5f);
    EXPECT_LT(s.Value(), 1.0f);
    Play(s, 2000, 5);
    EXPECT_EQ(s.Value(), 1.0f);
}

TEST(RenderResolutionScale, ATailBudgetHoldsTheSlowFramesUnderItAsWell) {
    // Every fourth frame takes 1.4 times as long (the machine busy elsewhere): the median
    // fits the budget at 0.6, where those frames run over 20 ms.
    const CostModel cost{4, 31};
    auto frame = [&](int i, float scale) { return cost.At(scale) * (i % 4 == 0 ? 1.4 : 1.0); };
    struct Case {
        const char* what;
        float tailBudget;
        bool slowFramesFit;
    };
    const Case cases[] = {
        {"the median alone", 0, false},
        {"the slow frames held under 20 ms", 20, true},
    };
    for (const Case& c : cases) {
        ResolutionScale::Settings settings;
        settings.tailBudgetMilliseconds = c.tailBudget;
        ResolutionScale s(settings);
        for (int i = 0; i < 3000; ++i) s.Report(frame(i, s.Value()));
        double worst = 0;
        int changes = 0;
        float last = s.Value();
        for (int i = 0; i < 3000; ++i) {
            worst = std::max(worst, frame(i, s.Value()));
            s.Report(frame(i, s.Value()));
            changes += s.Value() != last ? 1 : 0;
            last = s.Value();
        }
        EXPECT_GE(s.Value(), 0.5f) << c.what;
        EXPECT_LE(cost.At(s.Value()), 16.0) << c.what;
        EXPECT_EQ(worst <= 20.0, c.slowFramesFit) << c.what << ": worst frame " << worst << " ms at " << s.Value();
        EXPECT_LE(changes, 10) << c.what;
    }
    // One stall a window is still no reason to drop.
    ResolutionScale::Settings settings;
    settings.tailBudgetMilliseconds = 20;
    ResolutionScale s(settings);
    for (int i = 0; i < 240; ++i) s.Report(i % 12 == 5 ? 400 : 5);
    EXPECT_EQ(s.Value(), 1.0f);
}

TEST(RenderResolutionScale, NonsenseTimesAndSettingsAreHarmless) {
    ResolutionScale::Settings bad;
    bad.minimum = 0.1f;  // never below half whatever it says
    bad.window = 1000;
    ResolutionScale s(bad);
    s.Report(std::numeric_limits<double>::quiet_NaN());
    s.Report(-5);
    s.Report(std::numeric_limits<double>::infinity());
    EXPECT_EQ(s.Value(), 1.0f);
    Play(s, 5000, 500);
    EXPECT_EQ(s.Value(), 0.5f);
    s.Reset();
    EXPECT_EQ(s.Value(), 1.0f);
}
