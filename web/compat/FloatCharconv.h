#pragma once
// Floating-point to_chars and from_chars over the C library, for standard libraries that
// lack them (emscripten 3.1.6 ships libc++ 13). The answers are those of the standard
// functions: to_chars without a precision gives the shortest text that reads back to the
// same value (fixed or scientific, whichever is shorter, fixed on a tie); from_chars takes
// no leading space or '+', reads "inf", "infinity" and "nan" in any case, and leaves the
// value untouched on an error. The browser build's <charconv> puts these into std; the
// native tests compare them with the real ones.
//
// The C library's printf and strtod are exact (correctly rounded) in musl, glibc and
// emscripten; they run in the "C" locale there, which the game never changes.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace float_charconv {

namespace detail {

template <typename T>
T Parse(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>) return std::strtof(text, end);
    else if constexpr (std::is_same_v<T, double>) return std::strtod(text, end);
    else return std::strtold(text, end);
}

template <typename T>
int Print(char* buf, std::size_t size, char conversion, int precision, T value) {
    char format[8] = {'%', '.', '*', 0, 0, 0};
    int i = 3;
    if constexpr (std::is_same_v<T, long double>) format[i++] = 'L';
    format[i] = conversion;
    if constexpr (std::is_same_v<T, long double>) return std::snprintf(buf, size, format, precision, value);
    else return std::snprintf(buf, size, format, precision, static_cast<double>(value));
}

// Enough for any fixed text of a double (309 integer digits) or a long double's shortest.
constexpr std::size_t Scratch = 1200;

template <typename T>
std::to_chars_result Copy(char* first, char* last, const char* text, std::size_t n) {
    if (n > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text, n);
    return {first + n, std::errc()};
}

// "%a" writes "0x1.8p+1"; to_chars writes "1.8p+1".
inline std::size_t DropHexPrefix(char* text, std::size_t n) {
    char* p = text + (text[0] == '-' ? 1 : 0);
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        std::memmove(p, p + 2, n - static_cast<std::size_t>(p + 2 - text) + 1);
        return n - 2;
    }
    return n;
}

template <typename T>
bool ReadsBack(const char* text, T value) {
    return Parse<T>(text, nullptr) == value;
}

// The fewest significant digits that read back exactly, and the decimal exponent of the
// value written with them.
template <typename T>
void Shortest(T value, int& digits, int& exponent) {
    char buf[64];
    const int most = std::numeric_limits<T>::max_digits10;
    for (digits = 1; digits < most; ++digits) {
        Print(buf, sizeof buf, 'e', digits - 1, value);
        if (ReadsBack(buf, value)) break;
    }
    Print(buf, sizeof buf, 'e', digits - 1, value);
    exponent = std::atoi(std::strchr(buf, 'e') + 1);
}

}  // namespace detail

template <typename T>
std::to_chars_result to_chars(char* first, char* last, T value, std::chars_format fmt, int precision) {
    char buf[detail::Scratch];
    if (precision < 0) precision = 6;  // as printf
    char conversion = fmt == std::chars_format::fixed        ? 'f'
                      : fmt == std::chars_format::scientific ? 'e'
                      : fmt == std::chars_format::hex        ? 'a'
                                                             : 'g';
    int n = detail::Print(buf, sizeof buf, conversion, precision, value);
    if (n < 0) return {last, std::errc::value_too_large};
    if (static_cast<std::size_t>(n) >= sizeof buf) {
        std::string big(static_cast<std::size_t>(n) + 1, '\0');
        detail::Print(big.data(), big.size(), conversion, precision, value);
        return detail::Copy<T>(first, last, big.c_str(), static_cast<std::size_t>(n));
    }
    std::size_t length = static_cast<std::size_t>(n);
    if (fmt == std::chars_format::hex) length = detail::DropHexPrefix(buf, length);
    return detail::Copy<T>(first, last, buf, length);
}

