#pragma once
// Loose items lying about a level: each time the level loads, `_count` items of `_type`
// drop from the store on the same object to random spots around it, where the player
// collects them by walking over them (money adds to its currency, one per item).
//
//   {"name": "Coins", "position": [3, 0, -2], "components": [
//     {"type": "PointStorageView", "_paramType": 1},
//     {"type": "LooseItemsSpawner", "_type": 1, "_count": 5}]}
#include "engine/core/Event.h"
#include "game/base/BaseView.h"
#include "game/economy/GameParamType.h"

namespace game {

class CollectableItemsFactory;
class PointStorageView;

class LooseItemsSpawner : public BaseView {
public:
    // Listens to the level system's level-loaded event.
    void Construct(engine::Container& container) override;
    // Drops the items now; nothing without a store on this object or an item system.
    void Spawn();
    // Stops listening: a level being replaced still exists while the next one loads.
    void OnDestroy() override { _loaded.Reset(); }

    GameParamType Type() const { return _type; }
    float Count() const { return _count; }

    // _type, _count.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    GameParamType _type = GameParamType::Soft;
    float _count = 1.0f;
    CollectableItemsFactory* _items = nullptr;
    engine::ScopedSubscription _loaded;
};

}  // namespace game
