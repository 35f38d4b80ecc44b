// The visitor service on the first level's dining corner: visitors sent by its spawner, fed
// in their seats, their coins on the table's pile and the player's collection of them, and an
// assistant whose order goes away before it arrives.
#include <gtest/gtest.h>

#include <functional>

#include "engine/nav/NavAgent.h"
#include "game/core/UpgradePlayerSystem.h"

#include "PointsTestSupport.h"
#include "game/core/GameSystem.h"
#include "game/defence/AIFactory.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/BuyPointView.h"
#include "game/points/CustomerSpawner.h"
#include "game/points/CustomerStayPoint.h"
#include "game/points/EatingPointView.h"
#include "game/points/ItemSourcePoint.h"
#include "game/points/PointsFactory.h"
#include "game/units/AIAssistant.h"
#include "game/units/AICustomer.h"
#include "game/units/PlayerView.h"

using namespace points_test;
using namespace game;

namespace {

struct Corner : ::testing::Test {
    GameScene g;
    EatingPointView* table = nullptr;
    CustomerSpawner* spawner = nullptr;
    ItemSourcePoint* source = nullptr;

    Corner() {
        auto& points = g.Get<PointsFactory>();
        table = dynamic_cast<EatingPointView*>(points.GetPointViewTypeOf(PointType::EatingPoint));
        spawner = dynamic_cast<CustomerSpawner*>(points.GetPointViewTypeOf(PointType::CustomerSpawnPoint));
        source = dynamic_cast<ItemSourcePoint*>(points.GetPointViewTypeOf(PointType::ItemSourcePoint));
        // The corner's buy spot is paid: the table and its seats show and are free.
        for (BasePointView* p : points.GetPointsViewTypeOf(PointType::BuyPoint))
            if (p->Owner()->Name() == "DiningCorner") p->CompleteBuy(true);
        g.Frames(6);  // the source fills its pile
    }
    void Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) g.Frames(1);
    }
    AICustomer* SendVisitor() {
        AICustomer* c = g.Get<AIFactory>().SpawnCustomer();
        c->SetTruckCustomerPoint(spawner);
        spawner->MoveToFreePoint(c);
        return c;
    }
    CustomerStayPoint* SeatOf(const AICustomer* c) {
        for (CustomerStayPoint* s : table->CustomerStayPoints())
            if (s->CurrentCustomer() == c) return s;
        return nullptr;
    }
    int Coins() { return g.Get<CollectableItemsFactory>().GetItemCountFromStorage(table->Storage(), GameParamType::Soft); }
    float Soft() { return g.Get<GameSystem>().Currency(GameParamType::Soft); }
};

TEST_F(Corner, EachVisitorSitsWantsEatsOnceLeavesItsCoinsAndGoes) {
    ASSERT_TRUE(table && spawner && source);
    int meals = 0;
    for (int life = 0; life < 5; ++life) {
        SCOPED_TRACE(life);
        AICustomer* c = SendVisitor();
        // The same pooled object comes back each time.
        engine::ScopedSubscription sub = c->OnCustomerLiving.Subscribe([&](AICustomer*) { ++meals; });
        Until([&] { return c->GetCustomerState() == CustomerState::Seat; }, 10);
        ASSERT_EQ(c->GetCustomerState(), CustomerState::Seat);
        EXPECT_TRUE(c->BubbleShown());
        CustomerStayPoint* seat = SeatOf(c);
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(seat->Storage()->ParamType(), GameParamType::Box);
        Until([&] { return source->Stock() > 0; }, 10);
        seat->TryPlaceItemFrom(source->Storage());
        Until([&] { return c->GetCustomerState() == CustomerState::Eat; }, 2);
        ASSERT_EQ(c->GetCustomerState(), CustomerState::Eat);
        EXPECT_FALSE(c->BubbleShown());
        g.Frames(60 * 3 - 30);
        EXPECT_EQ(c->GetCustomerState(), CustomerState::Eat) << "still eating at 2.5 s";
        Until([&] { return c->GetCustomerState() == CustomerState::GoToSpawn; }, 1);
        EXPECT_EQ(c->GetCustomerState(), CustomerState::GoToSpawn);
        EXPECT_TRUE(seat->IsFree());
        // The visitor walks back and goes back to the pool.
        Until([&] { return g.Get<AIFactory>().GetAllCustomers().empty(); }, 10);
        ASSERT_TRUE(g.Get<AIFactory>().GetAllCustomers().empty());
    }
    EXPECT_EQ(meals, 5);
    // Three coins a visitor (3 coins at income 1), all on the pile, which shows up to 20.
    EXPECT_EQ(Coins(), 15);
    EXPECT_EQ(table->CashList().size(), 15u);

    // More coins than the pile shows: the others vanish on landing, still recorded, and the
    // player standing in the money zone is paid once for every recorded coin.
    for (int i = 0; i < 3; ++i) {
        AICustomer* c = g.Get<AIFactory>().SpawnCustomer();
        c->CurrentEatingPoint = table;
        c->SpawnMoney(table->GetTransform().Position());
        g.Frames(30);
        g.Get<AIFactory>().RemoveCustomer(c);
    }
    g.Frames(60);
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(table->CashList().size(), 24u);
    const float before = Soft();
    const nlohmann::json zone = [&] {
        nlohmann::json e;
        table->DumpState(e);
        return e["money_zone"];
    }();
    g.Get<PlayerView>().SetPosition({(zone[0].get<float>() + zone[2].get<float>()) / 2, 0.5f,
                                     (zone[1].get<float>() + zone[3].get<float>()) / 2});
    Until([&] { return Coins() == 0 && !table->CollectCash(); }, 10);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(table->CashList().empty());
    EXPECT_FLOAT_EQ(Soft() - before, 24.0f);
}

