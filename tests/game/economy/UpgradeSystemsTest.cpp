// The player's and the trucks' upgrade levels against small balance tables: what each level
// answers, where a table stops, and the kinds that can never be raised.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "game/core/AppEventProvider.h"
#include "game/core/UpgradePlayerSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/IPlayerParams.h"
#include "game/trucks/UpgradeTruckSystem.h"

using namespace game;
using G = GameParamType;

namespace {

// Keeps each pushed value in call order, so a test can check the latest one and also prove that a
// refused upgrade pushed nothing.
struct PlayerStandIn : IPlayerParams {
    std::vector<std::pair<G, float>> changes;
    void ChangeParamValue(G type, float value) override { changes.emplace_back(type, value); }
};

// Each level reads {level, price, value}, and the price is the cost of leaving that level: with
// {1, 40, 6}, {2, 120, 8} a player at level 1 has 6 and pays 40 to reach 8.
UpgradeParamConfig Table(G type, std::vector<ParamValueConfig> levels) { return {type, std::move(levels)}; }

// Nothing is loaded until a test calls Start with its own tables. The order of the members
// matters: counter subscribes to events and writes to raised, so both must be declared before it,
// and they outlive it on destruction.
struct PlayerUpgrades : ::testing::Test {
    GameBalanceConfigs balance;
    PlayerStandIn player;
    AppEventProvider events;
    UpgradePlayerSystem system;
    int raised = 0;
    // The event's first argument is ignored, so one purchase reported to two receivers counts as
    // two.
    engine::ScopedSubscription counter = events.OnTriggered.Subscribe([this](AppEventType, GameEvents e) {
        if (e == GameEvents::BuyUpgrade) ++raised;
    });

    void Start(std::vector<UpgradeParamConfig> tables) {
        // The tables must be in the authored balance before SetDefaultBalance runs, and the system
        // needs its collaborators from Construct before Init builds the list from them.
        balance.AuthoredBalance().UpgradePlayerParamConfig = std::move(tables);
        balance.SetDefaultBalance();
        system.Construct(&balance, &player, nullptr, &events);
        system.Init();
    }
};

TEST_F(PlayerUpgrades, ThreeLevelsRiseTwiceThenStayCapped) {
    Start({Table(G::ItemCapacity, {{1, 40, 6}, {2, 120, 8}, {3, 0, 10}})});
    const G t = G::ItemCapacity;
    EXPECT_EQ(system.GetLevel(t), 1);
    EXPECT_TRUE(system.CanUpgrade(t));
    EXPECT_FALSE(system.IsCap(t));
    EXPECT_EQ(system.GetPrice(t), 40);
    // The second argument is an offset from the current level, not a level number: at level 1, 0
    // answers the value 6 and 1 answers the next value, 8.
    EXPECT_EQ(system.GetParamValue(t, 0), 6);
    EXPECT_EQ(system.GetParamValue(t, 1), 8);

    system.UpgradeParam(t);
    EXPECT_EQ(player.changes.back(), std::make_pair(t, 8.0f));  // at once, not at the next load
    EXPECT_EQ(system.GetPrice(t), 120);
    system.UpgradeParam(t);
    EXPECT_EQ(system.GetLevel(t), 3);
    EXPECT_FALSE(system.CanUpgrade(t));
    EXPECT_TRUE(system.IsCap(t));
    EXPECT_EQ(raised, 4);  // analytics and tutorial, twice

    // Taken before the third call, so that a push made by an upgrade past the cap would show as a
    // larger count.
    const std::size_t changes = player.changes.size();
    system.UpgradeParam(t);
    EXPECT_EQ(system.GetLevel(t), 3);
    EXPECT_EQ(player.changes.size(), changes);
    EXPECT_EQ(raised, 4);
}

TEST_F(PlayerUpgrades, ATableSkippingALevelStopsBeforeTheGap) {
    // Level 3 is missing. From level 2 the next step is looked up as exactly level 3, so the entry
    // for level 4 is never reached and 2 becomes the cap.
    Start({Table(G::PlayerSpeed, {{1, 10, 5}, {2, 20, 6}, {4, 0, 8}})});
    system.UpgradeParam(G::PlayerSpeed);
    EXPECT_EQ(system.GetLevel(G::PlayerSpeed), 2);
    EXPECT_TRUE(system.IsCap(G::PlayerSpeed));
    system.UpgradeParam(G::PlayerSpeed);
    EXPECT_EQ(system.GetLevel(G::PlayerSpeed), 2);
    // The value for the missing level 3 is 0, not the 8 of level 4.
    EXPECT_EQ(system.GetParamValue(G::PlayerSpeed, 1), 0);
}

TEST_F(PlayerUpgrades, TypesOutsideTheTenOrTheListDoNothing) {
    // Damage has a table, so it enters the list, but it is not a player upgrade.
    Start({Table(G::Damage, {{1, 10, 5}, {2, 20, 6}}), Table(G::Health, {{1, 40, 100}, {2, 0, 150}})});
    ASSERT_EQ(system.UpgradableParams().size(), 2u);
    EXPECT_FALSE(system.CanUpgrade(G::Damage));
    // A kind that cannot be raised is not reported as capped either, so a false CanUpgrade does
    // not imply a true IsCap.
    EXPECT_FALSE(system.IsCap(G::Damage));
    // In the ten but not in the list: no level, no price, nothing raised.
    EXPECT_EQ(system.GetLevel(G::PlayerSpeed), 0);
    EXPECT_EQ(system.GetPrice(G::PlayerSpeed), 0);
    EXPECT_FALSE(system.CanUpgrade(G::PlayerSpeed));
    system.UpgradeParam(G::PlayerSpeed);
    EXPECT_TRUE(player.changes.empty());
    EXPECT_EQ(raised, 0);
}

TEST_F(PlayerUpgrades, ATableWithoutLevelOneEndsTheListWithAnError) {
    // The capture has to exist before Start, because the error is logged while the list is being
    // built.
    engine::LogCapture log;
    // Building stops at PlayerSpeed, whose table begins at level 2. Health, listed before it,
    // stays; ItemCapacity, listed after it, is lost although its own table is valid, and so
    // answers level 0.
    Start({Table(G::Health, {{1, 40, 100}}), Table(G::PlayerSpeed, {{2, 10, 5}}), Table(G::ItemCapacity, {{1, 40, 6}})});
    ASSERT_EQ(system.UpgradableParams().size(), 1u);
    EXPECT_TRUE(log.Contains("Can`t find ParamValueConfig 1 level for type PlayerSpeed")) << log.Text();
    EXPECT_EQ(system.GetLevel(G::ItemCapacity), 0);
}

TEST_F(PlayerUpgrades, ASavedListTakesEffectAndEveryLoadAppliesItAgain) {
    Start({Table(G::ItemCapacity, {{1, 40, 6}, {2, 120, 8}}), Table(G::Health, {{1, 40, 100}, {2, 0, 150}})});
    // A saved entry carries the whole level record, and its value is pushed during the load: 8 for
    // capacity, then 100 for health.
    system.LoadSave({{G::ItemCapacity, {2, 120, 8}}, {G::Health, {1, 40, 100}}});
    EXPECT_EQ(player.changes, (std::vector<std::pair<G, float>>{{G::ItemCapacity, 8}, {G::Health, 100}}));
    EXPECT_EQ(system.GetLevel(G::ItemCapacity), 2);
    player.changes.clear();
    // Both values go out again although neither has changed since the load.
    system.ChangeAllParamValue();
    EXPECT_EQ(player.changes.size(), 2u);
}

// Trucks count from level 0, which means not bought yet, so the price at level 0 is the purchase
// price. This system is given only the balance, with no player to push values to.
struct TruckUpgrades : ::testing::Test {
    GameBalanceConfigs balance;
    UpgradeTruckSystem system;

