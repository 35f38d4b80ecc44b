/*
 * Translates between enumeration values and their names through one table indexed by the numeric
 * value. Printing indexes it after a range check; parsing scans it and casts the matching index
 * back to the value.
 */
#include "game/economy/GameParamType.h"

#include <iterator>

namespace game {

namespace {
// The position is the value: "Ammo" at index 5 is GameParamType::Ammo = 5. Two swapped names would
// still compile and mistranslate in both directions.
constexpr const char* kNames[] = {
    "None", "Soft", "Hard", "Res1", "Res2", "Ammo", "Coffee", "Eggs", "DailyQuestsRewardReceived",
    "DailyQuestsRewardCounter", "Level", "Speed", "Timer", "Capacity", "CapacityLevel",
    "TakePrisonerTimer", "VisitorProgress", "Price", "CheckMovement", "CollectRange",
    "CriminalCapacity", "ItemCapacity", "SecurityCount", "SecuritySpeed", "ClerkCount",
    "ClerkSpeed", "TimeBeforeSpend", "RewardTime", "RewardCount", "Room1Income", "Room1Speed",
    "Room2Income", "Room2Speed", "PlayerSpeed", "WeaponCase", "SoftEffect", "TakeItemTimer",
    "EatTimer", "Box", "CheckGiveFood", "GreenTruck", "BaseWeapon", "OrangeTruck",
    "MiniGameProgress", "WorkerCapacity", "WorkerSpeed", "CustomerSpeed", "Room3Income",
    "MechanicSpeed", "MechanicCount", "MechanicWorkTime", "Wheel", "Soda", "AttackSpeed", "Damage",
    "Health", "AmmoReduce", "AssistantCount", "CurrentWaveOnLevel", "CheckRewardTimer",
};
// Catches a missing or extra name (60 entries for a last value of 59), not a wrong order.
static_assert(std::size(kNames) == static_cast<std::size_t>(GameParamType::CheckRewardTimer) + 1);
}  // namespace

const char* ToString(GameParamType type) {
    return IsDefined(type) ? kNames[static_cast<std::size_t>(type)] : "";
}

bool TryParse(std::string_view name, GameParamType& out) {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (name == kNames[i]) {
            out = static_cast<GameParamType>(i);
            return true;
        }
    }
    return false;
}

}  // namespace game
