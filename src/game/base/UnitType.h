#pragma once
// The kind of a unit; selects its UnitConfig. Stored in data as a number.
#include <cstdint>

namespace game {

enum class UnitType : std::int32_t {
    Player = 0,
    BaseEnemy = 1,
    EnemyBoss = 2,
    Waiter = 3,
    Visitor = 4,
    AIWorker = 5,
    AIPolicemanClerk = 6,  // selects the worker speed and capacity upgrades
    AIAssistant = 7,
    AIWaiter = 8,
    AIMechanic = 9,
};

constexpr bool IsDefined(UnitType t) { return t >= UnitType::Player && t <= UnitType::AIMechanic; }

}  // namespace game
