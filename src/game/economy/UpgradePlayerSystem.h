#pragma once
// The player's upgrade levels; they arrive with the upgrade window. Until then the list
// stays empty, and a list restored from a save is kept as it was so that it is saved again
// unchanged.
#include <utility>
#include <vector>

#include "game/economy/UpgradableParam.h"

namespace game {

class UpgradePlayerSystem {
public:
    using UpgradableParam = ::game::UpgradableParam;

    // Appends level 1 of every player upgrade; the list is not emptied first.
    void Init() {}
    // The saved list replaces the live one.
    void LoadSave(std::vector<UpgradableParam> params) { _upgradeParamConfig = std::move(params); }
    // The save reset empties the list before Init.
    void ClearUpgrades() { _upgradeParamConfig.clear(); }
    const std::vector<UpgradableParam>& UpgradableParams() const { return _upgradeParamConfig; }

private:
    std::vector<UpgradableParam> _upgradeParamConfig;
};

}  // namespace game
