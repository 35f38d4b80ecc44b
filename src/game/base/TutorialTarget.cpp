/*
 * Translates tutorial tags to names and back through one shared table, so the two directions
 * cannot disagree.
 */
#include "game/base/TutorialTarget.h"

#include <array>

namespace game {

namespace {
// A name's position is its tag's number: "TruckDepot" stands at 17.
constexpr std::array<const char*, 18> Names = {
    "None",          "Conveyor",       "Weapon",           "SpawnEnemies", "Deactivate",  "Activate",
    "BlockPlayer",   "GateRepair",     "BuyWeaponPoint",   "SpawnEnemies2", "AssistantPoint", "WorkPoint",
    "BuyWeaponPoint_2", "UpgradePoint", "PlayerUpgradePoint", "SpawnEnemies3",
    "ProcessingMachine", "TruckDepot",
};
}  // namespace

const char* TutorialTargetName(TutorialTarget target) {
    // A negative number becomes a huge unsigned one, so the single upper test rejects it too.
    const auto i = static_cast<std::size_t>(target);
    return i < Names.size() ? Names[i] : "?";
}

std::optional<TutorialTarget> ParseTutorialTarget(std::string_view name) {
    // Case counts, and "None" is found as a tag, unlike unknown text.
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (name == Names[i]) return static_cast<TutorialTarget>(i);
    return std::nullopt;
}

}  // namespace game