    void SetUp() override {
        BalanceConfig& b = balance.AuthoredBalance();
        b.UpgradeTruckParamConfig = {Table(G::GreenTruck, {{0, 200, 0}, {1, 400, 1}, {2, 800, 2}, {3, 0, 3}}),
                                     Table(G::ItemCapacity, {{0, 10, 0}, {1, 20, 1}})};
        // The values a truck answers come from here and not from the third column of its upgrade
        // table: at level 1 the answer is 20, where that column holds 1.
        b.TruckConfigs = {{G::GreenTruck, {{0, 0}, {1, 20}, {2, 35}, {3, 50}}}};
        balance.SetDefaultBalance();
        system.Construct(&balance);
        system.Init();
    }
};

TEST_F(TruckUpgrades, ANewTruckIsNotBoughtAndCapsAfterThreePurchases) {
    const G t = G::GreenTruck;
    EXPECT_EQ(system.GetLevel(t), 0);
    EXPECT_FALSE(system.IsUnlock(t));
    EXPECT_EQ(system.GetPrice(t), 200);
    EXPECT_EQ(system.GetParamValue(t, 0), 0);
    EXPECT_EQ(system.GetParamValue(t, 1), 20);
    // Three raises take the truck 0, 1, 2, 3; the index in the message tells which step was
    // refused.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(system.CanUpgrade(t)) << i;
        system.UpgradeParam(t);
    }
    EXPECT_TRUE(system.IsUnlock(t));
    EXPECT_EQ(system.GetParamValue(t, 0), 50);
    EXPECT_TRUE(system.IsCap(t));
    EXPECT_FALSE(system.CanUpgrade(t));
    system.UpgradeParam(t);
    EXPECT_EQ(system.GetLevel(t), 3);
}

TEST_F(TruckUpgrades, AKindOutsideTheTrucksIsNeverUpgradableNorCapped) {
    ASSERT_EQ(system.UpgradableParams().size(), 2u);
    // ItemCapacity has a level 1 to go to and is in the list, yet its kind alone rules it out
    // here.
    EXPECT_FALSE(system.CanUpgrade(G::ItemCapacity));
    EXPECT_FALSE(system.IsCap(G::ItemCapacity));
    EXPECT_FALSE(system.IsCap(G::OrangeTruck));  // a truck kind missing from the list
    EXPECT_EQ(system.GetPrice(G::OrangeTruck), 0);
}

}  // namespace
