#pragma once
// Grows one stack in place, one item per Timer seconds up to Capacity, and hands the top
// item to the player standing in its zone after a take delay shown on a progress bar.
// Other holders take with TryTakeItem. Production waits while the player stands in the
// zone and items remain.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/base/IInvoke.h"
#include "game/economy/GameParamType.h"
#include "game/economy/IGameParam.h"
#include "game/economy/IGameProgress.h"
#include "game/points/BasePointView.h"

namespace game {

class CollectableItem;
class CollectableItemsFactory;
class GameParamFactory;
class GameProgress;
class InteractiveView;
class IStorage;
class LevelSystem;
class PointStorageView;
class ProgressBarView;
class UIFactory;

class BaseGeneratorView : public BasePointView, public IGameParam, public IGameProgress, public IInvoke {
public:
    engine::Event<> SpawnItem;  // after each produced item

    void SetConfig(const BasePointConfig* config) override;
    // Production starts after the balance's start delay.
    void Play() override;
    void TearDown() override;

    // The top item to `holder`, whatever it carries; false when the stack is empty.
    bool TryTakeItem(IStorage* holder);

    GameParamType SpawnItemType() const { return _spawnItemType; }
    PointStorageView* Storage() const { return _spawnStorage; }
    // Items in the stack; 0 while unconfigured.
    int Stock() const;
    int StockTarget() const;

    // "stock" and "stock_target".
    void DumpState(nlohmann::json& entry) const override;

    void Construct(engine::Container& container) override;
    // The base fields and _spawnStorage, _collectView, _spawnItemType, _pbOffset.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    // The steps of SetConfig: the level's parameters, the production and take timers, the
    // player entering and leaving the collect zone.
    void CreateParams(const PointLevelConfig& entry);
    void CreateTimers();
    void ListenToCollectZone();

    void TryProduce();
    void OnTakeTimer();
    void HandTopTo(IStorage* holder);
    CollectableItem* TopItem() const;
    void ShowBar();
    void HideBar();
    void Unsubscribe();

    CollectableItemsFactory* _items = nullptr;
    GameParamFactory* _params = nullptr;
    LevelSystem* _levels = nullptr;
    UIFactory* _ui = nullptr;

    PointStorageView* _spawnStorage = nullptr;
    InteractiveView* _collectView = nullptr;
    GameParamType _spawnItemType = GameParamType::Box;
    engine::Vec3 _pbOffset{0, 2, 0};

    bool _playerEnter = false;
    GameProgress* _spawnItemDelay = nullptr;
    GameProgress* _capacity = nullptr;
    GameProgress* _progressTake = nullptr;
    ProgressBarView* _progressBar = nullptr;
    // Level events are heard only until teardown.
    std::vector<engine::Subscription> _levelSubscriptions;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
