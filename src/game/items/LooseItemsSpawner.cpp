/*
 * Ties the level-loaded event to a burst of drops: Construct subscribes, and each raise makes
 * Spawn hand the store beside this component to the item factory.
 */
#include "game/items/LooseItemsSpawner.h"

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelSystem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"

namespace game {

void LooseItemsSpawner::Construct(engine::Container& c) {
    _items = c.Resolve<CollectableItemsFactory>();
    // Items do not outlive a level, so each load (a restart too) lays them out again.
    if (auto* levels = c.Resolve<LevelSystem>()) _loaded = levels->OnLoadedLevel.Subscribe([this] { Spawn(); });
}

void LooseItemsSpawner::Spawn() {
    // The store is looked up on each call instead of being kept, so a destroyed owner or a missing
    // store just means no drop.
    auto* storage = Owner() && !Owner()->IsDestroyed() ? Owner()->GetComponent<PointStorageView>() : nullptr;
    if (!_items || !storage || _count <= 0.0f) return;
    _items->SpawnItems(storage, _type, _count, ItemBehaviorType::Jump);
}

void LooseItemsSpawner::DescribeFields(engine::FieldVisitor& f) {
    f.Enum("_type", _type);
    f("_count", _count);
}

}  // namespace game
