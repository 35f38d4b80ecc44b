#pragma once

namespace game {

// Motion and layout tuning of an item (or of one look of it, VisualConfig::ItemConfig).
struct ItemConfig {
    float DropRange = 1;      // half-width of the square a spawn drop lands in
    float JumpForce = 1;      // height of the jump arc
    float JumpTime = 1;       // seconds of the jump arc and of the turn that runs with it
    float PositionStep = 2;   // grid spacing along the rows (Center, Wall)
    float PositionStepX = 0;  // grid spacing along the columns (Wall)

    template <class V>
    void Visit(V& v) {
        v("DropRange", DropRange);
        v("JumpForce", JumpForce);
        v("JumpTime", JumpTime);
        v("PositionStep", PositionStep);
        v("PositionStepX", PositionStepX);
    }
};

}  // namespace game
