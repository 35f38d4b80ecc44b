/*
 * Turns amounts into display text without keeping any state; Short scales the value first and
 * leaves rounding and trimming to TwoDecimals.
 */
#include "game/ui/CurrencyText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

std::string CurrencyText::TwoDecimals(double value) {
    const double rounded = std::round(value * 100.0) / 100.0;  // std::round: halves away from zero
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", rounded);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Two decimals are printed first, so the zero trimming stops at the dot: 100 goes from
    // "100.00" to "100." and then "100".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.001 rounds to minus zero and would otherwise show its sign.
    if (s == "-0") s = "0";
    return s;
}

std::string CurrencyText::Short(double value) {
    static const char* const markers[] = {"", "K", "M", "B", "T"};
    int power = 0;
    double v = value;
    // Scaling stops at T, so 1e15 reads "1000T".
    while (v >= 1000.0 && power < 4) {
        v /= 1000.0;
        ++power;
    }
    return TwoDecimals(v) + markers[power];
}

std::string CurrencyText::Plain(float value) {
    // Plain digits as a phone shows a float, exponents only for very large or small values.
    char buf[64];
    const float a = std::fabs(value);
    const bool plain = a == 0.0f || (a >= 1e-5f && a < 1e7f);
    auto r = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                   : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    // to_chars writes no terminator, so the returned end pointer gives the length.
    return std::string(buf, r.ptr);
}

std::string CurrencyText::Whole(float value) {
    return std::to_string(static_cast<long long>(value));
}

}  // namespace game
