#include "game/core/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "game/core/LevelView.h"
#include "game/core/SceneData.h"
#include "game/ui/GameWindow.h"
#include "game/ui/LoadingWindow.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& r) {
    engine::RegisterEngineComponents(r);
    REGISTER_COMPONENT(r, SceneData);
    REGISTER_COMPONENT(r, LevelView);
    REGISTER_COMPONENT(r, LoadingWindow);
    REGISTER_COMPONENT(r, GameWindow);
}

}  // namespace game
