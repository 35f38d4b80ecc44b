#pragma once
// The staff system: the levels of the staff upgrades (workers' count, speed and capacity,
// mechanics' count, speed and work time, the working assistants' count), applied to the
// staff as they are bought. It hires workers and mechanics at the staff spawn points,
// re-creates the saved staff, sends a free mechanic to a gate that calls and dispatches
// free assistants to the visitors' seats.
//
//   police.UpgradeParam(GameParamType::ClerkCount);   // the next level: one more worker
//   police.GetPrice(GameParamType::MechanicCount);     // what the next mechanic costs
//
// The upgrade list is the one the snapshot saves; LoadSave adopts a saved one.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/base/UnitType.h"
#include "game/economy/IGameParam.h"
#include "game/economy/IUpgradeSystem.h"
#include "game/economy/UpgradableParam.h"
#include "game/units/StaffAction.h"

namespace engine {
class Container;
}

namespace game {

class AIAssistant;
class AIMechanic;
class AppEventProvider;
class CheatsSystem;
class GameBalanceConfigs;
class GameSystem;
class IMechanicPoint;
class IPoliceSpawnPoint;
class IStaffPoints;
class IUnitFactory;
class LevelSystem;
struct UpgradeParamConfig;

class AIPoliceSystem : public IGameParam, public IUpgradeSystem {
public:
    static constexpr int MaxLevel = 5;

    // A staff unit did something a player would hear, there.
    engine::Event<StaffAction, engine::Vec3> OnStaffAction;

    AIPoliceSystem() = default;
    AIPoliceSystem(const AIPoliceSystem&) = delete;
    AIPoliceSystem& operator=(const AIPoliceSystem&) = delete;

    // The collaborators; OnAllInited on the level system's all-initialised event.
    void Construct(engine::Container& container);
    // For fixtures: the collaborators directly.
    void Construct(const GameBalanceConfigs* balance, IStaffPoints* points, IUnitFactory* units,
                   AppEventProvider* events);

    // The life-cycle hook, run by the container at the game's start: ReadFirstLevels.
    void Init() { ReadFirstLevels(); }
    // Level 1 of every staff upgrade, in a list emptied first.
    void ReadFirstLevels();
    // The saved list replaces the live one and the saved staff are hired again.
    void LoadSave(std::vector<UpgradableParam> params);
    // The save reset empties the list, then the staff start again from level 1.
    void ClearUpgrades() { _upgradeParamConfig.clear(); }
    void Reinitialize();
    const std::vector<UpgradableParam>& UpgradableParams() const { return _upgradeParamConfig; }

    int GetPrice(GameParamType type) const override;
    int GetLevel(GameParamType type) const override;
    int GetMaxLevel(GameParamType) const { return MaxLevel; }
    bool CanUpgrade(GameParamType type) const override;
    bool IsCap(GameParamType type) const override;
    float GetParamValue(GameParamType type, int nextLevel) const override;
    // The next level becomes current and takes effect.
    void UpgradeParam(GameParamType type) override;
    // The next level becomes current, nothing else.
    void SaveUpgradeParam(GameParamType type);

    bool SpawnWorker(game::UnitType unitType, bool activatePoliceman);
    void SpawnMechanic();
    bool SpawnWaiter(game::UnitType unitType, bool activatePoliceman);
    std::vector<IPoliceSpawnPoint*> GetAllSpawnPolicePoint(game::UnitType unitType) const;
    void ApplyCapacity(game::UnitType unitType);
    void ApplySpeed(game::UnitType unitType);

    void GateRepair(IMechanicPoint* point);
    void MechanicOnFree(AIMechanic* mechanic);
    void OnAllInited();
    void TryFindEatingTable(AIAssistant* assistant);

    // Buys the next level with the player's money, as the upgrade window's buy button does.
    // False (one log line) when it is at its cap or the money is short.
    bool BuyUpgrade(GameParamType type);

    // Each staff upgrade type with its level.
    nlohmann::json DumpLevels() const;

private:
    UpgradableParam* Find(GameParamType type);
    const UpgradableParam* Find(GameParamType type) const;
    const UpgradeParamConfig* Config(GameParamType type) const;
    float ValueOf(GameParamType type) const;

    const GameBalanceConfigs* _balance = nullptr;
    IStaffPoints* _pointsFactory = nullptr;
    IUnitFactory* _aiFactory = nullptr;
    AppEventProvider* _provider = nullptr;
    GameSystem* _game = nullptr;
    std::vector<UpgradableParam> _upgradeParamConfig;
    std::vector<IMechanicPoint*> _gateRepairPoints;
    std::vector<engine::ScopedSubscription> _gateCalls, _mechanicCalls;
    engine::ScopedSubscription _allInited, _levelDestroyed, _hireKey;
};

}  // namespace game
