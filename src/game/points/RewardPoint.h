#pragma once
// A money machine bought once: then it accumulates one unit per RewardTime seconds up to
// RewardCount, and when the player walks into its pickup zone it drops up to ten bundles
// on the floor to be picked up and credits the rest directly.
//
// The purchase zone starts hidden (a buy spot reveals it) unless _showBuyZone is set.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/routine/RoutineHandle.h"
#include "game/base/IInvoke.h"
#include "game/economy/GameParamType.h"
#include "game/economy/IGameParam.h"
#include "game/economy/IGameProgress.h"
#include "game/points/BasePointView.h"

namespace engine {
class GameObject;
class Routine;
class RoutineRunner;
}  // namespace engine

namespace game {

class CollectableItemsFactory;
class GameParamFactory;
class GameProgress;
class InteractiveView;
class PointsFactory;
class PointStorageView;

class RewardPoint : public BasePointView, public IGameParam, public IGameProgress, public IInvoke {
public:
    void SetConfig(const BasePointConfig* config) override;
    void CompleteBuy(bool byPlayer) override;
    // The pickup label: "3 / 10".
    void UpdateText() override;
    // The purchase label: what is still owed.
    void UpdateInfo() override;
    void TearDown() override;

    float CurrentReward() const { return _currentReward; }
    float RewardCount() const { return _rewardCount; }
    bool IsBuying() const { return _buying; }

    // "reward" (accumulated) and "reward_count" (the cap).
    void DumpState(nlohmann::json& entry) const override;

    void Construct(engine::Container& container) override;
    // The base fields and _spawnStorage, _interactiveView, _buyInteractive, _body,
    // _spawnItemType, _pbOffset, _showBuyZone.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    // The steps of SetConfig: the level's parameters, the reward and spending timers, the
    // buy zone and the pick-up zone.
    void CreateParams(const PointLevelConfig& entry);
    void CreateTimers(int gameLevel);
    void ListenToZones();

    void Accumulate();
    void Pickup();
    void StartDrain();
    static engine::Routine Drain(RewardPoint* self);
    bool PayStep();
    void Unsubscribe();

    CollectableItemsFactory* _items = nullptr;
    GameParamFactory* _params = nullptr;
    PointsFactory* _points = nullptr;
    engine::RoutineRunner* _routines = nullptr;

    PointStorageView* _spawnStorage = nullptr;
    InteractiveView* _interactiveView = nullptr;
    InteractiveView* _buyInteractive = nullptr;
    engine::GameObject* _body = nullptr;
    GameParamType _spawnItemType = GameParamType::Soft;
    engine::Vec3 _pbOffset{0.0f};
    bool _showBuyZone = false;

    GameProgress* _rewardTime = nullptr;
    GameProgress* _spendMoneyProgress = nullptr;
    float _rewardCount = 0;
    float _currentReward = 0;
    bool _buying = false;
    engine::RoutineHandle _drain;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
