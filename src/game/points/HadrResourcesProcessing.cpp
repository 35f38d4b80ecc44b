/*
 * Runs a station where the player drops off assistants, who are then given places to work. When
 * the player's collider enters the zone, OnZoneEnter passes each follower to OnAssistantCame,
 * which lists it, refreshes the label and sends it walking to a spot. A call to TrySpawnItem
 * creates one item and makes it jump into the linked point's storage. Construct has to resolve the
 * services before SetConfig uses them, and TearDown drops the subscriptions and the timer that
 * SetConfig made. The length of _assistans is both the headcount and the index of the next spot.
 */
#include "game/points/HadrResourcesProcessing.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/GameFlags.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/InteractiveView.h"
#include "game/points/PointLayers.h"
#include "game/base/GameEvents.h"
#include "game/core/AppEventProvider.h"
#include "engine/physics/Collider.h"
#include "game/units/AIAssistant.h"
#include "game/units/AIPoliceSystem.h"
#include "game/units/PlayerView.h"

namespace game {

namespace {
// The label's fixed staffing target.
constexpr int StaffShown = 10;
}  // namespace

void HadrResourcesProcessing::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _items = c.Resolve<CollectableItemsFactory>();
    _flags = c.Resolve<GameFlags>();
    _player = c.Resolve<PlayerView>();
    _police = c.Resolve<AIPoliceSystem>();
    _events = c.Resolve<AppEventProvider>();
}

void HadrResourcesProcessing::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_maxItems", _maxItems);
    f("_spawnPoint", _spawnPoint);
    f("_endPoint", _endPoint);
    f.Ref("_interactiveStorage", _interactiveStorage);
    f.Ref("_moneyStorePoint", _moneyStorePoint);
    f.Ref("_interactiveView", _interactiveView);
    f.Ref("_workersView", _workersView);
    f("_workPoint", _workPoint);
    f.Enum("_producedResource", _producedResource);
}

void HadrResourcesProcessing::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    if (_interactiveStorage) _interactiveStorage->RestoreLayout();
    _assistans.clear();
    // Subscribed ahead of the configuration check below, so assistants can be handed over even
    // when the level has no entry.
    if (_interactiveView)
        _zoneEnter = _interactiveView->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) { OnZoneEnter(c); });
    if (!_config || !_config->FindLevel(_level) || !_progresses) return;
    const float every = _config->GetParam(_level, GameParamType::Timer).BaseValue;
    _spawnItemProgress = &_progresses->LoopedTimer(this, GameParamType::Timer, every);
    _spawnItemProgress->SetTarget(every);
    _spawnItemProgress->Pause();
    if (_items)
        _transfers = _items->OnEndTransactionFromTo.Subscribe([this](CollectableItem*, IStorage* from, IStorage* to) {
            const IStorage* own = _interactiveStorage;
            if (!own) return;
            // Counted at the end of a transfer, so an item still on its way in is not included
            // yet. The two tests are independent: a move from the storage to itself adds one and
            // takes one, leaving the count unchanged.
            if (to == own) ++_currentItems;
            if (from == own) --_currentItems;
        });
}

// Searched anew on each call among the children of the linked point. Null when no point is linked,
// and TrySpawnItem then creates nothing.
PointStorageView* HadrResourcesProcessing::StoreStorage() const {
    return _moneyStorePoint ? _moneyStorePoint->Owner()->GetComponentInChildren<PointStorageView>(true) : nullptr;
}

void HadrResourcesProcessing::TrySpawnItem() {
    PointStorageView* store = StoreStorage();
    if (!_items || !store) return;
    CollectableItem* item = _items->SpawnItem(store, _producedResource);
    if (!item) return;
    // Placed before the move is ordered, so the jump starts at the spawn point, or at the station
    // itself when none is set.
    item->GetTransform().SetPosition(_spawnPoint ? _spawnPoint->Position() : GetTransform().Position());
    // Not paid in as owed money: a premium store hands over its bundles one by one and never
    // clears a count of owed units, so every item must stay on its pile.
    _items->MoveItem(ItemBehaviorType::MoveJump, item, store, false, 0);
}

