/*
 * Relays the trigger enter and exit of the collider on its own object as its own events; without a
 * collider nothing is subscribed.
 */
#include "game/points/CollisionListener.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace game {

void CollisionListener::Init() {
    auto* collider = Owner()->GetComponent<engine::Collider>();
    if (!collider) return;
    _enter = collider->OnTriggerEnter.Subscribe([this](engine::Collider& other) { OnEnter.Raise(other); });
    _exit = collider->OnTriggerExit.Subscribe([this](engine::Collider& other) { OnExit.Raise(other); });
}

}  // namespace game
