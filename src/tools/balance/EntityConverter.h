#pragma once
// Cell texts to values.
//
//   float v; EntityConverter::TryParseFloat("1 234,5", v);   // true, v = 1234.5
//
// A number may be written with a decimal comma or point, with spaces or no-break spaces
// between its digits, a leading sign and an exponent; white space around it is ignored.
#include <string>

namespace tools {

class EntityConverter {
public:
    // False, with `value` untouched, when the text is not a finite number.
    static bool TryParseFloat(const std::string& str, float& value);
    // The value a blank cell stands for: a new default instance of the type.
    template <class T>
    static T GetDefaultValue() {
        return T{};
    }
};

}  // namespace tools
