// A station's prices, payments, texts, dependencies and saved state.
#include <gtest/gtest.h>

#include "game/save/PointData.h"
#include "PointsTestSupport.h"

using namespace points_test;
using G = GameParamType;

TEST(BasePointView, PaymentsCompleteALevelAndKeepTheOverpayment) {
    GameScene g;
    // Each price is given as level, currency and amount: 100 Soft completes level 0 and 30 Soft
    // completes level 1.
    TestPoint& p = AddPoint(g, nullptr, "Gun").Kind(PointType::Weapon).Local(Priced({{0, G::Soft, 100}, {1, G::Soft, 30}}));
    p.SetConfig(nullptr);
    p.SetId(4);
    int bought = 0;
    auto sub = p.OnBought.Subscribe([&](BasePointView* who) { bought += who == &p; });
    // Drops whatever the setup reported, so that the single entry expected below can only come
    // from the purchase.
    g.analytics.clear();

    EXPECT_FALSE(p.Buy(G::Hard, 500));  // not asked for: nothing changes
    EXPECT_FALSE(p.Buy(G::Soft, 60));
    EXPECT_EQ(p.Level(), 0);
    // GetRemainingMoney returns what has been paid towards the current level, here 60, while the
    // price text shows what is still owed, 100 - 60 = 40.
    EXPECT_EQ(p.GetRemainingMoney(), 60);
    EXPECT_EQ(p.GetPriceText(0), "<br>40");
    EXPECT_FALSE(p.IsBought());

    // The second 60 brings the payment to 120 for a price of 100. The extra 20 stays on this price
    // and is not carried over to the next level.
    EXPECT_TRUE(p.Buy(G::Soft, 60));
    EXPECT_EQ(p.Prices[0].Current, 120.0f);
    EXPECT_TRUE(p.Prices[0].IsCompleted);
    EXPECT_EQ(p.Level(), 1);
    EXPECT_TRUE(p.IsBought());
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(p.GetRemainingMoney(), 0);  // what the save records: the new level's payment
    // Progress is everything paid over the sum of all prices: 120 / (100 + 30). The overpayment
    // counts, and level 1 is still open, so the price is not reached.
    EXPECT_FLOAT_EQ(p.GetProgressValue(), 120.0f / 130.0f);
    EXPECT_FALSE(p.PriceReached());
    ASSERT_EQ(g.analytics.size(), 1u);
    EXPECT_EQ(g.analytics[0].first, GameEvents::BuyPoint);
    EXPECT_EQ(g.analytics[0].second, EventArgs{4});
}

TEST(BasePointView, PriceTexts) {
    GameScene g;
    TestPoint& one = AddPoint(g, nullptr, "One").Local(Priced({{0, G::Soft, 150}}));
    // Level 1 is left out on purpose: the list goes from level 0 straight to level 2.
    TestPoint& many = AddPoint(g, nullptr, "Many").Local(Priced({{0, G::Soft, 12.5f}, {0, G::Ammo, 3}, {2, G::Hard, 7}}));
    one.SetConfig(nullptr);
    many.SetConfig(nullptr);
    many.Buy(G::Ammo, 3);  // a paid price drops out of the texts

    // The texts are built when this array is initialised, so the Ammo payment above has to come
    // first.
    struct Case {
        std::string got, want;
    } cases[] = {
        {one.GetPriceText(0), "<br>150"},
        {one.GetPriceText(1), "MAX"},  // no level-1 prices
        {one.GetPriceText(), "150<br><sprite name=Soft>"},
        {one.GetPriceText(0, false), ""},
        {one.GetPriceText(0, true), "150<br><sprite name=Soft>"},
        {one.GetPriceText(1, true), "MAX"},
        {many.GetPriceText(0), "<br>12.5"},
        {many.GetPriceText(), "12.5<br><sprite name=Soft>7<br><sprite name=Hard>"},
        {many.GetPriceText(2), "MAX"},  // one price at level 2 is fewer than 2
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);

    // A level without prices of its own is the cap. With a single price at level 0, level 1
    // already is one.
    EXPECT_FALSE(one.IsCap(0));
    EXPECT_TRUE(one.IsCap(1));
    EXPECT_EQ(one.GetProgressValue(0), 0.0f);
    EXPECT_EQ(one.GetProgressValue(1), 1.0f);  // past the list
}

