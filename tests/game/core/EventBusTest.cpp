/*
 * Covers two pieces of the game core: which events the bus passes on to analytics, seen through a
 * recording adapter, and how the flag set treats repeated, absent and removed flags.
 */
#include <gtest/gtest.h>

#include "game/core/AppEventProvider.h"
#include "game/core/GameFlags.h"
#include "game/services/AnalyticsSystem.h"
#include "game/tutorial/TutorialSystem.h"

using namespace game;

namespace {
struct Recorder : IAnalyticsAdapter {
    // Points into the test because AddAdapter takes ownership of the recorder. The vector is
    // declared before the analytics system, so it outlives the adapter that writes to it.
    std::vector<std::pair<GameEvents, EventArgs>>* seen;
    explicit Recorder(std::vector<std::pair<GameEvents, EventArgs>>* s) : seen(s) {}
    void SendEvent(GameEvents e, const EventArgs& a) override { seen->emplace_back(e, a); }
};
}  // namespace

TEST(EventBus, AnalyticsGetEveryEventWithItsPayload) {
    std::vector<std::pair<GameEvents, EventArgs>> seen;
    AnalyticsSystem analytics;
    analytics.AddAdapter(std::make_unique<Recorder>(&seen));
    TutorialSystem tutorial;
    AppEventProvider bus(&analytics);
    tutorial.Listen(bus);
    bus.TriggerEvent(GameEvents::BuyPoint, {7});
    bus.TriggerEvent(AppEventType::Tutorial, GameEvents::BuyPoint);  // tutorial channel: not analytics
    // Both triggers used BuyPoint, so the count is what proves that the tutorial one stayed out.
    // It must hold before seen[0] is read.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, GameEvents::BuyPoint);
    EXPECT_EQ(seen[0].second, EventArgs{7});
    // Pins the numeric value: an enumerator inserted ahead of this one would shift it and fail
    // here.
    EXPECT_EQ(static_cast<int>(GameEvents::OpenUpgradePanel), 49);
    EXPECT_EQ(GameEventName(GameEvents::SaveLoaded), "SaveLoaded");
}

TEST(GameFlags, SetKeepsOneEntryInSetOrder) {
    GameFlags flags;
    flags.Set(GameFlag::CanSpawnEnemies, true);
    flags.Set(GameFlag::TutorialFinished, true);
    flags.Set(GameFlag::CanSpawnEnemies, true);
    flags.Set(GameFlag::BuyHelper, false);  // absent: nothing changes
    // The repeated Set neither adds a second entry nor moves the first one to the end.
    EXPECT_EQ(flags.GetAllFlags(), (std::vector<GameFlag>{GameFlag::CanSpawnEnemies, GameFlag::TutorialFinished}));
    flags.RemoveFlag(GameFlag::CanSpawnEnemies);
    EXPECT_FALSE(flags.Has(GameFlag::CanSpawnEnemies));
    EXPECT_TRUE(flags.Has(GameFlag::TutorialFinished));
}
