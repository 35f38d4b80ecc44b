// Transfers between holders: the primitive, its events, and the bulk transfers' counts and
// delays.
#include <algorithm>

#include "ItemsScene.h"
#include "game/core/InvokeSystem.h"

using namespace items_test;
using game::IStorage;

namespace {

// Landing time of every transfer that ends, by item.
struct Landings {
    // The handler captures this, so an instance must stay at one address while it is subscribed.
    // Since sub is declared after times, it is destroyed first, while the vector still exists.
    explicit Landings(CollectableItemsFactory& items) {
        sub = items.OnEndTransactionFromTo.Subscribe(
            [this](CollectableItem* i, IStorage*, IStorage*) { times.push_back({i, engine::Time::Now()}); });
    }
    // Kept in the order the end events fire, so an index here is the landing rank that the bulk
    // cases compare with the expected item.
    std::vector<std::pair<CollectableItem*, double>> times;
    engine::ScopedSubscription sub;
};

}  // namespace

using Transfers = ItemsScene;

// The checks before the first wait run in the same frame as the move, which shows that ownership
// passes in the call itself and not on landing.
TEST_F(Transfers, AnItemBelongsToItsNewHolderFromTheStartAndReportsBothEnds) {
    auto* line = Storage("Line", ItemStorageType::Tower, Vec3(3, 0, 0));
    auto* gun = Storage("Gun", ItemStorageType::Tower, Vec3(-3, 0, 0));
    CollectableItem* item = items->SpawnItem(line, GameParamType::Ammo);
    std::vector<std::string> log;
    // A wrong item, source or target is logged as "?", so a single comparison of the log covers
    // the arguments of the events as well as their order.
    auto start = items->OnStartTransactionFromTo.Subscribe([&](CollectableItem* i, IStorage* f, IStorage* t) {
        log.push_back(std::string("start ") + (f == line && t == gun && i == item ? "line->gun" : "?"));
    });
    auto end = items->OnEndTransactionFromTo.Subscribe([&](CollectableItem* i, IStorage* f, IStorage* t) {
        log.push_back(std::string("end ") + (f == line && t == gun && i == item ? "line->gun" : "?"));
    });
    auto gone = items->OnDespawnedItem.Subscribe([&](CollectableItem*) { log.push_back("despawned"); });

    items->MoveItem(ItemBehaviorType::MoveJump, item, gun, true, 0);
    // The plain count includes an item still in flight, while the NotMove count leaves it out
    // until it lands. Here that gives 1 and 0 for the same gun.
    EXPECT_EQ(items->GetItemCountFromStorage(gun, GameParamType::Ammo), 1);
    EXPECT_EQ(items->GetItemCountFromStorageNotMove(gun, GameParamType::Ammo), 0);
    EXPECT_EQ(item->GetTransform().Owner()->Parent(), gun->Owner());
    EXPECT_EQ(log, std::vector<std::string>{"start line->gun"});

    // A flying item cannot be sent elsewhere.
    items->MoveItem(ItemBehaviorType::MoveJump, item, line, false, 0);
    // The refused move shows in two ways: the item keeps the gun as its parent, and the log still
    // holds one entry because no second start event was raised.
    EXPECT_EQ(item->Parent(), gun);
    EXPECT_EQ(log.size(), 1u);

    Seconds(item->ItemConfig().JumpTime + 0.05f);
    // The despawn comes before the end event, so a listener to the end event receives an item that
    // has already been despawned. This happens because the move was made with true as its fourth
    // argument.
    EXPECT_EQ(log, (std::vector<std::string>{"start line->gun", "despawned", "end line->gun"}));
    EXPECT_EQ(items->GetItemCountFromStorage(gun, GameParamType::None), 0);
    EXPECT_EQ(Pool().ActiveCount(), 0u);
}

