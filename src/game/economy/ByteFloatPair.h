#pragma once
// A number under a small number (a kind), as a sheet row.
#include <cstdint>

namespace game {

struct ByteFloatPair {
    std::uint8_t key = 0;
    float value = 0;

    template <class V>
    void Visit(V& v) {
        v("key", key);
        v("value", value);
    }
};

}  // namespace game
