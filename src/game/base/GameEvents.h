#pragma once
// Noteworthy moments of play. The numbers are stored in the tutorial configuration.
#include <string_view>

namespace game {

enum class GameEvents : int {
    RewardRequest = 0, RewardShowed, RewardClicked, RewardCanceled, RewardErrorLoaded, RewardErrorDisplay,
    InterRequest, InterShowed, InterErrorLoaded, InterErrorDisplay, BannerShowed, BannerHidden,
    FirstInAppPurchased, InAppPurchased, LevelStart, LevelFinish, BuyMergePoint, OpenMergePoint, ChoseTube,
    Merge, BuyGenerator, DeliveryMilk, SaveLoaded, CameraMoved, TutorialTimer, DeliveryDiaper, BabyFly,
    BuyPoint, BoughtCashRegister, BoughtGunShop, GetItem, PutItem, PrisonerArrived, BuyFirstSeats,
    TakePrisoner, BuyCell, MoveToCell, BuyUpgrade, PlayerIsFull, PutInWeapon, TutorialCameraLookToEnemies,
    DefeatAllEnemies, GateRepair, BuyNewWapon, TakeAssistant, MoveToWorkPoint, PlayerIsEmpty, PlayerArrived,
    CloseWindow, OpenUpgradePanel,
    Count
};

// The enumeration's own name ("LevelStart"); "Unknown" outside the range.
std::string_view GameEventName(GameEvents e);

}  // namespace game
