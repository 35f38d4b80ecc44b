#pragma once

namespace game {

// One level of an upgrade table: its level, the price of buying the next level, and the
// parameter's value at this level. Copies copy the three fields.
struct ParamValueConfig {
    int Level = 0;
    int Price = 0;
    float Value = 0;

    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Price", Price);
        v("Value", Value);
    }
};

}  // namespace game
