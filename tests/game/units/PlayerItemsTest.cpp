// What the player carries: the running count of goods, the full signal, capacity and money.
#include "PlayerScene.h"

#include "engine/physics/CapsuleCollider.h"
#include "game/items/CollectableItem.h"
#include "game/items/PointStorageView.h"

namespace units_test {

// Puts a shelf next to the landed player and counts its full signals, so that a case can pass
// items back and forth between the two.
class PlayerItems : public PlayerScene {
protected:
    PlayerItems() {
        engine::GameObject* o = runtime.GetScene().Create("Shelf");
        o->GetTransform().SetPosition(Position() + Vec3(1, 0, 0));
        shelf = o->AddComponent<PointStorageView>();
        shelf->Construct(installer.Container());
        shelf->Init();
        shelf->SetStorageType(ItemStorageType::Tower);
        full = Player().PlayerIsFullEvent.Subscribe([this] { ++fullSignals; });
    }
    CollectableItemsFactory& Items() { return Get<CollectableItemsFactory>(); }
    void Stock(GameParamType type, int n) {
        for (int i = 0; i < n; ++i) Items().SpawnItem(shelf, type);
    }
    // One item from the shelf to the player, landed.
    void Take(GameParamType type) {
        // The wait lets the item finish its way to the player before the caller reads the counts.
        Items().MoveItemsToPlayerFromPoint(shelf, type, 1);
        Seconds(1.0f);
    }
    void Give(GameParamType type) {
        Items().MoveItemsFromPlayerToPoint(shelf, type, 1, false, false);
        Seconds(1.0f);
    }

    PointStorageView* shelf = nullptr;
    int fullSignals = 0;
    // Declared last, so the subscription ends before the counter its callback changes.
    engine::ScopedSubscription full;
};

TEST_F(PlayerItems, TheThirdGoodsItemSignalsFullTheFourthDoesNotAndARefillDoesAgain) {
    Stock(GameParamType::Ammo, 5);
    // Running totals after each item: the third raises the signal, and the fourth adds none
    // because the player is already past that mark.
    for (int expected : {0, 0, 1, 1}) {
        Take(GameParamType::Ammo);
        EXPECT_EQ(fullSignals, expected) << "after " << Player().ItemCount() << " items";
    }
    EXPECT_EQ(Player().ItemCount(), 4);
    // Going from 4 to 2 drops below the mark, so the next item reaches 3 again and brings the
    // second signal.
    Give(GameParamType::Ammo);
    Give(GameParamType::Ammo);
    EXPECT_EQ(Player().ItemCount(), 2);
    Take(GameParamType::Ammo);
    EXPECT_EQ(fullSignals, 2);
    EXPECT_EQ(Player().Dump()["items"], (nlohmann::json{{"Ammo", 3}}));
}

TEST_F(PlayerItems, MoneyNeverCountsAsCarried) {
    // With room for a single item, one coin counted by mistake would already make the player full.
    Player().ChangeParamValue(GameParamType::ItemCapacity, 1.0f);
    Stock(GameParamType::Soft, 3);
    Stock(GameParamType::Hard, 1);
    // Asking for None takes whatever the shelf holds, so four takes move the three Soft and the
    // one Hard.
    for (int i = 0; i < 4; ++i) Take(GameParamType::None);
    ASSERT_EQ(Items().GetItemCountFromPlayer(GameParamType::None), 4);
    EXPECT_EQ(Player().ItemCount(), 0);
    EXPECT_FALSE(Player().ItemIsFull());
    // A money payment made from the player does not count as goods leaving it.
    Get<GameParamFactory>().GetParam<GameSystem>(GameParamType::Hard)->SetValue(5, true);
    Items().MoveMoneyFromPlayer(shelf, GameParamType::Hard, 2, true);
    Seconds(1.0f);
    // Had the payment been counted as goods leaving, the count would have dropped below zero.
    EXPECT_EQ(Player().ItemCount(), 0);

    Stock(GameParamType::Coffee, 1);
    Take(GameParamType::Coffee);
    // One coffee fills the capacity of 1 although the player also holds money, and the dump below
    // lists the coffee alone.
    EXPECT_TRUE(Player().ItemIsFull());
    EXPECT_EQ(Player().Dump()["items"], (nlohmann::json{{"Coffee", 1}}));
}

TEST_F(PlayerItems, UpgradesReachTheCollectRangeCapacityAndHealth) {
    Player().ChangeParamValue(GameParamType::CollectRange, 3.5f);
    Player().ChangeParamValue(GameParamType::ItemCapacity, 9.0f);
    Player().ChangeParamValue(GameParamType::Health, 150.0f);
    Player().ChangeParamValue(GameParamType::Eggs, 1.0f);  // not one of the player's: nothing
    EXPECT_FLOAT_EQ(Player().CollectCollider()->Radius(), 3.5f);
    EXPECT_FLOAT_EQ(Player().Capacity(), 9.0f);
    // The upgrade raises the current health along with the maximum, without a respawn.
    EXPECT_EQ(Player().Health(), 150);
    // The call for a parameter the player lacks must not create one.
    EXPECT_EQ(Get<GameParamFactory>().GetParam(&Player(), GameParamType::Eggs), nullptr);
}

}  // namespace units_test
