// The full label over the player's stack, driven by real item transfers.
#include <gtest/gtest.h>

#include "game/items/ItemsScene.h"
#include "game/ui/MaxText.h"

using namespace items_test;
using game::MaxText;

namespace {

class FullLabel : public ItemsScene {
protected:
    MaxText& Label() { return *installer.Container().Resolve<MaxText>(); }
    // Loads the player from a station store, up to its capacity.
    void LoadPlayer(int n) {
        source = source ? source : Storage("Source", ItemStorageType::Tower, Vec3(3, 0, 0));
        Fill(source, GameParamType::Ammo, n);
        items->MoveItemsToPlayerFromPoint(source, GameParamType::Ammo, n);
    }
    PointStorageView* source = nullptr;
};

}  // namespace

TEST_F(FullLabel, ShowsOverTheTopItemOnceThePlayerIsFullAndItHasLanded) {
    player->capacity = 2;
    std::vector<bool> shownAtLanding;
    engine::ScopedSubscription watch = items->OnEndTransactionFromTo.Subscribe(
        [&](CollectableItem*, game::IStorage*, game::IStorage*) { shownAtLanding.push_back(Label().IsShown()); });
    LoadPlayer(2);
    Seconds(1.0f);
    // At the first landing the player is full, but its top item is the one still flying.
    EXPECT_EQ(shownAtLanding, (std::vector<bool>{false, true}));
    ASSERT_TRUE(Label().IsShown());
    CollectableItem* top = Label().LastItem();
    ASSERT_NE(top, nullptr);
    for (CollectableItem* i : items->GetParentItems(player.get()))
        EXPECT_LE(i->GetTransform().Position().y, top->GetTransform().Position().y);

    player->SetPosition(Vec3(-4, 0, 2));  // the label rides along
    Frames(1);
    const Vec3 above = top->GetTransform().Position() + Vec3(0, MaxText::ItemOffset, 0);
    EXPECT_NEAR(glm::distance(Label().GetTransform().Position(), above), 0.0f, 1e-4f);
}

TEST_F(FullLabel, MoneyLeavingKeepsItGoodsLeavingHidesIt) {
    player->capacity = 2;
    SetMoney(100);
    LoadPlayer(2);
    Seconds(1.0f);
    ASSERT_TRUE(Label().IsShown());

    items->MoveMoneyFromPlayer(source, GameParamType::Soft, 5, true);
    Frames(1);
    EXPECT_TRUE(Label().IsShown());

    items->MoveItemsFromPlayerToPoint(source, GameParamType::Ammo, 1, false, false);
    EXPECT_FALSE(Label().IsShown());  // at the start of the flight
    Seconds(1.0f);
    EXPECT_FALSE(Label().IsShown());  // one free place now
}
