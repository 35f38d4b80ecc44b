/*
 * Looks up an event's name in a table indexed by the event's number.
 */
#include "game/base/GameEvents.h"

namespace game {

std::string_view GameEventName(GameEvents e) {
    // The order must match the enumeration: LevelStart is 14 and its name stands at index 14. A
    // new event needs its name at the same place in both lists.
    static constexpr std::string_view names[] = {
        "RewardRequest", "RewardShowed", "RewardClicked", "RewardCanceled", "RewardErrorLoaded",
        "RewardErrorDisplay", "InterRequest", "InterShowed", "InterErrorLoaded", "InterErrorDisplay",
        "BannerShowed", "BannerHidden", "FirstInAppPurchased", "InAppPurchased", "LevelStart", "LevelFinish",
        "BuyMergePoint", "OpenMergePoint", "ChoseTube", "Merge", "BuyGenerator", "DeliveryMilk", "SaveLoaded",
        "CameraMoved", "TutorialTimer", "DeliveryDiaper", "BabyFly", "BuyPoint", "BoughtCashRegister",
        "BoughtGunShop", "GetItem", "PutItem", "PrisonerArrived", "BuyFirstSeats", "TakePrisoner", "BuyCell",
        "MoveToCell", "BuyUpgrade", "PlayerIsFull", "PutInWeapon", "TutorialCameraLookToEnemies",
        "DefeatAllEnemies", "GateRepair", "BuyNewWapon", "TakeAssistant", "MoveToWorkPoint", "PlayerIsEmpty",
        "PlayerArrived", "CloseWindow", "OpenUpgradePanel"};
    // Stops the build when an event is added without a name. It compares the counts only, not the
    // order.
    static_assert(std::size(names) == static_cast<std::size_t>(GameEvents::Count));
    auto i = static_cast<int>(e);
    // Numbers read from data may lie outside the range, so both ends are tested before indexing.
    return i >= 0 && i < static_cast<int>(GameEvents::Count) ? names[i] : "Unknown";
}

}  // namespace game
