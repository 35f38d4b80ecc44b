/*
 * Moves the player's goods into the bin one by one. SetConfig makes the bin itself the destination
 * and listens to the input zone; a player entering starts Empty, a routine that looks at the
 * player's stack afresh each round and sends at most one item to this storage. TearDown cuts the
 * listener before stopping the routine, so no entry can start it again in between.
 */
#include "game/points/TrashPointView.h"


#include "engine/core/Container.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/points/InteractiveView.h"
#include "game/points/StationPlayer.h"

namespace game {

void TrashPointView::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _items = c.Resolve<CollectableItemsFactory>();
    _routines = c.Resolve<engine::RoutineRunner>();
}

void TrashPointView::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_inputPoint", _inputPoint);
    f("_animation", _animation);
    f("Columns", _columns);
    f("Rows", _rows);
}

void TrashPointView::SetConfig(const BasePointConfig*) {
    _transform = &GetTransform();
    _storageType = ItemStorageType::Center;
    _itemsContainer = &GetTransform();
    if (!_inputPoint) return;
    _inputPoint->Owner()->SetActive(true);
    _enter = _inputPoint->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) {
        // An entry while emptying is under way is ignored, so this bin does not run two routines
        // at once.
        if (station::IsPlayer(c) && _routines && !_emptying.IsRunning()) _emptying = _routines->Start(Empty(this), this);
    });
}

engine::Routine TrashPointView::Empty(TrashPointView* self) {
    IPlayerStorage* player = self->_items ? self->_items->Player() : nullptr;
    if (!player) co_return;
    // The top item that has landed on the player goes first. One still flying onto the
    // stack cannot be sent on (a flying item ignores a new move), so the bin waits for it
    // rather than leaving it behind.
    for (;;) {
        CollectableItem* top = nullptr;
        bool flying = false;
        for (CollectableItem* item : self->_items->GetParentItems(player)) {
            if (item->Parent() != player) continue;
            if (item->CurrentBehavior() != ItemBehaviorType::None) {
                flying = true;
                continue;
            }
            // The highest final position wins: of landed items at heights 0.2, 0.4 and 0.6, the
            // one at 0.6 goes first.
            if (!top || item->FuturePosition().y > top->FuturePosition().y) top = item;
        }
        // A round that finds only flying items sends nothing and looks again after the interval.
        if (!top && !flying) co_return;
        if (top) self->_items->MoveItem(ItemBehaviorType::MoveJump, top, self, true, 0);
        co_await engine::WaitRealtime(DropInterval);
    }
}

void TrashPointView::TearDown() {
    _enter.Reset();
    _emptying.Stop();
    BasePointView::TearDown();
}

}  // namespace game
