#pragma once
// The tag of an object the guide points at, looks at or whose enemies it shows. The script
// names a tag by its exact name ("Conveyor"); a level places one target per tag it uses.
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class TutorialTarget : std::int32_t {
    None = 0,
    Conveyor = 1,
    Weapon = 2,
    SpawnEnemies = 3,
    Deactivate = 4,
    Activate = 5,
    BlockPlayer = 6,
    GateRepair = 7,
    BuyWeaponPoint = 8,
    SpawnEnemies2 = 9,
    AssistantPoint = 10,
    WorkPoint = 11,
    BuyWeaponPoint_2 = 12,
    UpgradePoint = 13,
    PlayerUpgradePoint = 14,
    SpawnEnemies3 = 15,
    // The later levels' places.
    ProcessingMachine = 16,
    TruckDepot = 17,
};

const char* TutorialTargetName(TutorialTarget target);
// The tag of that exact name; none for any other text.
std::optional<TutorialTarget> ParseTutorialTarget(std::string_view name);

}  // namespace game