namespace detail {

// The shortest text: `plain` is the form without a format (fixed or scientific, whichever
// is shorter, fixed on a tie); otherwise `fmt` is fixed, scientific, general or hex.
template <typename T>
std::to_chars_result ShortestText(char* first, char* last, T value, bool plain, std::chars_format fmt) {
    char buf[Scratch];
    if (!std::isfinite(value)) {
        int n = std::snprintf(buf, sizeof buf, "%s%s", std::signbit(value) ? "-" : "", std::isnan(value) ? "nan" : "inf");
        return Copy<T>(first, last, buf, static_cast<std::size_t>(n));
    }
    if (!plain && fmt == std::chars_format::hex) {
        int n = Print(buf, sizeof buf, 'a', -1, value);
        return Copy<T>(first, last, buf, DropHexPrefix(buf, static_cast<std::size_t>(n)));
    }
    int digits = 1, exponent = 0;
    Shortest(value, digits, exponent);
    const int fixedPrecision = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    char fixed[Scratch];
    const int fixedLength = Print(fixed, sizeof fixed, 'f', fixedPrecision, value);
    const int scientificLength = Print(buf, sizeof buf, 'e', digits - 1, value);
    bool useFixed;
    if (plain) {
        useFixed = fixedLength <= scientificLength;
    } else if (fmt == std::chars_format::fixed) {
        useFixed = true;
    } else if (fmt == std::chars_format::scientific) {
        useFixed = false;
    } else {
        // %g's rule with its default precision of 6 decides the form; the digits stay the
        // shortest (as GCC's and Microsoft's libraries do).
        useFixed = exponent >= -4 && exponent < 6;
    }
    return useFixed ? Copy<T>(first, last, fixed, static_cast<std::size_t>(fixedLength))
                    : Copy<T>(first, last, buf, static_cast<std::size_t>(scientificLength));
}

}  // namespace detail

template <typename T>
std::to_chars_result to_chars(char* first, char* last, T value, std::chars_format fmt) {
    return detail::ShortestText(first, last, value, false, fmt);
}

template <typename T>
std::to_chars_result to_chars(char* first, char* last, T value) {
    return detail::ShortestText(first, last, value, true, std::chars_format::general);
}

template <typename T>
std::from_chars_result from_chars(const char* first, const char* last, T& value,
                                  std::chars_format fmt = std::chars_format::general) {
    const char* p = first;
    std::string text;
    if (p < last && *p == '-') {
        text += '-';
        ++p;
    }
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    auto startsWith = [&](const char* word) {
        std::size_t n = std::strlen(word);
        if (static_cast<std::size_t>(last - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (lower(p[i]) != word[i]) return false;
        return true;
    };
    const bool hex = fmt == std::chars_format::hex;
    const char* end = p;
    if (startsWith("inf")) {
        end = p + (startsWith("infinity") ? 8 : 3);
        text.append(p, end);
    } else if (startsWith("nan")) {
        end = p + 3;
        if (end < last && *end == '(') {
            const char* q = end + 1;
            while (q < last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q < last && *q == ')') end = q + 1;
        }
        text.append(p, end);
    } else {
        auto isDigit = [hex](char c) {
            return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9');
        };
        const char* q = p;
        int mantissaDigits = 0;
        while (q < last && isDigit(*q)) ++q, ++mantissaDigits;
        if (q < last && *q == '.') {
            ++q;
            while (q < last && isDigit(*q)) ++q, ++mantissaDigits;
        }
        if (mantissaDigits == 0) return {first, std::errc::invalid_argument};
        if (hex) text += "0x";
        text.append(p, q);
        const char mark = hex ? 'p' : 'e';
        bool hasExponent = false;
        if (fmt != std::chars_format::fixed && q < last && lower(*q) == mark) {
            const char* e = q + 1;
            if (e < last && (*e == '+' || *e == '-')) ++e;
            const char* digitsStart = e;
            while (e < last && *e >= '0' && *e <= '9') ++e;
            if (e > digitsStart) {
                text.append(q, e);
                q = e;
                hasExponent = true;
            }
        }
        if (fmt == std::chars_format::scientific && !hasExponent) return {first, std::errc::invalid_argument};
        end = q;
    }
    errno = 0;
    T parsed = detail::Parse<T>(text.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

}  // namespace float_charconv
