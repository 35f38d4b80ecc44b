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
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string CurrencyText::Short(double value) {
    static const char* const markers[] = {"", "K", "M", "B", "T"};
    int power = 0;
    double v = value;
    while (v >= 1000.0 && power < 4) {
        v /= 1000.0;
        ++power;
    }
    return TwoDecimals(v) + markers[power];
}

std::string CurrencyText::Plain(float value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string CurrencyText::Whole(float value) {
    return std::to_string(static_cast<long long>(value));
}

}  // namespace game
