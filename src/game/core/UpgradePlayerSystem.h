#pragma once
// The player's upgrades: for each upgradable player-side parameter the level bought, from
// the balance's UpgradePlayerParamConfig. A bought level takes effect at once (the player's
// capacity, speed and health, the visitors' walking speed) and again after every level load,
// so a newly placed player has what was bought.
//
//   upgrades.CanUpgrade(GameParamType::ItemCapacity);   // a next level exists
//   upgrades.UpgradeParam(GameParamType::ItemCapacity); // raises it; the caller pays
//
// The list is the one the snapshot saves; LoadSave adopts a saved one.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "game/economy/IGameParam.h"
#include "game/economy/IUpgradeSystem.h"
#include "game/economy/UpgradableParam.h"

namespace engine {
class Container;
}

namespace game {

class AppEventProvider;
class GameBalanceConfigs;
class ICustomers;
class IPlayerParams;
class LevelSystem;
struct UpgradeParamConfig;

class UpgradePlayerSystem : public IUpgradeSystem, public IGameParam {
public:
    using UpgradableParam = ::game::UpgradableParam;

    UpgradePlayerSystem() = default;
    UpgradePlayerSystem(const UpgradePlayerSystem&) = delete;
    UpgradePlayerSystem& operator=(const UpgradePlayerSystem&) = delete;

    // The collaborators; every level load applies the values again.
    void Construct(engine::Container& container);
    // For fixtures: the collaborators directly (any may be none).
    void Construct(const GameBalanceConfigs* balance, IPlayerParams* player, ICustomers* customers,
                   AppEventProvider* events);

    // The life-cycle hook, run by the container at the game's start: AddFirstLevels.
    void Init() { AddFirstLevels(); }
    // Appends level 1 of every table of the balance; the list is not emptied first. A table
    // without level 1 is logged and ends the list there.
    void AddFirstLevels();
    // The saved list replaces the live one, and its values take effect.
    void LoadSave(std::vector<UpgradableParam> params);
    // The save reset empties the list before AddFirstLevels.
    void ClearUpgrades() { _upgradeParamConfig.clear(); }
    // Every entry's stored value to the player.
    void ChangeAllParamValue();
    const std::vector<UpgradableParam>& UpgradableParams() const { return _upgradeParamConfig; }

    // Only these ten types can be raised or count as capped.
    static bool IsUpgradable(GameParamType type);

    int GetPrice(GameParamType type) const override;
    int GetLevel(GameParamType type) const override;
    bool CanUpgrade(GameParamType type) const override;
    bool IsCap(GameParamType type) const override;
    float GetParamValue(GameParamType type, int nextLevel) const override;
    void UpgradeParam(GameParamType type) override;

    // Each upgrade with its level, price and value, in list order.
    nlohmann::json DumpState() const;

private:
    const UpgradableParam* Find(GameParamType type) const;
    const UpgradeParamConfig* Config(GameParamType type) const;
    void Apply(GameParamType type, float value);

    const GameBalanceConfigs* _balance = nullptr;
    IPlayerParams* _playerView = nullptr;
    ICustomers* _aiFactory = nullptr;
    AppEventProvider* _provider = nullptr;
    std::vector<UpgradableParam> _upgradeParamConfig;
    engine::ScopedSubscription _allInited;
};

}  // namespace game
