/*
 * Checks the text that Format puts in place of numbered placeholders, for integers, fractions,
 * characters, a bool, an enum and strings. One table pairs each finished result with the text
 * wanted, and a single loop compares them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Format.h"

using engine::Format;

namespace {
// Unscoped, so it converts to an integer by itself; it must print as its value, not its name.
enum Plain { PlainTwo = 2 };
}

// Numbers read as a stream would print them: six significant digits for fractions, whole
// numbers in full, characters as themselves.
TEST(Format, PrintsEachKindOfArgumentAsTheGameShowsIt) {
    // The results are made while the table is built, before the loop starts. In the last row {2}
    // has no argument and stays as written, while {1} and {0} show that order in the text is free.
    const struct {
        std::string got;
        const char* want;
    } cases[] = {
        {Format("{0} coins", 250), "250 coins"},
        {Format("{0}", -7LL), "-7"},
        {Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {Format("{0}", std::size_t{12}), "12"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 2.5), "2.5"},
        {Format("{0}", 250.0f), "250"},
        {Format("{0}", 1234567.0), "1.23457e+06"},
        {Format("{0}", 1e20f), "1e+20"},
        {Format("{0}", 0.0001), "0.0001"},
        {Format("{0}", -0.0), "-0"},
        {Format("{0}", std::nan("")), "nan"},
        {Format("{0}", -std::numeric_limits<float>::infinity()), "-inf"},
        {Format("{0}{1}", 'x', static_cast<unsigned char>('y')), "xy"},
        {Format("{0}", true), "True"},
        {Format("{0}", PlainTwo), "2"},
        {Format("{0} of {1}", std::string("Level 2"), "5"), "Level 2 of 5"},
        {Format("{1} {0} {2}", 1, 2), "2 1 {2}"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}
