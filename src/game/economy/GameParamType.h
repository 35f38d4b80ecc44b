#pragma once
// The game's vocabulary of kinds: every numeric parameter, both currencies (Soft money,
// Hard premium currency), the kinds of carried items and the types of timers. The numbers
// are stored in saves and configuration, so the order is fixed.
#include <cstdint>
#include <string_view>

namespace game {

enum class GameParamType : std::int32_t {
    None = 0,
    Soft = 1,
    Hard = 2,
    Res1 = 3,
    Res2 = 4,
    Ammo = 5,
    Coffee = 6,
    Eggs = 7,
    DailyQuestsRewardReceived = 8,
    DailyQuestsRewardCounter = 9,
    Level = 10,
    Speed = 11,
    Timer = 12,
    Capacity = 13,
    CapacityLevel = 14,
    TakePrisonerTimer = 15,
    VisitorProgress = 16,
    Price = 17,
    CheckMovement = 18,
    CollectRange = 19,
    CriminalCapacity = 20,
    ItemCapacity = 21,
    SecurityCount = 22,
    SecuritySpeed = 23,
    ClerkCount = 24,
    ClerkSpeed = 25,
    TimeBeforeSpend = 26,
    RewardTime = 27,
    RewardCount = 28,
    Room1Income = 29,
    Room1Speed = 30,
    Room2Income = 31,
    Room2Speed = 32,
    PlayerSpeed = 33,
    WeaponCase = 34,
    SoftEffect = 35,
    TakeItemTimer = 36,
    EatTimer = 37,
    Box = 38,
    CheckGiveFood = 39,
    GreenTruck = 40,
    BaseWeapon = 41,
    OrangeTruck = 42,
    MiniGameProgress = 43,
    WorkerCapacity = 44,
    WorkerSpeed = 45,
    CustomerSpeed = 46,
    Room3Income = 47,
    MechanicSpeed = 48,
    MechanicCount = 49,
    MechanicWorkTime = 50,
    Wheel = 51,
    Soda = 52,
    AttackSpeed = 53,
    Damage = 54,
    Health = 55,
    AmmoReduce = 56,
    AssistantCount = 57,
    CurrentWaveOnLevel = 58,
    CheckRewardTimer = 59,
};

constexpr bool IsDefined(GameParamType t) {
    return t >= GameParamType::None && t <= GameParamType::CheckRewardTimer;
}

// The value's name as written in code ("Soft" for Soft); sprites and price texts are keyed
// by it. An undefined value gives the empty text.
const char* ToString(GameParamType type);
// Exact, case-sensitive name match; false (and `out` untouched) when no value has that name.
bool TryParse(std::string_view name, GameParamType& out);

}  // namespace game