TEST_F(Corner, ASeatFreedWhileItsAssistantIsOnTheWaySendsItToWait) {
    AICustomer* c = SendVisitor();
    Until([&] { return c->GetCustomerState() == CustomerState::Seat; }, 10);
    CustomerStayPoint* seat = SeatOf(c);
    ASSERT_NE(seat, nullptr);
    AIAssistant* a = g.Get<AIFactory>().SpawnAssistant();
    a->SetPosition({-6, 0, -10});
    a->HideInteractiveView();  // as one handed over by the player
    ASSERT_TRUE(a->CanServe());
    seat->OnSetIsFreeForAssistant();
    EXPECT_EQ(a->CurrentStayPoint(), static_cast<ICustomerSeat*>(seat));
    EXPECT_EQ(seat->CurrentAssistant(), a);
    Until([&] { return a->AIState() == AIAssistantState::MovingCase; }, 15);
    ASSERT_EQ(a->AIState(), AIAssistantState::MovingCase) << "it took the box at the source";
    // The visitor goes before the box comes (its meal ends as if it had been fed).
    c->FinishEat();
    EXPECT_TRUE(seat->IsFree());
    Until([&] { return a->AIState() == AIAssistantState::Move; }, 15);
    EXPECT_EQ(a->AIState(), AIAssistantState::Move);
    EXPECT_EQ(a->GetParamType(), GameParamType::None) << "the box it carried is gone";
    EXPECT_EQ(seat->CurrentAssistant(), nullptr);
    EXPECT_EQ(g.Get<CollectableItemsFactory>().GetItemCountFromStorage(seat->Storage(), GameParamType::Box), 0);
}

}  // namespace

namespace {

TEST_F(Corner, TheIncomeUpgradeSetsTheCoinsAndTheSpeedUpgradeReachesWalkingVisitors) {
    auto& upgrades = g.Get<UpgradePlayerSystem>();
    upgrades.UpgradeParam(GameParamType::Room2Income);
    upgrades.UpgradeParam(GameParamType::Room2Income);
    ASSERT_FLOAT_EQ(upgrades.GetParamValue(GameParamType::Room2Income, 0), 1.5f);
    AICustomer* c = g.Get<AIFactory>().SpawnCustomer();
    c->CurrentEatingPoint = table;
    c->SpawnMoney(table->GetTransform().Position());
    g.Frames(60);
    EXPECT_EQ(Coins(), 4) << "3 coins at income 1.5 is 4.5, truncated";

    AICustomer* walking = SendVisitor();
    ASSERT_EQ(walking->GetCustomerState(), CustomerState::Move);
    upgrades.UpgradeParam(GameParamType::CustomerSpeed);
    EXPECT_FLOAT_EQ(walking->Agent()->Speed(), upgrades.GetParamValue(GameParamType::CustomerSpeed, 0));
}

}  // namespace
