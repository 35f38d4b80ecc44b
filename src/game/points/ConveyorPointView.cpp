/*
 * Runs the machine as a chain of callbacks instead of a per-frame update. ProcessStep flies one
 * landed raw item to the spawn point, its arrival plays the clip, the start cue removes the item,
 * and the complete cue spawns a product whose first landing frees the machine and plays the timer.
 * The timer's completion calls ProcessStep again, as do the player's entry and the end of feeding.
 * _busy and _currentItem keep these entry points from starting a second item while one is under
 * way.
 */
#include "game/points/ConveyorPointView.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Container.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/base/AnimationEventsSender.h"
#include "game/core/InvokeSystem.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/InteractiveView.h"
#include "game/points/PointLayers.h"

namespace game {

void ConveyorPointView::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _items = c.Resolve<CollectableItemsFactory>();
    _routines = c.Resolve<engine::RoutineRunner>();
}

void ConveyorPointView::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f.Ref("_inputPoint", _inputPoint);
    f.Ref("_outputPoint", _outputPoint);
    f.Ref("_inputStorage", _inputStorage);
    f.Ref("_outputStorage", _outputStorage);
    f("_outputSpawnPoint", _outputSpawnPoint);
    f("_outputTransitPoint", _outputTransitPoint);
    f.Ref("_conveyorAnimation", _conveyorAnimation);
}

void ConveyorPointView::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    if (_inputStorage) _inputStorage->RestoreLayout();
    if (_outputStorage) _outputStorage->RestoreLayout();
    _animationEventsSender = Owner()->GetComponentInChildren<AnimationEventsSender>(true);
    if (_animationEventsSender) _animationEventsSender->AssignListener(this);
    // The shared relay forwards other cues only; the machine's two are heard on the clip.
    if (_conveyorAnimation)
        _cues = _conveyorAnimation->OnCue.Subscribe([this](const std::string& cue) {
            // The cue strings become event types here, so ExecuteEvent serves both the clip and
            // the shared relay.
            if (cue == CycleStartCue) ExecuteEvent(AnimationEventType::ConveyorCycleStart);
            else if (cue == CycleCompleteCue) ExecuteEvent(AnimationEventType::ConveyorCycleComplete);
        });
    if (_progresses && _config) {
        const float wait = _config->GetParam(0, GameParamType::Timer).BaseValue;
        _cycleDone.Unsubscribe();
        _cycle = &_progresses->Timer(this, GameParamType::Timer, wait);
        _cycle->SetTarget(wait);
        // The timer is only prepared here; it is played once a product has finished its transit
        // hop.
        _cycle->Pause();
        _cycleDone = _cycle->CompletedEvent.Subscribe([this] { ProcessStep(); });
    }
    if (_inputPoint) {
        _inputPoint->Owner()->SetActive(true);
        _inputEnter = _inputPoint->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) { OnInputEnter(c); });
        // Leaving only clears the flag. Feed sees it after its current wait and hands over nothing
        // more.
        _inputExit = _inputPoint->OnTriggerExitAction.Subscribe([this](engine::Collider& c) {
            if (c.Layer() == layers::Player) _playerInInput = false;
        });
    }
    if (_outputPoint) {
        _outputPoint->Owner()->SetActive(true);
        _outputEnter = _outputPoint->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) { OnOutputEnter(c); });
    }
}

void ConveyorPointView::ProcessStep() {
    // One raw item at a time: from its take until its product has landed.
    if (!_items || !_inputStorage || _currentItem || _busy) return;
    // A timer still counting calls ProcessStep itself when it completes, so this call can be
    // dropped without losing a cycle.
    if (_cycle && _cycle->IsActive()) return;
    // The last registered one, whatever the store's layout.
    const std::vector<CollectableItem*> raw = _items->GetItemFromParent(_inputStorage, _inputStorage->ParamType());
    // The last registered one that has landed: one still flying in would ignore the move.
    CollectableItem* item = nullptr;
    // Walks from the back: with A, B and C registered and C still flying in, B is taken.
    for (auto it = raw.rbegin(); it != raw.rend() && !item; ++it)
        if (!(*it)->Move()) item = *it;
    if (!item) return;
    _currentItem = item;
    _busy = true;
    const engine::Vec3 to = _outputSpawnPoint ? _outputSpawnPoint->Position() : GetTransform().Position();
    _arrival.Unsubscribe();
    // Subscribed before the move starts so the arrival cannot be missed. The handler lets go of
    // the event first, so no later move of the item plays the clip again.
    _arrival = item->OnMoved.Subscribe([this](CollectableItem*, bool) {
        _arrival.Unsubscribe();
        if (_conveyorAnimation) _conveyorAnimation->Play(CycleClip);
    });
    item->MoveTo(to, 0.1f);
}