TEST(BasePointView, SpendStepIsTheRemainderOrAFullStepWhenAffordable) {
    GameScene g;
    TestPoint& p = AddPoint(g, nullptr, "Spot").Local(Priced({{0, G::Soft, 500}}));
    p.SetConfig(nullptr);
    p.SetSpendMoneyValue(50);
    struct Case {
        float owed, money, step;
    } cases[] = {
        {35, 5, 5},    {35, 4, 1},     // the odd remainder below ten
        {200, 50, 50}, {200, 49, 1},   // a whole step
        {40, 100, 50},                 // a round amount takes a whole step even when less is owed
        {75, 100, 50},                 // more than a step owed
    };
    // With 35 owed the remainder is 35 - 30 = 5, taken whole if the player has 5 and as 1 if not.
    // With 75 owed a full step of 50 fits, so the odd 5 is ignored for now.
    for (const Case& c : cases) {
        g.SetSoft(c.money);
        EXPECT_EQ(p.SetSpendCurrenValue(c.owed), c.step) << "owed " << c.owed << ", money " << c.money;
    }
    // 50 % of 1000 would be 500, which is cut to the 30 still owed.
    EXPECT_EQ(p.GetPercentValue(1000, 30), 30.0f);  // never more than owed
    EXPECT_EQ(p.GetPercentValue(100, 80), 50.0f);   // 50 % of 100
}

TEST(BasePointView, ConfigurationComesFromTheBalanceOrTheStationItself) {
    GameScene g;
    const BasePointConfig* weapons = g.Get<GameBalanceConfigs>().DefaultBalance().FindPoint(PointType::Weapon);
    ASSERT_NE(weapons, nullptr);

    // Starts at level 1 and counts as bought without any payment.
    TestPoint& shared = AddPoint(g, nullptr, "Shared").Kind(PointType::Weapon).StartLevel(1).AutoBuy();
    shared.SetConfig(weapons);
    EXPECT_EQ(shared.Config(), weapons);
    EXPECT_EQ(shared.Level(), 1);
    EXPECT_TRUE(shared.IsBought());
    for (const PointPrice& price : shared.Prices) EXPECT_GE(price.Level, 1);  // below the start level: not loaded

    BasePointConfig local = Priced({{0, G::Soft, 10}});
    // The rows are looked up by level and the last one serves every level beyond it: level 5 reads
    // row 2 and gets 9. AttackSpeed appears only in row 2, so level 0 falls back to 1.
    local.Levels = {{0, {{G::Damage, 4}}}, {1, {{G::Damage, 6}}}, {2, {{G::Damage, 9}, {G::AttackSpeed, 0.5f}}}};
    TestPoint& own = AddPoint(g, nullptr, "Own").Kind(PointType::Weapon).Local(local);
    // A station with a local configuration keeps it even when the balance offers one for its kind.
    own.SetConfig(weapons);
    ASSERT_NE(own.Config(), weapons);
    EXPECT_EQ(own.Config()->GetParam(1, G::Damage).BaseValue, 6.0f);
    EXPECT_EQ(own.Config()->GetParam(5, G::Damage).BaseValue, 9.0f);        // beyond the table: the last level
    EXPECT_EQ(own.Config()->GetParam(0, G::AttackSpeed).BaseValue, 1.0f);   // not listed: 1
    EXPECT_EQ(own.Prices.size(), 1u);

    TestPoint& bare = AddPoint(g, nullptr, "Bare").Kind(PointType::MoneyStore);
    bare.SetConfig(nullptr);
    EXPECT_EQ(bare.Config(), nullptr);
    EXPECT_TRUE(bare.Prices.empty());
    // With no prices there is nothing left to pay, so the price counts as reached, yet a payment
    // is still refused.
    EXPECT_TRUE(bare.PriceReached());
    EXPECT_FALSE(bare.Buy(G::Soft, 10));
    EXPECT_EQ(bare.GetRemainingMoney(), 0);

    own.SetConfig(weapons);  // configured again (a restarted level): prices are not doubled
    EXPECT_EQ(own.Prices.size(), 1u);
}

TEST(BasePointView, ShowsOnlyOnceEveryDependencyIsBought) {
    // Runs both orders of purchase, so the unlock cannot depend on which dependency is bought
    // last.
    for (bool firstA : {true, false}) {
        GameScene g;
        TestPoint& a = AddPoint(g, nullptr, "A").Local(Priced({{0, G::Soft, 10}}));
        TestPoint& b = AddPoint(g, nullptr, "B").Local(Priced({{0, G::Soft, 10}}));
        TestPoint& hidden = AddPoint(g, nullptr, "Hidden").DependsOn({&a, &b});
        TestPoint& stays = AddPoint(g, nullptr, "Stays").DependsOn({&a, &b}).DontDeactivate();
        for (TestPoint* p : {&a, &b, &hidden, &stays}) p->SetConfig(nullptr);

        EXPECT_FALSE(hidden.Owner()->ActiveSelf());
        EXPECT_TRUE(stays.Owner()->ActiveSelf());
        // With DontDeactivate the object stays active and only the hook is called, leaving the
        // point to decide how it looks while locked.
        EXPECT_EQ(stays.tryDeactivate, 1);
        (firstA ? a : b).Buy(G::Soft, 10);
        EXPECT_FALSE(hidden.Owner()->ActiveSelf());
        EXPECT_EQ(stays.tryActivate, 0);
        (firstA ? b : a).Buy(G::Soft, 10);
        EXPECT_TRUE(hidden.Owner()->ActiveSelf());
        EXPECT_EQ(stays.tryActivate, 1);

        // Gone at teardown: a later purchase does not reach it.
        hidden.TearDown();
        // Hidden by hand, so that a dependency still being followed would show by switching it on
        // again.
        hidden.Owner()->SetActive(false);
        // Its only price is already paid, so the purchase is completed directly instead of through
        // another payment.
        a.CompleteBuy(false);
        EXPECT_FALSE(hidden.Owner()->ActiveSelf());
    }

    GameScene g;
    TestPoint& free = AddPoint(g, nullptr, "Free").DontDeactivate();
    free.SetConfig(nullptr);
    EXPECT_TRUE(free.Owner()->ActiveSelf());
    EXPECT_EQ(free.tryActivate, 1);  // an empty list counts as all bought
}

