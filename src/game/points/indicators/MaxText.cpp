/*
 * Shows or hides the label when a transfer that involves the player ends, judging by the player's
 * fullness and the highest non-money item. While shown this way, the label is moved to that item
 * on each Tick. The item is held by weak reference, so one that disappears hides the label instead
 * of leaving a dangling pointer.
 */
#include "game/points/indicators/MaxText.h"

#include <limits>

#include "engine/core/Container.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelSystem.h"

namespace game {

void MaxText::Construct(engine::Container& c) { Construct(c.Resolve<LevelSystem>(), c.Resolve<IFullLabelSource>()); }

void MaxText::Construct(LevelSystem* levels, IFullLabelSource* source) {
    _levelSystem = levels;
    _source = source;
    if (_levelSystem) _gameStart = _levelSystem->OnGameStart.Subscribe([this] { OnGameStart(); });
    Hide();
}

void MaxText::OnGameStart() {
    _gameStart.Reset();  // once
    if (!_source) return;
    _started = _source->TransferStarted.Subscribe(
        [this](const IFullLabelSource::Item& item, bool fromPlayer, bool) { OnTransferStarted(item, fromPlayer); });
    _ended = _source->TransferEnded.Subscribe(
        [this](const IFullLabelSource::Item&, bool fromPlayer, bool toPlayer) { OnTransferEnded(fromPlayer, toPlayer); });
}

bool MaxText::PickLastItem() {
    engine::GameObject* best = nullptr;
    float bestHeight = -std::numeric_limits<float>::infinity();
    bool flying = false;
    for (const auto& item : _source->PlayerItems()) {
        if (item.money || !item.object) continue;
        const float y = item.object->GetTransform().Position().y;
        // A strict comparison, so the earlier item wins a tie: heights 1.2, 1.5, 1.5 pick the
        // second.
        if (!best || y > bestHeight) {
            best = item.object;
            bestHeight = y;
            flying = item.flying;
        }
    }
    // Written even when nothing qualifies, which leaves the reference empty.
    _lastItem = best;
    _lastFlying = flying;
    return best != nullptr;
}

void MaxText::OnTransferEnded(bool fromPlayer, bool toPlayer) {
    if (!fromPlayer && !toPlayer) return;
    if (!PickLastItem()) return;  // only money on the player: nothing changes
    // A top item still in flight keeps the label hidden even at full capacity; the end of its own
    // transfer brings another check.
    if (_source->PlayerIsFull() && !_lastFlying)
        Show();
    else
        Hide();
}

void MaxText::OnTransferStarted(const IFullLabelSource::Item& item, bool fromPlayer) {
    if (!fromPlayer) return;
    // Money leaving does not hide the label, but the top item is picked afresh. Any other item
    // leaving hides it at once.
    if (item.money)
        PickLastItem();
    else
        Hide();
}

void MaxText::Show() {
    engine::GameObject* item = _lastItem.Get();
    if (!item) return;
    GetTransform().SetPosition(item->GetTransform().Position() + engine::Vec3(0.0f, ItemOffset, 0.0f));
    Owner()->SetActive(true);
    _move = true;
}

void MaxText::Hide() {
    Owner()->SetActive(false);
    // Hiding forgets the item, so PickLastItem has to run before the next Show.
    _lastItem.Reset();
    _move = false;
}

// Does not set _move, so a label that was hidden stays where it is put here even if the player
// walks on.
void MaxText::ShowCriminalFull() {
    engine::Transform* player = _source ? _source->Player() : nullptr;
    if (player) GetTransform().SetPosition(player->Position() + engine::Vec3(0.0f, PlayerOffset, 0.0f));
    Owner()->SetActive(true);
}

bool MaxText::IsShown() const { return Owner()->ActiveSelf(); }

void MaxText::Tick(float) {
    if (!_move) return;
    engine::GameObject* item = _lastItem.Get();
    if (!item) {
        // The top item went back to its pool while shown (a level change).
        Hide();
        return;
    }
    GetTransform().SetPosition(item->GetTransform().Position() + engine::Vec3(0.0f, ItemOffset, 0.0f));
}

}  // namespace game
