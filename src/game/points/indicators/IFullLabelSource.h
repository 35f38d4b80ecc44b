#pragma once
// What the full label reads about the player's carried stack: the item system's transfers
// and the player's items and capacity. The item system and the player provide it, bound in
// the scene container; without one the label never shows.
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class IFullLabelSource {
public:
    struct Item {
        engine::GameObject* object = nullptr;
        bool money = false;   // the Soft kind
        bool flying = false;  // still on its way
    };

    virtual ~IFullLabelSource() = default;

    // One item starts / ends a transfer; the flags tell whether the player is its source or
    // its destination.
    engine::Event<const Item&, bool /*fromPlayer*/, bool /*toPlayer*/> TransferStarted;
    engine::Event<const Item&, bool /*fromPlayer*/, bool /*toPlayer*/> TransferEnded;

    virtual std::vector<Item> PlayerItems() const = 0;
    virtual bool PlayerIsFull() const = 0;
    virtual engine::Transform* Player() const = 0;
};

}  // namespace game
