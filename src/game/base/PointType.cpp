/*
 * Gives each station kind its name through a switch, so a name is tied to its enumerator and not
 * to a position in a table.
 */
#include "game/base/PointType.h"

namespace game {

const char* ToString(PointType type) {
    // There is no default case, which lets compilers that check enumeration switches warn about a
    // kind left out here. A kind added after HardResourcesProducing also needs the upper bound in
    // IsDefined moved.
    switch (type) {
        case PointType::None: return "None";
        case PointType::BaseGenerator: return "BaseGenerator";
        case PointType::NewArea: return "NewArea";
        case PointType::UpgradePolicePoint: return "UpgradePolicePoint";
        case PointType::SpawnPolicePoint: return "SpawnPolicePoint";
        case PointType::Trash: return "Trash";
        case PointType::RewardPoint: return "RewardPoint";
        case PointType::BuyPoint: return "BuyPoint";
        case PointType::CustomerSpawnPoint: return "CustomerSpawnPoint";
        case PointType::ItemSourcePoint: return "ItemSourcePoint";
        case PointType::CashRegister: return "CashRegister";
        case PointType::StayPoint: return "StayPoint";
        case PointType::EatingPoint: return "EatingPoint";
        case PointType::Weapon: return "Weapon";
        case PointType::Conveyor: return "Conveyor";
        case PointType::TruckGenerator: return "TruckGenerator";
        case PointType::TruckParkPoint: return "TruckParkPoint";
        case PointType::WaitingPoint: return "WaitingPoint";
        case PointType::UpgradeTruckPoint: return "UpgradeTruckPoint";
        case PointType::TruckRepairPoint: return "TruckRepairPoint";
        case PointType::BaseEnemyGenerator: return "BaseEnemyGenerator";
        case PointType::MoneyStore: return "MoneyStore";
        case PointType::ShootWeapon: return "ShootWeapon";
        case PointType::Pistol: return "Pistol";
        case PointType::Gate: return "Gate";
        case PointType::HardResourcesProducing: return "HardResourcesProducing";
    }
    // Any number without an enumerator, such as 26, ends here. None is a defined value and gives
    // "None", so empty text marks only undefined ones.
    return "";
}

}  // namespace game
