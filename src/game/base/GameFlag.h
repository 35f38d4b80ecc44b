#pragma once

namespace game {

// One-time milestones of the player's progress; the numbers are saved.
enum class GameFlag : int {
    None = 0,
    TutorialFinished = 1,
    AllAdsRemoved = 2,
    AllPrisonersUnlocked = 3,
    VisitorsUnlocked = 4,
    ChangeRoad = 5,
    GateTutorStarted = 6,
    CanSpawnEnemies = 7,
    BuyNewWeapon = 8,
    UnlockAsistant = 9,
    TakeAsistant = 10,
    AsistantStartWorking = 11,
    SpawnTutorialAssistant = 12,
    BuyHelper = 13,
    // The short guides of the later levels, each shown once.
    SecondLevelGuideShown = 14,
    ThirdLevelGuideShown = 15,
    Count
};

const char* GameFlagName(GameFlag flag);

}  // namespace game
