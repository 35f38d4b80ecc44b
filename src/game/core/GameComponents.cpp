/*
 * Fills a component registry with the engine's component types and then with the game's own. The
 * registry passed in is the only state touched, so whatever looks components up in it has to come
 * after this call. A new game component needs its header included above and a line of its own in
 * the list.
 */
#include "game/core/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "game/core/LevelView.h"
#include "game/core/SceneData.h"
#include "game/items/BaseItem.h"
#include "game/items/CollectableItem.h"
#include "game/items/PointStorageView.h"
#include "game/items/VisualView.h"
#include "game/points/BasePointView.h"
#include "game/points/BaseTargetView.h"
#include "game/points/CollisionListener.h"
#include "game/points/InteractiveView.h"
#include "game/ui/GameWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/units/CameraLook.h"
#include "game/units/CustomUnitSkin.h"
#include "game/units/GameCamera.h"
#include "game/units/PlayerView.h"
#include "game/units/VirtualCamera.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& r) {
    engine::RegisterEngineComponents(r);
    // LevelSystem depends on the first two types: it resolves SceneData from the container to find
    // the parent for levels, and it looks for LevelView on the root of an instantiated template,
    // abandoning the load if there is none.
    REGISTER_COMPONENT(r, SceneData);
    REGISTER_COMPONENT(r, LevelView);
    REGISTER_COMPONENT(r, LoadingWindow);
    REGISTER_COMPONENT(r, GameWindow);
    REGISTER_COMPONENT(r, CollectableItem);
    REGISTER_COMPONENT(r, VisualView);
    REGISTER_COMPONENT(r, PointStorageView);
    REGISTER_COMPONENT(r, BasePointView);
    REGISTER_COMPONENT(r, InteractiveView);
    REGISTER_COMPONENT(r, CollisionListener);
    REGISTER_COMPONENT(r, BaseTargetView);
    REGISTER_COMPONENT(r, BaseItem);
    REGISTER_COMPONENT(r, PlayerView);
    REGISTER_COMPONENT(r, CustomUnitSkin);
    REGISTER_COMPONENT(r, GameCamera);
    REGISTER_COMPONENT(r, VirtualCamera);
    REGISTER_COMPONENT(r, CameraLook);
}

}  // namespace game
