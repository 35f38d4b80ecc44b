#pragma once
// Tells the game window's wave views what the wave system does: the interface sits below
// the defence, so the root connects them. The views: the slots, delay bar, banner and wave
// bar (UiWavesIndicator with its MiniGameProgress), and the screen-edge pointers
// (UIWaveFloatIndicate).
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"

namespace engine {
class Container;
}

namespace game {

class EnemiesWaveSystem;
class LevelSystem;
class UIWaveFloatIndicate;
class UiWavesIndicator;

class WavesIndicatorLink {
public:
    // Finds the views under the interface and subscribes to the level and wave systems.
    void Construct(engine::Container& container);
    UiWavesIndicator* Indicator() const { return _indicator; }
    UIWaveFloatIndicate* Pointers() const { return _pointers; }
    // The indicator's dump with the pointers shown.
    nlohmann::json Dump() const;

private:
    void OnWaveSystemInited();

    EnemiesWaveSystem* _waves = nullptr;
    LevelSystem* _levels = nullptr;
    UiWavesIndicator* _indicator = nullptr;
    UIWaveFloatIndicate* _pointers = nullptr;
    engine::ScopedSubscription _loaded, _inited, _start, _finish, _delayUpdate, _delayWave, _allEnded, _enemy, _assistant;
};

}  // namespace game
