#pragma once
// Truck upgrade levels; they arrive with the truck upgrades.
namespace game {

class UpgradeTruckSystem {
public:
    void Init() {}
};

}  // namespace game