void ConveyorPointView::ExecuteEvent(AnimationEventType eventType) {
    if (!_items) return;
    // The item is gone after this cue, but _busy stays set, so ProcessStep keeps refusing until
    // the product is out.
    if (eventType == AnimationEventType::ConveyorCycleStart) {
        if (_currentItem) _items->RemoveItem(_currentItem);
        _currentItem = nullptr;
        return;
    }
    if (eventType != AnimationEventType::ConveyorCycleComplete || !_outputStorage) return;
    const engine::Vec3 from = _outputSpawnPoint ? _outputSpawnPoint->Position() : GetTransform().Position();
    CollectableItem* product = _items->SpawnItem(_outputStorage, _outputStorage->ParamType(), from);
    // Without a product there is no landing that could clear _busy, so it is cleared here;
    // otherwise ProcessStep would refuse for good.
    if (!product) {
        _busy = false;
        return;
    }
    // Without a transit point the first hop ends where the product was spawned, and the handler
    // below still leads it to its slot.
    const engine::Vec3 transit = _outputTransitPoint ? _outputTransitPoint->Position() : from;
    // One hop at a time: transit in world space, then the slot in the store's own layout.
    auto hop = std::make_shared<engine::Subscription>();
    *hop = product->OnMoved.Subscribe([this, hop](CollectableItem* p, bool) {
        // Must come before LocalMoveTo: the landing in the slot raises the same event and would
        // run this handler a second time.
        hop->Unsubscribe();
        const engine::Vec3 slot = _items->GetPosition(p, _outputStorage, ItemStorageType::None);
        p->SetFuturePosition(slot);
        p->LocalMoveTo(slot, 0.1f);
        // The machine is free as soon as the second hop begins; it does not wait for the product
        // to settle in its slot.
        _busy = false;
        if (_cycle) _cycle->Play();
    });
    product->MoveTo(transit, 0.1f);
}

void ConveyorPointView::OnInputEnter(engine::Collider& other) {
    if (other.Layer() != layers::Player) return;
    _playerInInput = true;
    // Covers raw items already lying in the store, for which Feed would do nothing if the player
    // carries none.
    InvokeSystem::StartInvoke(InvokeCallback::Of(this, &ConveyorPointView::ProcessStep), 1.0f, false, this);
    // One Feed at a time: a player who steps out and back in during a wait is picked up by the
    // loop still running.
    if (_routines && _items && _inputStorage && !_feeding.IsRunning()) _feeding = _routines->Start(Feed(this), this);
}

// True for an empty store as well, so Feed does not hang when the items have been used up in the
// meantime.
bool ConveyorPointView::InputLanded() const {
    for (CollectableItem* item : _items->GetItemFromParent(_inputStorage, _inputStorage->ParamType()))
        if (item->Move()) return false;
    return true;
}

engine::Routine ConveyorPointView::Feed(ConveyorPointView* self) {
    const GameParamType kind = self->_inputStorage->ParamType();
    // The top carried item of the kind first; a player who steps out keeps the rest.
    bool fed = false;
    // Both conditions are checked again after each wait. Three carried items leave at about 0,
    // 0.15 and 0.3 seconds, and the loop ends at about 0.45.
    while (self->_playerInInput && self->_items->GetItemCountFromPlayer(kind) > 0) {
        self->_items->MoveItemsFromPlayerToPoint(self->_inputStorage, kind, 1, false, false);
        fed = true;
        co_await engine::WaitRealtime(FeedInterval);
    }
    // Nothing was handed over, so there is no landing to wait for.
    if (!fed) co_return;
    // The machine may have gone idle while the items flew in: it starts on the landed ones.
    while (!self->InputLanded()) co_await engine::WaitRealtime(FeedInterval);
    // Harmless in the middle of a cycle, since ProcessStep checks for a running item and timer
    // itself.
    self->ProcessStep();
}

void ConveyorPointView::OnOutputEnter(engine::Collider& other) {
    if (other.Layer() != layers::Player || !_items || !_outputStorage) return;
    _items->LateMoveItemsToPlayerFromPoint(_outputStorage, _outputStorage->ParamType(), 0);
}

// Callbacks and the feeding routine are stopped first, then the timer they depend on is removed.
// _cycle only points to a timer held by _progresses, so it is cleared along with it.
void ConveyorPointView::TearDown() {
    _inputEnter.Reset();
    _inputExit.Unsubscribe();
    _outputEnter.Reset();
    _feeding.Stop();
    _playerInInput = false;
    _cues.Reset();
    _arrival.Unsubscribe();
    _cycleDone.Unsubscribe();
    InvokeSystem::CancelInvoke(this, true);
    if (_progresses) _progresses->RemoveProgresses(this);
    _cycle = nullptr;
    _currentItem = nullptr;
    _busy = false;
    BasePointView::TearDown();
}

// A missing store is reported as 0; without the item factory neither key is written.
void ConveyorPointView::DumpState(nlohmann::json& entry) const {
    if (!_items) return;
    entry["input"] = _inputStorage ? _items->GetItemCountFromStorage(_inputStorage, _inputStorage->ParamType()) : 0;
    entry["output"] = _outputStorage ? _items->GetItemCountFromStorage(_outputStorage, _outputStorage->ParamType()) : 0;
}

}  // namespace game
