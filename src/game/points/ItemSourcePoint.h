#pragma once
// A small production line: every Timer seconds an item appears at the spawn spot, glides to
// the end spot and hops onto the pile, until the pile holds ItemCapacity. The player takes
// one item per TakeItemTimer seconds in the touch zone, or an armful of boxes on entering
// the wide zone; other holders (assistants) take one with TryTakeItem.
//
// The stock counter counts items on the pile or gliding to it. Every item that leaves the
// pile lowers it, whoever takes it (the armful too), and production restarts; so a pile
// emptied by an armful never stays empty behind a full counter. The armful's free room is
// the player's ItemCapacity less the goods it carries: money takes no room, as for being
// full, so a player with room always gets a bounded armful.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/base/IInvoke.h"
#include "game/economy/GameParamType.h"
#include "game/economy/IGameParam.h"
#include "game/economy/IGameProgress.h"
#include "game/points/BasePointView.h"
#include "game/points/IBuyElement.h"
#include "game/units/IAssistantPoint.h"

namespace engine {
class ClipPlayer;
class Collider;
class Transform;
}  // namespace engine

namespace game {

class CollectableItem;
class CollectableItemsFactory;
class CollisionListener;
class GameParamFactory;
class GameProgress;
class InteractiveView;
class IStorage;
class PointStorageView;

class ItemSourcePoint : public BasePointView,
                        public IBuyElement,
                        public IGameParam,
                        public IGameProgress,
                        public IInvoke,
                        public IAssistantPoint {
public:
    using BasePointView::Buy;

    void SetConfig(const BasePointConfig* config) override;
    void Buy() override;
    void Block() override;
    void Restore() override;
    void TearDown() override;

    // One item off the pile to `holder`. For the player, nothing once it carries its
    // capacity of the pile's kind. False when nothing was sent.
    bool TryTakeItem(IStorage* holder);

    // Assistants fetch one item each for a visitor's seat: standing at _aiPoint they ask
    // (OnCollectEnd) until they hold it, then carry it to the seat.
    bool CanAssistantComeOver() const override { return true; }
    void OnAssistantComing(AIAssistant& assistant) override;
    void OnAssistantCame(AIAssistant& assistant) override;
    void OnAssistantLiving(AIAssistant& assistant) override;
    bool IsAssistantFree() const override { return _isAssistantFree; }
    void SetIsAssistantFree(bool free) override { _isAssistantFree = free; }
    engine::Vec3 GetPosition() const override;

    PointStorageView* Storage() const override { return _ItemStorage; }
    // Items on the pile or on their way to it; 0 while unconfigured.
    int Stock() const;
    int StockTarget() const;
    bool PlayerInside() const { return _playerEnter; }

    // "stock" and "stock_target".
    void DumpState(nlohmann::json& entry) const override;

    void Construct(engine::Container& container) override;
    // The base fields and _spawnStorage, _ItemStorage, _interactiveView, _spawnItemType,
    // _itemSpawnPoint, _endPoint, _collisionListener, _outline, _aiPoint, _spawnPoint.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    // The steps of a configuration, in their order.
    void CreateParams(const PointLevelConfig& entry);
    void CreateTimers();
    void ListenToZones();
    void FillToCapacity();
    void Produce();
    void OnProduceTimer();
    void OnArrived(CollectableItem* item);
    void OnTakeTimer();
    void OnItemLeft(CollectableItem* item, IStorage* from, IStorage* to);
    void StartProduction();
    void Unsubscribe();
    void GiveToAssistant(AIAssistant* assistant);
    void ForgetAssistant(AIAssistant* assistant);

    CollectableItemsFactory* _items = nullptr;
    GameParamFactory* _params = nullptr;

    PointStorageView* _spawnStorage = nullptr;
    PointStorageView* _ItemStorage = nullptr;
    InteractiveView* _interactiveView = nullptr;
    GameParamType _spawnItemType = GameParamType::Box;
    engine::Transform* _itemSpawnPoint = nullptr;
    engine::Transform* _endPoint = nullptr;
    CollisionListener* _collisionListener = nullptr;
    engine::ClipPlayer* _outline = nullptr;
    engine::Transform* _aiPoint = nullptr;
    engine::Transform* _spawnPoint = nullptr;

    bool _playerEnter = false;
    GameProgress* _itemCapacity = nullptr;
    GameProgress* _progressTake = nullptr;
    GameProgress* _progressSpawnItem = nullptr;
    std::vector<engine::Subscription> _subscriptions;
    std::vector<std::pair<CollectableItem*, engine::Subscription>> _gliding;
    std::vector<AIAssistant*> _aiAssistants;
    std::vector<std::pair<AIAssistant*, engine::ScopedSubscription>> _collecting;
    bool _isAssistantFree = true;
};

}  // namespace game
