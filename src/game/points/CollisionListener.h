#pragma once
// A bare trigger volume: reports every collider that enters or leaves the trigger collider
// on its own object. Owners filter by layer (player 8, staff and visitors 9, the player's
// collect range 11, item storages 6).
#include "engine/core/Event.h"
#include "game/base/BaseView.h"

namespace engine {
class Collider;
}

namespace game {

class CollisionListener : public BaseView {
public:
    engine::Event<engine::Collider&> OnEnter;  // the collider that entered
    engine::Event<engine::Collider&> OnExit;

    // Listens to the first collider on its own object; running it again changes nothing.
    void Init() override;

private:
    engine::ScopedSubscription _enter, _exit;
};

}  // namespace game
