#pragma once
// The truck upgrade station: standing on it for its Timer seconds opens the truck window.
// The wait, its bar and leaving early work as on the upgrade station.
#include "game/points/UpgradePointView.h"

namespace game {

class UpgradeTruckPointView : public UpgradePointView {
protected:
    void ShowWindow() override;
};

}  // namespace game
