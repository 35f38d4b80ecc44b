#pragma once
// One row of a sheet of named values: the name and the value's text.
#include <string>

namespace game {

struct ConstantsPair {
    std::string key;
    std::string value;

    template <class V>
    void Visit(V& v) {
        v("key", key);
        v("value", value);
    }
};

}  // namespace game