TEST_F(Transfers, BulkTransfersTakeTheTopFirstAndSpaceTheirItems) {
    // Landing time of item i = JumpTime + first + i * 0.02 s.
    struct Case {
        const char* name;
        // moved is the smaller of stock and count, except that a count of 0 towards the player
        // means the whole stock.
        int stock, count, moved;
        float first;
    };
    // In the first case items 4, 3 and 2 of the stock land at JumpTime plus 0.02, 0.04 and 0.06 s.
    // Towards the player the first item has no extra delay, so five items get 0 to 0.08 s.
    const Case cases[] = {
        {"from-to", 5, 3, 3, 0.02f},          {"from-to, count beyond stock", 2, 9, 2, 0.02f},
        {"to player, count 0: all", 5, 0, 5, 0.0f}, {"to player, count beyond stock", 3, 7, 3, 0.0f},
        {"to player, count 2", 5, 2, 2, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left with the holders. Without it the player would still
        // carry the five items of the third case when the fourth expects exactly 3.
        items->OnDestroyLevel();
        auto* source = Storage("Source", ItemStorageType::Tower, Vec3(4, 0, 0));
        auto* target = Storage("Target", ItemStorageType::Tower, Vec3(-4, 0, 0));
        auto stock = Fill(source, GameParamType::Ammo, c.stock);
        // Heights rise with the index, which makes the last element the top one. The expected item
        // at rank i is therefore stock[c.stock - 1 - i].
        for (int k = 0; k < c.stock; ++k) stock[k]->SetLocalPosition(Vec3(0, 0.3f * k, 0));
        // The first delay also selects the kind of transfer, so a new from-to case must keep a
        // value other than zero here.
        const bool toPlayer = c.first == 0.0f;
        player->capacity = 1;  // tested once, before the burst
        Landings landings(*items);
        const double t0 = engine::Time::Now();
        if (toPlayer)
            items->MoveItemsToPlayerFromPoint(source, GameParamType::Ammo, c.count);
        else
            items->MoveItemsFromTo(source, target, GameParamType::Ammo, c.count, false);
        Seconds(1.0f);
        // Has to stop the test on a mismatch, because the loop below indexes times up to moved.
        ASSERT_EQ(landings.times.size(), static_cast<std::size_t>(c.moved));
        const float jump = stock[0]->ItemConfig().JumpTime;
        for (int i = 0; i < c.moved; ++i) {
            EXPECT_EQ(landings.times[i].first, stock[c.stock - 1 - i]) << "top first";
            // A landing is only noticed on a simulation step, so it may be off by up to one fixed
            // step; the extra 1e-4 absorbs rounding.
            EXPECT_NEAR(landings.times[i].second - t0, jump + c.first + 0.02f * i, engine::Time::FixedStep + 1e-4)
                << "item " << i;
        }
        EXPECT_EQ(items->GetItemCountFromStorage(toPlayer ? static_cast<IStorage*>(player.get()) : target,
                                                 GameParamType::Ammo),
                  c.moved);
    }
}

TEST_F(Transfers, AFlyingItemCountsTowardsABulkTransferAndAFullPlayerGetsNothing) {
    auto* a = Storage("A", ItemStorageType::Tower);
    auto* b = Storage("B", ItemStorageType::Tower, Vec3(4, 0, 0));
    auto* c = Storage("C", ItemStorageType::Tower, Vec3(-4, 0, 0));
    Fill(a, GameParamType::Ammo, 2);
    CollectableItem* flying = items->SpawnItem(b, GameParamType::Ammo);
    flying->SetPosition(Vec3(0, 5, 0));  // the highest of A once it belongs to it
    items->MoveItem(ItemBehaviorType::MoveJump, flying, a, false, 0);
    // The two highest items of A are the flying one at y = 5 and one at rest. The flying one takes
    // up a place in the count but cannot be sent on, so C receives 1 instead of 2.
    items->MoveItemsFromTo(a, c, GameParamType::Ammo, 2, false);
    EXPECT_EQ(items->GetItemCountFromStorage(c, GameParamType::Ammo), 1);
    EXPECT_EQ(flying->Parent(), a);

    player->capacity = 0;
    // A count of 0 asks for everything, yet with a capacity of 0 the player is full from the start
    // and no item sets off.
    items->MoveItemsToPlayerFromPoint(a, GameParamType::Ammo, 0);
    EXPECT_EQ(items->GetItemCountFromPlayer(GameParamType::None), 0);
}

TEST_F(Transfers, MoneyPaymentsPayWhatThePlayerHasWithOneFlyingItem) {
    struct Case {
        float money, asked, paid;
        int flights;
    };
    // The payment is the smaller of money and price, cut to whole units and never negative: 7.6
    // pays 7 and keeps 0.6, while -5 pays nothing and stays -5.
    const Case cases[] = {{3, 10, 3, 1}, {50, 10, 10, 1}, {0, 10, 0, 0}, {-5, 10, 0, 0}, {7.6f, 10, 7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        auto* spot = Storage("BuySpot", ItemStorageType::Tower, Vec3(2, 0, 2));
        SetMoney(c.money);
        Landings landings(*items);
        items->MoveMoneyFromPlayer(spot, GameParamType::Soft, c.asked, true);
        // Checked before any time passes: the currency drops when the payment starts, and the
        // flying item only shows it. One item stands for the whole sum, be it 3 or 10.
        EXPECT_FLOAT_EQ(Game().Currency(GameParamType::Soft), c.money - c.paid);
        EXPECT_EQ(items->GetItemCountFromStorage(spot, GameParamType::Soft), c.flights);
        Seconds(1.0f);
        EXPECT_EQ(landings.times.size(), static_cast<std::size_t>(c.flights));
        EXPECT_EQ(items->GetItemCountFromStorage(spot, GameParamType::Soft), 0) << "removed on arrival";
    }
    EXPECT_EQ(player->particles, 0) << "the money left the player";
    EXPECT_EQ(Pool().ActiveCount(), 0u);
}

TEST_F(Transfers, TakingFromInsideThePlayersStackClosesTheGap) {
    auto* spot = Storage("Spot", ItemStorageType::Tower, Vec3(3, 0, 0));
    auto* source = Storage("Source", ItemStorageType::None, Vec3(-3, 0, 0));
    const GameParamType kinds[] = {GameParamType::Ammo, GameParamType::Box, GameParamType::Ammo, GameParamType::Coffee};
    for (GameParamType k : kinds) {
        CollectableItem* i = items->SpawnItem(source, k);
        items->MoveItem(ItemBehaviorType::MoveJump, i, player.get(), false, 0);
    }
    Seconds(1.0f);
    // A copy taken while all four are carried, in the order Ammo, Box, Ammo, Coffee. The indices
    // below stay valid after items leave the player.
    auto carried = items->GetParentItems(player.get());
    ASSERT_EQ(carried.size(), 4u);

    items->MoveItemsFromPlayerToPoint(spot, GameParamType::Box, 1, false, false);
    EXPECT_EQ(carried[1]->Parent(), spot);
    // The rest in registry order, one item height apart, at once.
    const float expected[] = {0.0f, carried[2]->YScale() * 1, carried[3]->YScale() * 2};
    const CollectableItem* rest[] = {carried[0], carried[2], carried[3]};
    for (int k = 0; k < 3; ++k) {
        // The current and the future position must agree, otherwise an item could look right now
        // and still be headed for its old slot.
        EXPECT_NEAR(rest[k]->GetTransform().LocalPosition().y, expected[k], 1e-4f) << k;
        EXPECT_NEAR(rest[k]->FuturePosition().y, expected[k], 1e-4f) << k;
    }

    // Taking the top one leaves the others where they are.
    items->MoveItemsFromPlayerToPoint(spot, GameParamType::Coffee, 1, false, false);
    EXPECT_NEAR(carried[2]->GetTransform().LocalPosition().y, expected[1], 1e-4f);
    // Nothing of that kind, nothing created: nothing happens.
    items->MoveItemsFromPlayerToPoint(spot, GameParamType::Wheel, 1, false, false);
    EXPECT_EQ(items->GetItemCountFromPlayer(GameParamType::None), 2);
}

TEST_F(Transfers, DeferredTransfersWaitForTheCollectDelay) {
    auto* source = Storage("Source", ItemStorageType::Tower);
    auto* spot = Storage("Spot", ItemStorageType::Tower, Vec3(3, 0, 0));
    Fill(source, GameParamType::Ammo, 2);
    SetMoney(20);
    items->LateMoveItemsToPlayerFromPoint(source, GameParamType::Ammo, 0);
    items->LateMoveMoneyFromPlayer(spot, GameParamType::Soft, 5, true);
    EXPECT_EQ(items->GetItemCountFromPlayer(GameParamType::Ammo), 0);
    EXPECT_FLOAT_EQ(Game().Currency(GameParamType::Soft), 20);
    // At most one deferred call fires per frame; the shipped delay is 0.1 s.
    Seconds(0.2f);
    EXPECT_EQ(items->GetItemCountFromPlayer(GameParamType::Ammo), 2);
    EXPECT_FLOAT_EQ(Game().Currency(GameParamType::Soft), 15);

    // A holder gone before its turn gets nothing.
    Seconds(0.5f);  // landed on the player
    // Both items must have landed before this call. A flying item cannot be sent on, so the count
    // would stay at 2 even with a living holder and the check would prove nothing.
    items->LateMoveItemsFromPlayer(spot, GameParamType::Ammo, 1, false);
    runtime.GetScene().DestroyImmediate(spot->Owner());
    Seconds(0.2f);
    EXPECT_EQ(items->GetItemCountFromPlayer(GameParamType::Ammo), 2);
    auto* table = Storage("Table", ItemStorageType::Tower, Vec3(-3, 0, 0));
    // The same request with a living holder does take an item, which shows that the count above
    // stayed at 2 because of the destroyed spot.
    items->LateMoveItemsFromPlayer(table, GameParamType::Ammo, 1, false);
    Seconds(0.2f);
    EXPECT_EQ(items->GetItemCountFromPlayer(GameParamType::Ammo), 1);
}
