#pragma once
// Debug keys of a development build: time scale, pause, money, scene reload, and hiring
// staff (W a worker, M a mechanic: raised as OnStaffKey for the staff system to buy).
#include <functional>

#include "engine/core/Event.h"
#include "game/base/ITickableSystem.h"
#include "game/economy/GameParamType.h"

namespace engine {
class Container;
class Input;
}  // namespace engine

namespace game {

class GameSystem;
struct ProjectSettings;

class CheatsSystem : public ITickableSystem {
public:
    // `reload` rebuilds the game scene (the R key).
    CheatsSystem(engine::Input& input, std::function<void()> reload) : _input(input), _reload(std::move(reload)) {}
    void Construct(engine::Container& container);
    void Tick(float deltaTime) override;

    // The staff upgrade a key asks for (ClerkCount, MechanicCount).
    engine::Event<GameParamType> OnStaffKey;

private:
    engine::Input& _input;
    std::function<void()> _reload;
    GameSystem* _game = nullptr;
    const ProjectSettings* _projectSettings = nullptr;
};

}  // namespace game
