#pragma once
#include <vector>

#include "game/base/WaveDirection.h"
#include "game/economy/EnemiesData.h"

namespace game {

// The enemies one generator (the one facing WaveDirection) sends in a wave, SpawnDelay
// seconds after the wave starts; the sub-groups come one after another.
struct WaveEnemiesData {
    game::WaveDirection WaveDirection = game::WaveDirection::UpCenter;
    int SpawnDelay = 0;
    std::vector<EnemiesData> Enemies;

    template <class V>
    void Visit(V& v) {
        v("WaveDirection", WaveDirection);
        v("SpawnDelay", SpawnDelay);
        v("Enemies", Enemies);
    }
};

}  // namespace game
