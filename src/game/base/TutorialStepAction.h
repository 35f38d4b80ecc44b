#pragma once
// What one configured tutorial step does. Stored in the tutorial script as a number.
#include <cstdint>

namespace game {

enum class TutorialStepAction : std::int32_t {
    None = 0,
    WaitForLanding = 1,
    TakeBoxes = 2,
    PutInWeapon = 3,
    CameraLookToEnemies = 4,
    WaitForEnemiesDie_1 = 5,
    GateRepair = 6,
    BuyWeapon = 7,
    TutorialFinish = 8,
    WaitForWeaponBuyed = 9,
    CameraLookToEnemies2 = 10,
    WaitForEnemiesDie_2 = 11,
    MoveToAssistant = 12,
    MoveToWorkPoint = 13,
    ContinueSpawn = 14,
    WaitForEnemiesDie_3 = 15,
    BuyWeapon_2 = 16,
    MoveToBuyZone = 17,
    BuyHelper = 18,
    ContinueSpawn_2 = 19,
    WaitForEnemiesDie_4 = 20,
    MoveToPlayerUpgradeZone = 21,
    BuyUpgrade = 22,
    CloseWindow = 23,
    CloseWindowPlayer = 24,
    WaitForFullTruck = 25,
};

// The action's name as the script's enumeration spells it ("PutInWeapon").
const char* TutorialStepActionName(TutorialStepAction a);

constexpr bool IsDefined(TutorialStepAction a) {
    return a >= TutorialStepAction::None && a <= TutorialStepAction::WaitForFullTruck;
}

}  // namespace game
