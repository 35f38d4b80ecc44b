#pragma once

namespace game {

// The reward of a truck kind at one level.
struct TruckLevelConfig {
    int Level = 0;
    int Reward = 0;

    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Reward", Reward);
    }
};

}  // namespace game
