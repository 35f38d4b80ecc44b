#pragma once
// A number under a name, as a sheet row.
#include <string>

namespace game {

struct StringFloatPair {
    std::string key;
    float value = 0;

    template <class V>
    void Visit(V& v) {
        v("key", key);
        v("value", value);
    }
};

}  // namespace game
