#pragma once
// The kind of a station. Configuration and look-ups are keyed by it, and the numbers are
// stored in data and saves, so the order is fixed.
#include <cstdint>

namespace game {

enum class PointType : std::int32_t {
    None = 0,
    BaseGenerator = 1,
    NewArea = 2,
    UpgradePolicePoint = 3,
    SpawnPolicePoint = 4,
    Trash = 5,
    RewardPoint = 6,
    BuyPoint = 7,
    CustomerSpawnPoint = 8,
    ItemSourcePoint = 9,
    CashRegister = 10,
    StayPoint = 11,
    EatingPoint = 12,
    Weapon = 13,
    Conveyor = 14,
    TruckGenerator = 15,
    TruckParkPoint = 16,
    WaitingPoint = 17,
    UpgradeTruckPoint = 18,
    TruckRepairPoint = 19,
    BaseEnemyGenerator = 20,
    MoneyStore = 21,
    ShootWeapon = 22,
    Pistol = 23,
    Gate = 24,
    HardResourcesProducing = 25,
};

constexpr bool IsDefined(PointType t) {
    return t >= PointType::None && t <= PointType::HardResourcesProducing;
}

// The value's name as written in code ("BuyPoint"); the empty text for an undefined value.
const char* ToString(PointType type);

}  // namespace game
