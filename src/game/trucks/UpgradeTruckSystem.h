#pragma once
// Truck upgrade levels from the balance's UpgradeTruckParamConfig: level 0 is a truck not
// bought yet, each purchase raises one level. Only GreenTruck, BaseWeapon and OrangeTruck
// (40 to 42) can be raised.
//
// The list is the one the snapshot saves; LoadSave adopts a saved one.
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "game/economy/IUpgradeSystem.h"
#include "game/economy/UpgradableParam.h"

namespace engine {
class Container;
}

namespace game {

class GameBalanceConfigs;
class TruckRenderer;
struct UpgradeParamConfig;

class UpgradeTruckSystem : public IUpgradeSystem {
public:
    UpgradeTruckSystem() = default;
    UpgradeTruckSystem(const UpgradeTruckSystem&) = delete;
    UpgradeTruckSystem& operator=(const UpgradeTruckSystem&) = delete;

    void Construct(engine::Container& container);
    // For fixtures.
    void Construct(const GameBalanceConfigs* balance, TruckRenderer* renderer = nullptr) {
        _balance = balance;
        _truckRenderer = renderer;
    }

    // Appends the first entry of level 0 or 1 of every table; a table without one is logged
    // and ends the list there.
    void Init();
    // The saved list replaces the live one.
    void LoadSave(std::vector<UpgradableParam> params) { _upgradeParamConfig = std::move(params); }
    void ClearUpgrades() { _upgradeParamConfig.clear(); }
    const std::vector<UpgradableParam>& UpgradableParams() const { return _upgradeParamConfig; }

    static bool IsTruckKind(GameParamType type);

    int GetLevel(GameParamType type) const override;
    bool IsUnlock(GameParamType type) const { return GetLevel(type) > 0; }
    int GetPrice(GameParamType type) const override;
    bool CanUpgrade(GameParamType type) const override;
    bool IsCap(GameParamType type) const override;
    // The reward of the kind's level (current + nextLevel), 0 when a look-up fails.
    float GetParamValue(GameParamType type, int nextLevel) const override;
    // Also shows the new level in the preview (keeping its angle) with the upgrade burst.
    void UpgradeParam(GameParamType type) override;
    // Shows the kind at its current level in the preview.
    void UpdateTruckRenderer(GameParamType type, bool setDefaultRotation);

    nlohmann::json DumpState() const;

private:
    const UpgradableParam* Find(GameParamType type) const;
    const UpgradeParamConfig* Config(GameParamType type) const;

    const GameBalanceConfigs* _balance = nullptr;
    TruckRenderer* _truckRenderer = nullptr;
    std::vector<UpgradableParam> _upgradeParamConfig;
};

}  // namespace game
