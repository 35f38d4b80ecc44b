#pragma once
#include <vector>

#include "game/base/WaveDelayType.h"
#include "game/economy/WaveEnemiesData.h"

namespace game {

// One enemy wave. DelayType says how the wave before this one ends; Delay is the pause
// before this wave (s); WaveDuration the time after which it counts as finished (s). Id is
// overwritten with the wave's index when the level's waves start.
struct WaveData {
    int Id = 0;
    WaveDelayType DelayType = WaveDelayType::time;
    float Delay = 20;
    int WaveDuration = 60;
    std::vector<WaveEnemiesData> EnemiesData;

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("DelayType", DelayType);
        v("Delay", Delay);
        v("WaveDuration", WaveDuration);
        v("EnemiesData", EnemiesData);
    }
};

}  // namespace game
