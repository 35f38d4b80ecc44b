// The generator gives the same numbers on every platform: these are the numbers the browser
// test expects from the page as well (the same draws in the same order).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, GivesTheGoldenSequenceOfItsSeed) {
    Random r(12345);
    std::vector<std::uint32_t> raw;
    for (int i = 0; i < 3; ++i) raw.push_back(r.Next());
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i) ints.push_back(r.Range(0, 1000));
    for (int i = 0; i < 3; ++i) ints.push_back(r.Range(-5, 5));
    std::vector<float> floats;
    for (int i = 0; i < 3; ++i) floats.push_back(r.Value());
    for (int i = 0; i < 2; ++i) floats.push_back(r.Range(-2.5f, 2.5f));

    EXPECT_EQ(raw, (std::vector<std::uint32_t>{304133009u, 2564000426u, 1539170214u}));
    EXPECT_EQ(ints, (std::vector<int>{527, 74, 6, 987, 123, -5, -4, -3}));
    EXPECT_EQ(floats, (std::vector<float>{0.648759961f, 0.284452051f, 0.578719139f, 0.223036766f, 1.65845823f}));
}

TEST(Random, RangesStayInsideTheirBoundsAtTheEdges) {
    struct Case {
        int min, max;
    } cases[] = {{0, 1}, {0, 2}, {-3, 3}, {7, 8}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 2, INT_MAX}};
    Random r(3);
    for (const Case& c : cases) {
        bool sawMin = false, sawLast = false;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            sawMin |= v == c.min;
            sawLast |= v == c.max - 1;
        }
        if (static_cast<long long>(c.max) - c.min <= 6) {
            EXPECT_TRUE(sawMin && sawLast) << c.min << ".." << c.max;
        }
    }
    // An empty or reversed range answers its minimum without drawing.
    Random a(9), b(9);
    EXPECT_EQ(a.Range(4, 4), 4);
    EXPECT_EQ(a.Range(5, -5), 5);
    EXPECT_EQ(a.Next(), b.Next());

    for (int i = 0; i < 2000; ++i) {
        const float v = r.Value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
        const float f = r.Range(2.0f, -1.0f);  // either order
        ASSERT_TRUE(f >= -1.0f && f <= 2.0f) << f;
    }
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, SmallRangesComeOutEvenly) {
    // Three outcomes over many draws: each near a third (a modulo or rounding slip shows as
    // one favoured or one missing value).
    Random r(11);
    int counts[3] = {};
    const int n = 30000;
    for (int i = 0; i < n; ++i) ++counts[r.Range(0, 3)];
    for (int c : counts) EXPECT_NEAR(c, n / 3, n / 50);
    // A fraction of the unit interval gets its share too.
    int low = 0;
    for (int i = 0; i < n; ++i) low += r.Value() < 0.25f;
    EXPECT_NEAR(low, n / 4, n / 50);
}

TEST(Random, TheLookStreamNeverMovesTheGameStream) {
    Random::SeedAll(42);
    std::vector<int> quiet;
    for (int i = 0; i < 20; ++i) quiet.push_back(Random::Game().Range(0, 100));

    Random::SeedAll(42);
    std::vector<int> busy;
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < i; ++k) Random::Look().Value();  // effects between the game's draws
        busy.push_back(Random::Game().Range(0, 100));
    }
    EXPECT_EQ(quiet, busy);

    // The two streams are not one sequence twice.
    Random::SeedAll(42);
    int same = 0;
    for (int i = 0; i < 20; ++i) same += Random::Game().Next() == Random::Look().Next();
    EXPECT_EQ(same, 0);
    Random::SeedAll(Random::DefaultSeed);
}
