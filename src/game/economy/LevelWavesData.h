#pragma once
#include <vector>

#include "game/economy/WaveData.h"

namespace game {

// The waves of one level in play order; the balance lists one per level, level id - 1.
struct LevelWavesData {
    std::vector<WaveData> WavesOnLevel;

    template <class V>
    void Visit(V& v) {
        v("WavesOnLevel", WavesOnLevel);
    }
};

}  // namespace game