TEST(BasePointView, RestoresFromItsSavedRecord) {
    GameScene g;
    // SetConfig must run before LoadSave, because it fills the price list that the saved payment
    // is written into.
    auto make = [&](const char* name) -> TestPoint& {
        TestPoint& p = AddPoint(g, nullptr, name).Kind(PointType::BuyPoint).Local(Priced({{0, G::Soft, 100}, {1, G::Soft, 30}}));
        p.SetConfig(nullptr);
        return p;
    };
    TestPoint& before = make("Before");
    before.SetId(3);
    before.SetRegion(2);
    before.Buy(G::Soft, 40);
    const PointData saved{before.Region(), before.ID(), before.Level(), before.IsBought(), before.Type(),
                          before.GetRemainingMoney()};
    // ordered_json keeps the fields in the order they were written, which lets the text be
    // compared literally; plain json would sort the keys.
    const std::string text = nlohmann::ordered_json(saved).dump();
    EXPECT_EQ(text, R"({"Region":2,"Id":3,"Level":0,"IsBought":false,"Type":7,"RemainingMoney":40})");

    TestPoint& after = make("After");
    after.LoadSave(nlohmann::json::parse(text).get<PointData>());
    EXPECT_EQ(after.Region(), 2);
    EXPECT_EQ(after.Prices[0].Current, 40.0f);
    EXPECT_EQ(after.GetPriceText(0), "<br>60");
    // Loading an unbought record blocks the point once and refreshes its information once.
    EXPECT_EQ(after.blocks, 1);
    EXPECT_EQ(after.updateInfo, 1);

    // A bought record raises OnBought, so dependants unlock while loading, but tells no one.
    TestPoint& other = make("Other");
    TestPoint& dependant = AddPoint(g, nullptr, "Dependant").DependsOn({&after, &other});
    dependant.SetConfig(nullptr);
    // Bought first, so that the record loaded below supplies the last missing dependency and must
    // unlock the dependant by itself.
    other.Buy(G::Soft, 100);
    g.analytics.clear();
    // The record is at level 1, so its 12 goes to the level 1 price and not to the first one. As
    // it is bought, the point is not blocked again and blocks stays at 1.
    after.LoadSave({2, 3, 1, true, PointType::BuyPoint, 12});
    EXPECT_TRUE(dependant.Owner()->ActiveSelf());
    EXPECT_TRUE(g.analytics.empty());
    EXPECT_EQ(after.Level(), 1);
    EXPECT_EQ(after.Prices[1].Current, 12.0f);
    EXPECT_FALSE(after.Prices[1].IsCompleted);  // the flag is not touched
    EXPECT_EQ(after.blocks, 1);
}

TEST(PointData, ReadsWhatItCanAndRefusesWrongKinds) {
    const auto read = [](const char* text) { return nlohmann::json::parse(text).get<PointData>(); };
    // Missing fields keep their defaults, unknown ones are ignored, and a whole number written as
    // 21.0 is accepted as the type.
    EXPECT_EQ(read(R"({"Id": 5, "Extra": [1, 2], "IsBought": true, "Type": 21.0})"),
              (PointData{0, 5, 0, true, PointType::MoneyStore, 0}));
    EXPECT_EQ(read("{}"), PointData{});
    // A field of the wrong kind throws instead of being converted: neither "3" for a number nor 1
    // for a flag is taken, and the record itself must be an object.
    EXPECT_THROW(read(R"({"Level": "3"})"), nlohmann::json::exception);
    EXPECT_THROW(read(R"({"IsBought": 1})"), nlohmann::json::exception);
    EXPECT_THROW(read("[1, 2]"), nlohmann::json::exception);
}
