/*
 * Looks up the name of a tutorial step's action by its number.
 */
#include "game/base/TutorialStepAction.h"

#include <array>

namespace game {

const char* TutorialStepActionName(TutorialStepAction a) {
    // Names stand in the order of the enumeration. The size is fixed at 26, so a new action needs
    // it raised too; a name too few would leave a null at the end.
    static constexpr std::array<const char*, 26> Names = {
        "None",          "WaitForLanding",       "TakeBoxes",           "PutInWeapon",      "CameraLookToEnemies",
        "WaitForEnemiesDie_1", "GateRepair",     "BuyWeapon",           "TutorialFinish",   "WaitForWeaponBuyed",
        "CameraLookToEnemies2", "WaitForEnemiesDie_2", "MoveToAssistant", "MoveToWorkPoint", "ContinueSpawn",
        "WaitForEnemiesDie_3", "BuyWeapon_2",    "MoveToBuyZone",       "BuyHelper",        "ContinueSpawn_2",
        "WaitForEnemiesDie_4", "MoveToPlayerUpgradeZone", "BuyUpgrade",  "CloseWindow",      "CloseWindowPlayer",
        "WaitForFullTruck",
    };
    return IsDefined(a) ? Names[static_cast<std::size_t>(a)] : "?";
}

}  // namespace game
