// The buy spot of the first level and the ammunition line it sells.
#include <gtest/gtest.h>

#include <vector>

#include "StationsTestSupport.h"
#include "engine/routine/RoutineRunner.h"
#include "game/core/GameFlags.h"
#include "game/points/BuyPointView.h"
#include "game/points/ConveyorView.h"
#include "game/points/InteractiveView.h"
#include "game/save/PointData.h"

using namespace points_test;

namespace {

struct Payment {
    double at;    // real time of the step
    float amount;
};

// Every step the drain takes while the player stands on the spot, for `seconds`.
std::vector<Payment> Watch(StationsScene& g, float seconds) {
    std::vector<Payment> out;
    const auto& runner = g.Get<engine::RoutineRunner>();
    float before = g.Soft();
    for (int i = 0, n = static_cast<int>(seconds * 60.0f); i < n; ++i) {
        g.Frames(1);
        if (g.Soft() < before) out.push_back({runner.UnscaledNow(), before - g.Soft()});
        before = g.Soft();
    }
    return out;
}

}  // namespace

TEST(BuyPointView, DrainTakesPercentStepsAtAQuickeningPace) {
    struct Case {
        float price, useAfter, paid, money;
        std::vector<float> steps;  // the first steps, in order
    };
    const std::vector<Case> cases = {
        // Above the threshold: 10 % of 1000, the last step what remains.
        {1000, 100, 30, 5000, {100, 100, 100, 100, 100, 100, 100, 100, 100, 70}},
        // At or below it: one at a time.
        {50, 100, 0, 5000, {1, 1, 1, 1, 1, 1}},
        // A player who cannot afford a step pays one per step until the money is gone.
        {1000, 100, 0, 7, {1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "price " << c.price << ", money " << c.money);
        StationsScene g;
        g.Balance().CollectDelay = 0.5f;
        g.Balance().DecreaseCollectDelayK = 0.8f;
        g.Balance().MinCollectDelay = 0.1f;
        g.Balance().UseSpendMoneyValueAfter = c.useAfter;
        auto* spot = g.Station<BuyPointView>(PointType::BuyPoint);
        ASSERT_NE(spot, nullptr);
        spot->Prices.at(0).Target = c.price;
        spot->Prices.at(0).Current = c.paid;
        g.SetSoft(c.money);

        g.StepOn(*spot);
        const double entered = g.Get<engine::RoutineRunner>().UnscaledNow();
        const std::vector<Payment> paid = Watch(g, 3.0f);
        ASSERT_GE(paid.size(), c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i) EXPECT_FLOAT_EQ(paid[i].amount, c.steps[i]) << "step " << i;
        if (c.money < c.steps.size() + 1) {
            EXPECT_EQ(paid.size(), c.steps.size());  // then the drain ends for good
            g.SetSoft(500);
            EXPECT_TRUE(Watch(g, 1.0f).empty());
        }

        // Waits of 0.4, 0.32, 0.256 ... never below 0.1; a step lands on the first frame
        // after its wait (and the first wait starts on the frame after the entry).
        const std::vector<double> waits = {0.4, 0.32, 0.256, 0.2048, 0.16384, 0.131072, 0.1048576, 0.1, 0.1, 0.1};
        double last = entered;
        for (std::size_t i = 0; i < std::min(paid.size(), waits.size()); ++i) {
            const double gap = paid[i].at - last;
            EXPECT_GE(gap, waits[i] - 1e-4) << "wait " << i;
            EXPECT_LE(gap, waits[i] + 2.0 / 60.0 + 1e-4) << "wait " << i;
            last = paid[i].at;
        }
    }
}

TEST(BuyPointView, HalfPaidSpotRestoredFromItsRecordFinishesAndSwitchesTheLineOn) {
    StationsScene g;
    auto* spot = g.Station<BuyPointView>(PointType::BuyPoint);
    auto* line = g.Station<ConveyorView>(PointType::Conveyor);
    ASSERT_NE(spot, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(spot->BuyElements(), std::vector<IBuyElement*>{line});
    // Unbought: the line is blocked and hidden.
    EXPECT_FALSE(line->Owner()->ActiveSelf());
    EXPECT_FALSE(line->IsBought());

    PointData record;
    record.Region = spot->Region();
    record.Id = spot->ID();
    record.Type = PointType::BuyPoint;
    record.RemainingMoney = 20;
    spot->LoadSave(record);
    EXPECT_EQ(spot->GetRemainingMoney(), 20);
    EXPECT_FALSE(spot->IsBought());

    g.SetSoft(100);
    g.StepOn(*spot);
    g.Seconds(3);
    EXPECT_FLOAT_EQ(g.Soft(), 70);  // 50 asked, 20 paid before
    EXPECT_TRUE(spot->IsBought());
    // The line is no weapon: the guide's flag of a bought weapon stays unset.
    EXPECT_FALSE(g.project.Flags().Has(GameFlag::BuyNewWeapon));
    EXPECT_TRUE(line->IsBought());
    EXPECT_TRUE(line->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(spot->Owner()->Find("Body")->ActiveSelf());
    g.Seconds(1);
    EXPECT_FLOAT_EQ(g.Soft(), 70);  // nothing more once bought

    // A reload of a bought spot restores the line without a purchase.
    PointData bought = record;
    bought.IsBought = true;
    bought.Level = 1;
    bought.RemainingMoney = 0;
    StationsScene again;
    auto* spot2 = again.Station<BuyPointView>(PointType::BuyPoint);
    auto* line2 = again.Station<ConveyorView>(PointType::Conveyor);
    spot2->LoadSave(bought);
    EXPECT_TRUE(line2->IsBought());
    EXPECT_TRUE(line2->Owner()->ActiveSelf());
    EXPECT_FALSE(again.project.Flags().Has(GameFlag::BuyNewWeapon));
}

TEST(BuyPointView, RestartedLevelTakesUpTheBlockedLineAgain) {
    StationsScene g;
    auto& points = g.Get<PointsFactory>();
    const std::size_t before = points.GetPoints().size();
    g.Get<LevelSystem>().RestartLevel();
    ASSERT_EQ(points.GetPoints().size(), before);
    auto* line = g.Station<ConveyorView>(PointType::Conveyor);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->Owner()->ActiveSelf());  // blocked again by its unbought spot
    line->Buy();
    g.Seconds(2);
    EXPECT_GE(line->StockCount(), 1);
}