// The number of assistants already listed picks the spot. With 3 spots, the first assistant gets
// index 0, the third index 2, and a fourth index 2 again. The empty check must come first, since
// size() - 1 on an empty list would wrap round to a huge index.
engine::Transform* HadrResourcesProcessing::FreeSpot() const {
    if (_workPoint.empty()) return nullptr;
    // More assistants than spots is not supported: the extra ones share the last spot.
    const std::size_t i = std::min(_assistans.size(), _workPoint.size() - 1);
    return _workPoint[i];
}

engine::Vec3 HadrResourcesProcessing::GetPosition() const {
    engine::Transform* spot = FreeSpot();
    return spot ? spot->Position() : GetTransform().Position();
}

engine::Quat HadrResourcesProcessing::GetRotation() const {
    engine::Transform* spot = FreeSpot();
    return spot ? spot->LocalRotation() : engine::Quat(1, 0, 0, 0);
}

// Other layers are turned away first, then a player without followers, so neither raises the
// tutorial event.
void HadrResourcesProcessing::OnZoneEnter(engine::Collider& other) {
    if (other.Layer() != layers::Player || !_player || !_player->CheckAsistans()) return;
    if (_flags && _flags->Has(GameFlag::TakeAsistant) && _events)
        _events->TriggerEvent(AppEventType::Tutorial, GameEvents::MoveToWorkPoint);
    // A copy, so the loop stays valid even if taking an assistant on changes the player's own
    // list. That list is cleared only after the last one is handed over.
    const std::vector<AIAssistant*> followers = _player->GetAIAssistants();
    for (AIAssistant* a : followers) {
        if (_police) _police->SaveUpgradeParam(GameParamType::AssistantCount);
        OnAssistantCame(*a);
    }
    _player->ClearAssistants();
}

void HadrResourcesProcessing::OnAssistantComing(AIAssistant& assistant) { assistant.StopTracking(); }

// The spot must be read before the assistant is listed: FreeSpot goes by the list's length, so the
// other order would send the first arrival to the second spot. The label is written after listing
// and counts the newcomer, showing "1 / 10" for the first.
void HadrResourcesProcessing::OnAssistantCame(AIAssistant& assistant) {
    engine::Transform* spot = FreeSpot();
    _assistans.push_back(&assistant);
    if (_workersView)
        _workersView->SetText(engine::Format("{0} / {1}", static_cast<int>(_assistans.size()), StaffShown));
    // It walks the last stretch and steps onto the spot itself.
    assistant.SetWorkPoint(this, spot ? spot->Position() : GetTransform().Position(),
                           spot ? spot->LocalRotation() : engine::Quat(1, 0, 0, 0));
    assistant.MoveTo(this, AIAssistantState::MovingToSource);
    if (_flags) _flags->Set(GameFlag::AsistantStartWorking, true);
}

void HadrResourcesProcessing::Buy() {
    ForceBuy();
    Owner()->SetActive(true);
}

void HadrResourcesProcessing::Restore() { Buy(); }

// Hides the object and nothing more: the listed assistants and the subscriptions stay until
// TearDown or a new SetConfig.
void HadrResourcesProcessing::Block() { Owner()->SetActive(false); }

void HadrResourcesProcessing::TearDown() {
    _assistans.clear();
    _transfers.Reset();
    _zoneEnter.Reset();
    // The progress factory holds the timer under this station as key, so the pointer is cleared as
    // soon as the timer is removed.
    if (_progresses) _progresses->RemoveProgresses(this);
    _spawnItemProgress = nullptr;
    BasePointView::TearDown();
}

void HadrResourcesProcessing::DumpState(nlohmann::json& entry) const { entry["assistants"] = _assistans.size(); }

const engine::GameObject* HadrResourcesProcessing::UseZone() const {
    return _interactiveView ? _interactiveView->Owner() : nullptr;
}

}  // namespace game
