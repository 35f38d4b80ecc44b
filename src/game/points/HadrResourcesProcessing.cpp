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

namespace game {

namespace {
// The label's fixed staffing target.
constexpr int StaffShown = 10;
constexpr float WalkTime = 1.0f;
}  // namespace

void HadrResourcesProcessing::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _items = c.Resolve<CollectableItemsFactory>();
    _flags = c.Resolve<GameFlags>();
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
    if (!_config || !_config->FindLevel(_level) || !_progresses) return;
    const float every = _config->GetParam(_level, GameParamType::Timer).BaseValue;
    _spawnItemProgress = &_progresses->LoopedTimer(this, GameParamType::Timer, every);
    _spawnItemProgress->SetTarget(every);
    _spawnItemProgress->Pause();
    if (_items)
        _transfers = _items->OnEndTransactionFromTo.Subscribe([this](CollectableItem*, IStorage* from, IStorage* to) {
            const IStorage* own = _interactiveStorage;
            if (!own) return;
            if (to == own) ++_currentItems;
            if (from == own) --_currentItems;
        });
}

PointStorageView* HadrResourcesProcessing::StoreStorage() const {
    return _moneyStorePoint ? _moneyStorePoint->Owner()->GetComponentInChildren<PointStorageView>(true) : nullptr;
}

void HadrResourcesProcessing::TrySpawnItem() {
    PointStorageView* store = StoreStorage();
    if (!_items || !store) return;
    CollectableItem* item = _items->SpawnItem(store, _producedResource);
    if (!item) return;
    item->GetTransform().SetPosition(_spawnPoint ? _spawnPoint->Position() : GetTransform().Position());
    // Not paid in as owed money: a premium store hands over its bundles one by one and never
    // clears a count of owed units, so every item must stay on its pile.
    _items->MoveItem(ItemBehaviorType::MoveJump, item, store, false, 0);
}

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

void HadrResourcesProcessing::OnAssistantComing(engine::Transform& assistant) { assistant.SetRotation(GetRotation()); }

void HadrResourcesProcessing::OnAssistantCame(engine::Transform& assistant) {
    engine::Transform* spot = FreeSpot();
    _assistans.push_back(&assistant);
    if (_workersView)
        _workersView->SetText(engine::Format("{0} / {1}", static_cast<int>(_assistans.size()), StaffShown));
    if (_flags) _flags->Set(GameFlag::AsistantStartWorking, true);
    if (!spot) return;
    engine::Tween::Move(assistant, spot->Position(), WalkTime);
    engine::Tween::RotateQuaternion(assistant, spot->LocalRotation(), WalkTime);
}

void HadrResourcesProcessing::Buy() {
    ForceBuy();
    Owner()->SetActive(true);
}

void HadrResourcesProcessing::Restore() { Buy(); }

void HadrResourcesProcessing::Block() { Owner()->SetActive(false); }

void HadrResourcesProcessing::TearDown() {
    _assistans.clear();
    _transfers.Reset();
    if (_progresses) _progresses->RemoveProgresses(this);
    _spawnItemProgress = nullptr;
    BasePointView::TearDown();
}

void HadrResourcesProcessing::DumpState(nlohmann::json& entry) const { entry["assistants"] = _assistans.size(); }

}  // namespace game
