#pragma once
// Runs the enemy waves of a level; the schedule arrives with the defence. Its two callbacks
// already exist because the game system counts waves through them.
#include "engine/core/Event.h"

namespace game {

class EnemiesWaveSystem {
public:
    engine::Event<> OnWaveEnd;
    engine::Event<> OnAllWavesEnded;

    // Bound under its own type only, so the frame loop never calls it.
    void Tick(float deltaTime) {}
};

}  // namespace game
