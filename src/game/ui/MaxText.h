#pragma once
// The label shown above the player's stack while the player can carry no more. A scene
// singleton on the label object itself, ticked every frame of play so that it rides on the
// top carried item. It follows the item system's transfers from the game start on.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "game/base/ITickableSystem.h"

namespace game {

class CollectableItem;
class CollectableItemsFactory;
class IStorage;
class LevelSystem;

class MaxText : public engine::Component, public ITickableSystem {
public:
    static constexpr float ItemOffset = 1.1f;    // above the top item
    static constexpr float PlayerOffset = 0.6f;  // above the player, for the criminal label

    // Resolves the level system and the item system, and hides the label.
    void Construct(engine::Container& container) override;

    void Tick(float deltaTime) override;
    void ShowCriminalFull();
    void HideCriminalFull() { Hide(); }

    bool IsShown() const;
    CollectableItem* LastItem() const { return _lastItem.Get(); }

private:
    void OnGameStart();
    void OnTransferStarted(CollectableItem* item, IStorage* from);
    void OnTransferEnded(IStorage* from, IStorage* to);
    const IStorage* Player() const;
    // The highest item on the player that is not money; false when it carries only money.
    bool PickLastItem();
    void Show();
    void Hide();

    LevelSystem* _levelSystem = nullptr;
    CollectableItemsFactory* _itemsFactory = nullptr;
    engine::WeakRef<CollectableItem> _lastItem;
    std::vector<CollectableItem*> _carried;  // the player's items, kept so a look-up allocates nothing
    bool _move = false;
    engine::ScopedSubscription _gameStart, _started, _ended;
};

}  // namespace game
