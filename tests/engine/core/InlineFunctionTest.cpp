#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/InlineFunction.h"

using engine::InlineFunction;

// Copies hold their own captures; a move empties its source; every capture is destroyed
// exactly once whichever way the function travelled.
TEST(InlineFunction, CopiesMovesAndDestroysItsCaptureOnce) {
    auto life = std::make_shared<int>(0);
    {
        int calls = 0;
        InlineFunction<void()> f = [life, &calls] { calls += *life + 1; };
        EXPECT_EQ(life.use_count(), 2);
        InlineFunction<void()> copy = f;
        EXPECT_EQ(life.use_count(), 3);
        InlineFunction<void()> moved = std::move(f);
        EXPECT_FALSE(f);
        EXPECT_EQ(life.use_count(), 3);
        f = moved;  // assigning over an empty one
        EXPECT_EQ(life.use_count(), 4);
        copy = std::move(moved);  // over a full one: its old capture goes
        EXPECT_EQ(life.use_count(), 3);
        f();
        copy();
        EXPECT_EQ(calls, 2);
        f = nullptr;
        EXPECT_EQ(life.use_count(), 2);
    }
    EXPECT_EQ(life.use_count(), 1);
}

TEST(InlineFunction, AnEmptyOneDoesNothingAndAnswersADefault) {
    InlineFunction<int(int)> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none(3), 0);
    int (*noPointer)(int) = nullptr;
    InlineFunction<int(int)> fromNull = noPointer;
    EXPECT_FALSE(fromNull);

    // The largest capture it keeps: the arguments arrive as given, the answer as made.
    std::array<char, 40> text{};
    text[0] = 'x';
    InlineFunction<std::string(const std::string&, int)> joined = [text](const std::string& s, int n) {
        return s + std::string(static_cast<std::size_t>(n), text[0]);
    };
    EXPECT_EQ(joined("a", 3), "axxx");
}
