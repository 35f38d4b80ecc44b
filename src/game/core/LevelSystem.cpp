/*
 * Owns the life of the current level. LoadNextLevel picks the number and LoadLevel removes the old
 * level, finds or instantiates the new one, binds it in the container, rebuilds the navigation
 * obstacles and only then raises the load events. DestroyLevel undoes this, while RestartLevel
 * keeps the level object and just replays the destroy and load events around it. Construct must
 * have run before anything is loaded.
 */
#include "game/core/LevelSystem.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/log/Log.h"
#include "engine/nav/ColliderObstacles.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameSystem.h"
#include "game/core/InvokeSystem.h"
#include "game/core/LevelView.h"
#include "game/core/SceneData.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/Prefabs.h"
#include "game/economy/ProjectSettings.h"

namespace game {

void LevelSystem::Construct(engine::Container& c) {
    _projectSettings = c.Resolve<ProjectSettings>();
    _root = c.Resolve<SceneData>();
    _prefabs = c.Resolve<Prefabs>();
    _balance = c.Resolve<GameBalanceConfigs>();
    _game = c.Resolve<GameSystem>();
}

void LevelSystem::LoadNextLevel() {
    // A development build ignores the saved level and asks for 1, which matters only if no level
    // is placed in the scene.
    int id = 1;
    if (!_projectSettings->DevBuild) {
        id = _game->Level();
        _level = id;
    }
    LoadLevel(id);
}

void LevelSystem::LoadLevel(int id) {
    // Clears _currentLevel as well, so a load that fails further down leaves no level rather than
    // the old one.
    if (_currentLevel) DestroyLevel();
    bool found = false;
    if (_projectSettings->DevBuild && _root) {
        // A level placed in the scene by hand wins in a development build. The level just
        // destroyed is still in the tree until the end of the frame: it does not count.
        for (LevelView* placed : _root->Owner()->GetComponentsInChildren<LevelView>(true)) {
            if (placed->Owner()->IsDestroyed()) continue;
            _currentLevel = placed;
            found = true;
            break;
        }
    }
    if (!found) {
        // A development build takes the id as given. Otherwise, with MaxLevels at 10 for instance,
        // level 12 loads template 10 and level 3 loads template 3.
        int wanted = id;
        // Levels beyond the last template replay the last one.
        if (!_projectSettings->DevBuild) wanted = std::min(_level, _balance->DefaultBalance().MaxLevels);
        const engine::Template* t =
            _prefabs->LoadPrefab<LevelView>([wanted](const LevelView& l) { return l.Id() == wanted; });
        // Both early returns, here and after instantiation, skip the binding and all the load
        // events.
        if (!t) {
            engine::Log::Warning("(0001) Level with index {0} not found", id);
            return;
        }
        engine::GameObject* parent = _root ? _root->Owner() : nullptr;
        // Levels are created only under the object that owns SceneData; without it nothing is
        // instantiated.
        engine::GameObject* root = parent ? t->Instantiate(parent, _container) : nullptr;
        _currentLevel = root ? root->GetComponent<LevelView>() : nullptr;
        if (!_currentLevel) return;
    }
    // Binding, activation and obstacles come before the events, so that listeners find the new
    // level complete and can resolve it.
    _container.Bind<LevelView>(_currentLevel);
    _currentLevel->Owner()->SetActive(true);
    if (auto* nav = _container.Resolve<engine::NavWorld>()) {
        // Walkers go around the level's walls and props.
        nav->Grid().ClearObstacles();
        // Adding without the clearing above would leave the previous level's walls in the grid.
        engine::AddStaticColliders(nav->Grid(), *_currentLevel->Owner());
    }
    OnLoadedLevel.Raise();
    OnStartSession.Raise();
    OnAllInited.Raise();
    engine::Time::SetTargetFrameRate(60);
}

void LevelSystem::DestroyLevel() {
    // Raised first, while the level is still bound and alive, so listeners can still reach it.
    OnDestroyLevel.Raise();
    // Comes after the event so that calls scheduled by its listeners are dropped too and cannot
    // fire into the next level.
    InvokeSystem::Clear();
    _container.Unbind<LevelView>();
    if (_currentLevel) {
        engine::GameObject* o = _currentLevel->Owner();
        o->GetScene()->Destroy(o);
    }
    _currentLevel = nullptr;
}

void LevelSystem::PlayLevel() {
    OnPlayLevel.Raise();
}

void LevelSystem::RestartLevel() {
    _restarting = true;
    OnDestroyLevel.Raise();
    _restarting = false;
    // Has to stand between the two events: calls left from the old run are dropped, while those
    // scheduled by OnLoadedLevel listeners survive.
    InvokeSystem::Clear();
    OnLoadedLevel.Raise();
}

}  // namespace game
