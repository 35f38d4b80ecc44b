// The autoplay player's choice of goal on small hand-made screens.
#include <gtest/gtest.h>

#include "app/autoplay/GoalChooser.h"

using app::autoplay::GoalChooser;
using app::autoplay::Memory;
using app::autoplay::Observation;
using app::autoplay::Station;
using app::autoplay::UpgradeRow;

namespace {

Station At(int id, const char* type, float x, float z) {
    Station s;
    s.id = id;
    s.type = type;
    s.x = x;
    s.z = z;
    s.hasZone = true;
    s.zone = {x - 1, z - 1, x + 1, z + 1};
    return s;
}

}  // namespace

// A gate knocked below zero is still there to mend: the plan holds until it stands whole.
TEST(GoalChooser, MendsABrokenGateUntilItIsWhole) {
    Observation o;
    o.time = 100;
    o.waveState = "delay";
    o.playerX = 10;
    o.stations.push_back(At(33, "Gate", 0, 20));
    o.gates.push_back({33, -4.2f, true});
    Memory m;
    m.gateFull[33] = 450;
    const auto plan = GoalChooser().Choose(o, m);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->goal, "repair the gate");
    ASSERT_TRUE(plan->done && plan->progress);
    EXPECT_FALSE(plan->done(o));
    Observation mending = o;
    mending.gates[0].health = 20;
    EXPECT_GT(plan->progress(mending), plan->progress(o));
    Observation whole = o;
    whole.gates[0].health = 450;
    EXPECT_TRUE(plan->done(whole));
    Observation gone = o;
    gone.gates.clear();
    EXPECT_TRUE(plan->done(gone));
}

// Without a working ammunition line no weapon shoots: money short of its pad is kept for it,
// not spent at the upgrade station.
TEST(GoalChooser, KeepsTheMoneyForTheAmmunitionLineBeforeUpgrades) {
    struct Case {
        const char* name;
        bool lineWorks, windowOpen;
        const char* expected;
    } cases[] = {
        {"no line: no walk to the upgrades", false, false, "collect coins"},
        {"no line: the open window is closed", false, true, "close the upgrade window"},
        {"a line: the upgrades are visited", true, false, "visit the upgrade station"},
        {"a line: the row is bought", true, true, "upgrade ClerkCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Observation o;
        o.time = 100;
        o.waveState = "delay";
        o.soft = 44;
        Station pad = At(1, "BuyPoint", -6, 4);
        pad.owed = 50;
        Station line = At(2, "Conveyor", -6, 5);
        line.active = c.lineWorks;
        line.bought = c.lineWorks;
        if (c.lineWorks) pad.active = false;
        o.stations = {pad, line, At(5, "UpgradePolicePoint", 0, -5)};
        // A pile with a coin: something else worth doing meanwhile.
        Station pile = At(0, "MoneyStore", 0, 17);
        pile.entry = {{"bundles", 1}};
        o.stations.push_back(pile);
        Memory m;
        m.upgradesSeenAt = 50;
        m.upgradePrices["ClerkCount"] = 40;
        if (c.windowOpen) {
            o.windows = {"GameWindow", "UpgradePoliceWindow"};
            UpgradeRow row;
            row.page = "Staff";
            row.type = "ClerkCount";
            row.interactable = true;
            row.price = 40;
            o.upgradeRows.push_back(row);
        }
        const auto plan = GoalChooser().Choose(o, m);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->goal, c.expected);
    }
}
