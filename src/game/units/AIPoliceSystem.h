#pragma once
// The staff system: hires and upgrades workers and mechanics; staff arrive with the staff
// system. Until then its upgrade list stays empty, and a list restored from a save is kept
// as it was so that it is saved again unchanged.
#include <utility>
#include <vector>

#include "game/economy/UpgradableParam.h"

namespace game {

class AIPoliceSystem {
public:
    // Appends level 1 of every staff upgrade.
    void Init() {}
    // The saved list replaces the live one (and re-creates the saved staff).
    void LoadSave(std::vector<UpgradableParam> params) { _upgradeParamConfig = std::move(params); }
    // The save reset empties the list, then the staff start again from level 1.
    void ClearUpgrades() { _upgradeParamConfig.clear(); }
    void Reinitialize() { Init(); }
    const std::vector<UpgradableParam>& UpgradableParams() const { return _upgradeParamConfig; }

private:
    std::vector<UpgradableParam> _upgradeParamConfig;
};

}  // namespace game
