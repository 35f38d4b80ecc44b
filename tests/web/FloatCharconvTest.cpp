// The browser build's floating-point to_chars/from_chars (web/compat) answer what the
// standard library's do; here they are compared with the real ones of the native build.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "../../web/compat/FloatCharconv.h"

namespace {

// The values index the format tables in Std and Ours, so the order must match in all three places.
// Plain means the overload without a format; its slot in the tables is only filler.
enum class Form { Plain, General, Fixed, Scientific, Hex };

// Gives the standard library's text, through the overload the arguments select: no format for
// Plain, the shortest text for a negative precision, otherwise that precision. Plain ignores the
// precision. A failure becomes the word "error", so it compares like a text.
template <typename T>
std::string Std(T v, Form form, int precision = -1) {
    // Roomy on purpose: the largest double has 309 digits before the point in fixed form, and the
    // smallest has over 320 places after it.
    char buf[2000];
    std::to_chars_result r;
    const std::chars_format f[] = {std::chars_format::general, std::chars_format::general, std::chars_format::fixed,
                                   std::chars_format::scientific, std::chars_format::hex};
    if (form == Form::Plain) r = std::to_chars(buf, buf + sizeof buf, v);
    else if (precision < 0) r = std::to_chars(buf, buf + sizeof buf, v, f[static_cast<int>(form)]);
    else r = std::to_chars(buf, buf + sizeof buf, v, f[static_cast<int>(form)], precision);
    // to_chars writes no terminating zero, so the string is cut at r.ptr.
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "error";
}

// The same choice of overloads as Std, but from float_charconv. The two must stay alike, or a
// difference would come from the helpers.
template <typename T>
std::string Ours(T v, Form form, int precision = -1) {
    char buf[2000];
    std::to_chars_result r;
    const std::chars_format f[] = {std::chars_format::general, std::chars_format::general, std::chars_format::fixed,
                                   std::chars_format::scientific, std::chars_format::hex};
    if (form == Form::Plain) r = float_charconv::to_chars(buf, buf + sizeof buf, v);
    else if (precision < 0) r = float_charconv::to_chars(buf, buf + sizeof buf, v, f[static_cast<int>(form)]);
    else r = float_charconv::to_chars(buf, buf + sizeof buf, v, f[static_cast<int>(form)], precision);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "error";
}

template <typename T>
std::vector<T> Values() {
    using L = std::numeric_limits<T>;
    // Picked around the switch between forms: 100 is shorter fixed ("100" against "1e+02"), while
    // 1e5 is shorter scientific ("1e+05" against "100000"), and so is 0.0001. Negative zero checks
    // the sign, and 9007199254740992 is 2^53, above which doubles skip whole numbers.
    std::vector<T> v = {0, -0.0, 1, -1, 100, 1e5, 123456, 0.1, 0.0001, 1e-5, 12.5, 150, 3.14159265358979,
                        1e10, 1e21, 1e22, 9007199254740992.0, 0.3, 2.5e-30, L::max(), L::lowest(), L::min(),
                        L::denorm_min(), L::infinity(), -L::infinity(), L::quiet_NaN()};
    // Random bit patterns cover every exponent and digit count.
    std::mt19937_64 rng(7);
    // The generator has a fixed seed, so a failing value turns up again on the next run.
    for (int i = 0; i < 5000; ++i) {
        T x;
        if constexpr (sizeof(T) == 4) x = std::bit_cast<T>(static_cast<std::uint32_t>(rng()));
        else x = std::bit_cast<T>(static_cast<std::uint64_t>(rng()));
        // A pattern with all exponent bits set is an infinity or a NaN; those are already in the
        // list above.
        if (std::isfinite(x)) v.push_back(x);
    }
    // Plain prices and positions, the numbers the game prints most.
    for (int i = 0; i < 2000; ++i) v.push_back(static_cast<T>(static_cast<int>(rng() % 200000) - 100000) / 100);
    return v;
}

// Compares texts rather than values, so NaN can be checked like the rest and 0 differs from -0.
// The first mismatch ends the call, and its message adds the value in hex, which shows the exact
// bits.
template <typename T>
void CompareShortest(const char* type) {
    for (T v : Values<T>()) {
        for (Form form : {Form::Plain, Form::General, Form::Fixed, Form::Scientific}) {
            ASSERT_EQ(Ours(v, form), Std(v, form)) << type << " " << static_cast<int>(form) << " " << Std(v, Form::Hex);
        }
        // Hex of subnormal floats is written from their double value: not compared.
        if (sizeof(T) == 8 || std::fpclassify(v) != FP_SUBNORMAL) {
            ASSERT_EQ(Ours(v, Form::Hex), Std(v, Form::Hex)) << type;
        }
    }
}

TEST(FloatCharconv, ShortestTextMatchesTheStandardLibrary) {
    // An ASSERT that fails inside the helper leaves only the helper, so the double run still takes
    // place.
    CompareShortest<float>("float");
    CompareShortest<double>("double");
}

TEST(FloatCharconv, TextWithAPrecisionMatchesTheStandardLibrary) {
    // 0.125 is held exactly, so two places are a true tie, which must go to the even digit: 0.12.
    // One third at 25 places goes past the digits a double needs and shows its exact binary value.
    for (double v : {0.0, 1.0, -2.5, 0.125, 1234.5678, 1e-7, 6.02e23, 1.0 / 3.0}) {
        for (int p : {0, 1, 2, 3, 6, 10, 17, 25}) {
            for (Form form : {Form::General, Form::Fixed, Form::Scientific}) {
                EXPECT_EQ(Ours(v, form, p), Std(v, form, p)) << v << " " << p;
                // The cast gives a different number for values like one third, so the float
                // overload gets digits of its own.
                EXPECT_EQ(Ours(static_cast<float>(v), form, p), Std(static_cast<float>(v), form, p)) << v << " " << p;
            }
        }
    }
}

TEST(FloatCharconv, AShortBufferIsRefused) {
    char buf[4];
    // "12345.5" takes seven characters and the buffer holds four. On refusal ptr is the end of the
    // buffer, as the standard asks.
    auto r = float_charconv::to_chars(buf, buf + sizeof buf, 12345.5f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
    // Three characters fit in four, and no room is needed for a terminating zero.
    r = float_charconv::to_chars(buf, buf + sizeof buf, 1.5f);
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(std::string(buf, r.ptr), "1.5");
}

TEST(FloatCharconv, ReadingMatchesTheStandardLibrary) {
    struct Case {
        const char* text;
        std::chars_format fmt;
    };
    const auto g = std::chars_format::general, f = std::chars_format::fixed, s = std::chars_format::scientific,
               h = std::chars_format::hex;
    // Many cases are about where reading stops: "1e" gives 1 and stops before the e, "0x1p3" in
    // general form gives 0 and stops at the x, and "1e5" as fixed gives 1. "15" as scientific is
    // refused for want of an exponent. "-a.8p-1" is -10.5 halved, -5.25. 3.5e38 and 1e-46 are out
    // of range for a float but not for a double.
    const Case cases[] = {
        {"1", g}, {"-1.5", g}, {"+1", g}, {" 1", g}, {"", g}, {"-", g}, {".", g}, {".5", g}, {"5.", g},
        {"1e5", g}, {"1e", g}, {"1e+", g}, {"1E-2x", g}, {"12.5abc", g}, {"inf", g}, {"-INFINITY", g},
        {"infinite", g}, {"nan", g}, {"NaN(123)", g}, {"nan(", g}, {"nan(1", g}, {"0x1p3", g}, {"1p3", h},
        {"-a.8p-1", h}, {"1e400", g}, {"-1e400", g}, {"1e-400", g}, {"1e5", f}, {"2.5", f}, {"15", s},
        {"1.5e3", s}, {"1.5e", s}, {"00012", g}, {"3.4028235e38", g}, {"3.5e38", g}, {"1e-46", g},
    };
    for (const Case& c : cases) {
        const char* end = c.text + std::strlen(c.text);
        for (int type = 0; type < 2; ++type) {
            if (type == 0) {
                // Both start at -7, which no case reads as, so a variable changed on an error
                // shows up in the comparison below.
                float a = -7, b = -7;
                auto ra = std::from_chars(c.text, end, a, c.fmt);
                auto rb = float_charconv::from_chars(c.text, end, b, c.fmt);
                EXPECT_EQ(rb.ec, ra.ec) << "float \"" << c.text << "\"";
                EXPECT_EQ(rb.ptr - c.text, ra.ptr - c.text) << "float \"" << c.text << "\"";
                // Bits are compared so that 0 and -0 count as different. NaNs may differ in sign
                // or payload, so two of them are accepted as equal.
                EXPECT_TRUE(std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
                            (std::isnan(a) && std::isnan(b)))
                    << "float \"" << c.text << "\": " << a << " " << b;
            } else {
                double a = -7, b = -7;
                auto ra = std::from_chars(c.text, end, a, c.fmt);
                auto rb = float_charconv::from_chars(c.text, end, b, c.fmt);
                EXPECT_EQ(rb.ec, ra.ec) << "double \"" << c.text << "\"";
                EXPECT_EQ(rb.ptr - c.text, ra.ptr - c.text) << "double \"" << c.text << "\"";
                EXPECT_TRUE(std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
                            (std::isnan(a) && std::isnan(b)))
                    << "double \"" << c.text << "\": " << a << " " << b;
            }
        }
    }
}

TEST(FloatCharconv, EveryShortestTextReadsBack) {
    for (float v : Values<float>()) {
        // Enough because the plain form takes the shorter text: a float in scientific form needs
        // at most 15 characters, as in "-1.17549435e-38".
        char buf[64];
        auto w = float_charconv::to_chars(buf, buf + sizeof buf, v);
        float back = 0;
        auto r = float_charconv::from_chars(buf, w.ptr, back);
        // The text has no terminating zero, so w.ptr is also the end of the input. Reading must
        // use all of it: stopping early would mean that to_chars wrote something from_chars does
        // not accept.
        ASSERT_EQ(r.ptr, w.ptr);
        ASSERT_TRUE(back == v || (std::isnan(v) && std::isnan(back))) << std::string(buf, w.ptr);
    }
}

}  // namespace
