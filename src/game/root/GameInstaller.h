#pragma once
// The scene-level composition root: builds every system, factory and pool of the game scene
// as a single instance, starts the loader, and drives the simulation from one Tick a frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Container.h"
#include "engine/pool/ScenePools.h"
#include "game/base/ITickableSystem.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameProgress.h"

namespace engine {
class Runtime;
}

namespace game {

class GameSystem;
class ProjectInstaller;

class GameInstaller {
public:
    // Pools of template copies, by the type of the template's main component.
    struct PoolSpec {
        const char* type;
        std::size_t initialSize;
        const char* group;
    };
    static const std::vector<PoolSpec>& PoolSpecs();

    GameInstaller(ProjectInstaller& project, engine::Runtime& runtime, std::function<void()> reload);
    ~GameInstaller();

    void InstallBindings();
    void Initialize();
    void Tick();

    engine::Container& Container() { return _container; }
    GameSystem& Game() const { return *_game; }
    const std::vector<ITickableSystem*>& TickList() const { return _tickList; }
    // The pool for templates whose main component is `type`; none when no template exists.
    engine::ScenePools::Pool* Pool(const std::string& type) const { return _pools.Find(type); }

private:
    void BindRuntime();
    void BindSceneReferences();
    void BindSystems();
    void BindFactories();
    void BindPools();
    void SizePoolsForLevel();
    template <typename T, typename... A>
    T* Ticked(A&&... args) {
        T* t = _container.Emplace<T>(std::forward<A>(args)...);
        _container.BindAs<ITickableSystem>(t);
        return t;
    }

    ProjectInstaller& _project;
    engine::Runtime& _runtime;
    std::function<void()> _reload;
    engine::Container _container;
    GameParam::Pool _paramsPool;
    GameProgress::Pool _progressPool;
    engine::ScenePools _pools;
    GameSystem* _game = nullptr;
    std::vector<ITickableSystem*> _tickList;
    engine::ScopedSubscription _refillPools, _sizePools;
};

}  // namespace game
