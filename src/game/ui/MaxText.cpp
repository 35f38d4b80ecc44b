/*
 * Keeps a label over the highest non-money item the player carries. From the game start on,
 * transfer events decide whether it shows: the end of a transfer checks for a full load, and the
 * start of one away from the player hides it. _lastItem holds the item to follow, and _move tells
 * Tick to follow it.
 */
#include "game/ui/MaxText.h"

#include "engine/core/Container.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelSystem.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/IPlayerStorage.h"

namespace game {

void MaxText::Construct(engine::Container& c) {
    _levelSystem = c.Resolve<LevelSystem>();
    _itemsFactory = c.Resolve<CollectableItemsFactory>();
    if (_levelSystem) _gameStart = _levelSystem->OnGameStart.Subscribe([this] { OnGameStart(); });
    Hide();
}

void MaxText::OnGameStart() {
    // Without this, a second game start would subscribe to the transfers again.
    _gameStart.Reset();  // once
    if (!_itemsFactory) return;
    _started = _itemsFactory->OnStartTransactionFromTo.Subscribe(
        [this](CollectableItem* item, IStorage* from, IStorage*) { OnTransferStarted(item, from); });
    _ended = _itemsFactory->OnEndTransactionFromTo.Subscribe(
        [this](CollectableItem*, IStorage* from, IStorage* to) { OnTransferEnded(from, to); });
}

const IStorage* MaxText::Player() const {
    // Returned as the IStorage base, so it can be compared directly with the two ends of a
    // transfer.
    IPlayerStorage* player = _itemsFactory ? _itemsFactory->Player() : nullptr;
    return player;
}

// Needs _itemsFactory; callers first check that Player() is not null, which ensures it.
bool MaxText::PickLastItem() {
    CollectableItem* best = nullptr;
    float bestHeight = 0;
    _itemsFactory->GetParentItems(Player(), _carried);
    for (CollectableItem* item : _carried) {
        if (item->Type() == GameParamType::Soft) continue;
        const float y = item->GetTransform().Position().y;
        // The first candidate is taken at any height, even below 0. With items at 1.0 and 1.4 and
        // money at 1.8, the item at 1.4 wins.
        if (!best || y > bestHeight) {
            best = item;
            bestHeight = y;
        }
    }
    _lastItem = best;
    return best != nullptr;
}

void MaxText::OnTransferEnded(IStorage* from, IStorage* to) {
    const IStorage* player = Player();
    if (!player || (from != player && to != player)) return;
    if (!PickLastItem()) return;  // only money on the player: nothing changes
    CollectableItem* top = _lastItem.Get();
    // A full load alone is not enough: while the top item's Move() is true the label stays hidden.
    if (_itemsFactory->Player()->ItemIsFull() && !top->Move())
        Show();
    else
        Hide();
}

void MaxText::OnTransferStarted(CollectableItem* item, IStorage* from) {
    const IStorage* player = Player();
    if (!player || from != player || !item) return;
    if (item->Type() == GameParamType::Soft)
        PickLastItem();
    else
        Hide();
}

void MaxText::Show() {
    CollectableItem* item = _lastItem.Get();
    if (!item) return;
    GetTransform().SetPosition(item->GetTransform().Position() + engine::Vec3(0.0f, ItemOffset, 0.0f));
    Owner()->SetActive(true);
    _move = true;
}

void MaxText::Hide() {
    Owner()->SetActive(false);
    _lastItem.Reset();
    _move = false;
}

void MaxText::ShowCriminalFull() {
    IPlayerStorage* player = _itemsFactory ? _itemsFactory->Player() : nullptr;
    if (player && player->Transform())
        GetTransform().SetPosition(player->Transform()->Position() + engine::Vec3(0.0f, PlayerOffset, 0.0f));
    // _move is not set here, so a label that was hidden before stays where it was put instead of
    // following an item.
    Owner()->SetActive(true);
}

bool MaxText::IsShown() const { return Owner()->ActiveSelf(); }

void MaxText::Tick(float) {
    if (!_move) return;
    CollectableItem* item = _lastItem.Get();
    if (!item) {
        // The top item went back to its pool while shown (a level change).
        Hide();
        return;
    }
    GetTransform().SetPosition(item->GetTransform().Position() + engine::Vec3(0.0f, ItemOffset, 0.0f));
}

}  // namespace game
