#pragma once
// Instantiates the level template for the player's level number, destroys it when moving
// on, and announces each phase of a level (the interface answers them with its windows).
#include "engine/core/Event.h"

namespace engine {
class Container;
}

namespace game {

class GameSystem;
class LevelView;
class Prefabs;
class SceneData;
class GameBalanceConfigs;
struct ProjectSettings;

class LevelSystem {
public:
    engine::Event<> OnLoadedLevel, OnPlayLevel, OnDestroyLevel, OnGameStart, OnAllInited, OnStartSession;

    explicit LevelSystem(engine::Container& container) : _container(container) {}
    void Construct(engine::Container& container);

    void LoadNextLevel();
    void LoadLevel(int id);
    void DestroyLevel();
    void GameStart() { OnGameStart.Raise(); }
    void PlayLevel();
    void RestartLevel();

    LevelView* CurrentLevel() const { return _currentLevel; }
    // True while OnDestroyLevel is raised by a restart: the level object stays, so the scene
    // will not tear its components down; otherwise it does, right after the event.
    bool LevelObjectStays() const { return _restarting; }

private:
    engine::Container& _container;
    const ProjectSettings* _projectSettings = nullptr;
    SceneData* _root = nullptr;
    const Prefabs* _prefabs = nullptr;
    const GameBalanceConfigs* _balance = nullptr;
    GameSystem* _game = nullptr;
    LevelView* _currentLevel = nullptr;
    int _level = 0;
    bool _restarting = false;
};

}  // namespace game
