#pragma once
// Truck upgrade levels. NOT BUILT YET: the truck upgrades and their window. Until then the
// list stays empty, and a list restored from a save is kept as it was so that it is saved
// again unchanged.
#include <utility>
#include <vector>

#include "game/economy/UpgradableParam.h"

namespace game {

class UpgradeTruckSystem {
public:
    void Init() {}
    // The saved list replaces the live one.
    void LoadSave(std::vector<UpgradableParam> params) { _upgradeParamConfig = std::move(params); }
    const std::vector<UpgradableParam>& UpgradableParams() const { return _upgradeParamConfig; }

private:
    std::vector<UpgradableParam> _upgradeParamConfig;
};

}  // namespace game
