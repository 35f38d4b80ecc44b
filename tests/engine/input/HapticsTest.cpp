// A burst of pulses in one moment is one buzz, spaced pulses each buzz, and none while the
// player has turned vibration off.
#include <gtest/gtest.h>

#include "engine/input/Haptics.h"
#include "engine/time/Time.h"

using namespace engine;

TEST(Haptics, PulsesAreSpacedAndSilentWhenTurnedOff) {
    Time::ResetClock();
    Haptics::ResetCount();
    Haptics::SetEnabled(true);
    int buzzes = 0;
    ScopedSubscription s = Haptics::PulseEvent().Subscribe([&] { ++buzzes; });
    for (int i = 0; i < 10; ++i) Haptics::LightImpact();
    EXPECT_EQ(buzzes, 1);
    // A frame later is still the same burst; five frames later (83 ms) is a new pulse.
    Time::BeginFrame(Time::FixedStep);
    Haptics::LightImpact();
    EXPECT_EQ(buzzes, 1);
    for (int i = 0; i < 4; ++i) Time::BeginFrame(Time::FixedStep);
    Haptics::LightImpact();
    EXPECT_EQ(buzzes, 2);

    Haptics::SetEnabled(false);
    for (int i = 0; i < 10; ++i) Time::BeginFrame(Time::FixedStep);
    Haptics::LightImpact();
    EXPECT_EQ(buzzes, 2);
    EXPECT_EQ(Haptics::Count(), 13u) << "every request is counted";
    EXPECT_EQ(Haptics::Delivered(), 2u);
    Haptics::SetEnabled(true);
    // A new game restarts the clock: the first pulse of it buzzes.
    Time::ResetClock();
    Haptics::LightImpact();
    EXPECT_EQ(buzzes, 3);
}
