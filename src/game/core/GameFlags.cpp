/*
 * Keeps the set flags in a plain list searched from the front, and maps a flag to its name for
 * display. Set does both adding and removing, and does nothing when the flag is already in the
 * wanted state.
 */
#include "game/core/GameFlags.h"

#include <algorithm>
#include <cstddef>

namespace game {

const char* GameFlagName(GameFlag flag) {
    // Indexed by the flag's number, so the names must stand in the order of the enum; the
    // assertion below checks only how many there are.
    static const char* names[] = {"None", "TutorialFinished", "AllAdsRemoved", "AllPrisonersUnlocked",
                                  "VisitorsUnlocked", "ChangeRoad", "GateTutorStarted", "CanSpawnEnemies",
                                  "BuyNewWeapon", "UnlockAsistant", "TakeAsistant", "AsistantStartWorking",
                                  "SpawnTutorialAssistant", "BuyHelper", "SecondLevelGuideShown",
                                  "ThirdLevelGuideShown"};
    static_assert(sizeof(names) / sizeof(names[0]) == static_cast<std::size_t>(GameFlag::Count));
    auto i = static_cast<int>(flag);
    // With 16 names, 15 gives the last one, while 16 or -1 gives "Unknown".
    return i >= 0 && i < static_cast<int>(GameFlag::Count) ? names[i] : "Unknown";
}

void GameFlags::Set(GameFlag flag, bool value) {
    // Setting a flag twice keeps its first position; clearing it and setting it again moves it to
    // the end.
    auto it = std::find(_flags.begin(), _flags.end(), flag);
    if (value && it == _flags.end()) _flags.push_back(flag);
    if (!value && it != _flags.end()) _flags.erase(it);
}

bool GameFlags::Has(GameFlag flag) const { return std::find(_flags.begin(), _flags.end(), flag) != _flags.end(); }

}  // namespace game
