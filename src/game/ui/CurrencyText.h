#pragma once
// How the interface writes amounts of money.
#include <string>

namespace game {

class CurrencyText {
public:
    // "0.##" after dividing values of 1000 and more by the largest power of 1000 not above
    // them, with K, M, B or T after it: 999 -> "999", 1500 -> "1.5K", 2345678 -> "2.35M".
    static std::string Short(double value);
    // At most two decimals, trailing zeros dropped, halves rounded away from zero.
    static std::string TwoDecimals(double value);
    // The plain number form of a float: the shortest digits that read back the same, with
    // an exponent only from 1e7 up (or below 1e-5).
    static std::string Plain(float value);
    // Truncated to a whole number.
    static std::string Whole(float value);
};

}  // namespace game
