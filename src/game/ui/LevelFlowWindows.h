#pragma once
// The interface's answer to the loading and level flow, which knows no windows: the loading
// window closes when the game has loaded, and the game window shows when play starts and,
// once the tutorial is done, whenever a level loads.
#include "engine/core/Event.h"

namespace engine {
class Container;
}

namespace game {

class LevelSystem;
class LoadingSystem;

class LevelFlowWindows {
public:
    // Windows and flags are looked up when needed: the windows are bound after the flow.
    LevelFlowWindows(engine::Container& container, LoadingSystem& loader, LevelSystem& levels);

private:
    void OnLoadedGame();
    void OnLoadedLevel();
    void OnPlayLevel();

    engine::Container& _container;
    engine::ScopedSubscription _loadedGame, _loadedLevel, _playLevel;
};

}  // namespace game
