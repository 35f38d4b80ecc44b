#pragma once
// Anything that holds items: a station's store, a unit's stack, the player. Items are not
// kept here: every item names its holder (CollectableItem::Parent) and the factory filters
// its registry, so a holder only tells where its items hang and how they are laid out.
#include "game/items/ItemStorageType.h"

namespace engine {
class Transform;
}

namespace game {

class IStorage {
public:
    virtual ~IStorage() = default;

    virtual ItemStorageType StorageType() const = 0;
    virtual void SetStorageType(ItemStorageType type) = 0;
    // The holder's own transform; spawn drops start from its world position.
    virtual engine::Transform* Transform() const = 0;
    virtual void SetTransform(engine::Transform* transform) = 0;
    // Goods (and money, except on the player) hang under this; slots are local to it.
    virtual engine::Transform* ItemsContainer() const = 0;
    virtual void SetItemsContainer(engine::Transform* container) = 0;
    // Money of kind Soft hangs under this on the player; empty on every other holder.
    virtual engine::Transform* MoneyContainer() const = 0;
    virtual void SetMoneyContainer(engine::Transform* container) = 0;
    // Grid size of the Center and Wall layouts.
    virtual int Columns() const = 0;
    virtual void SetColumns(int columns) = 0;
    virtual int Rows() const = 0;
    virtual void SetRows(int rows) = 0;
};

}  // namespace game
