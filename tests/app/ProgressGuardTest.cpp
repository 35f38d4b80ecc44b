// The autoplay player's guard against a goal chosen again and again while nothing it is for
// moves on: what counts as progress, and when such a goal is given up.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "app/autoplay/ProgressGuard.h"

using app::autoplay::Observation;
using app::autoplay::Plan;
using app::autoplay::ProgressGuard;
using app::autoplay::Station;

namespace {

// The player at `t` seconds into a pursuit, as each case has it.
struct World {
    float distance = 5;  // outside the station's zone
    float soft = 10;
    double gate = 100;  // the plan's own number
    bool windowOpen = false;
};

struct Case {
    const char* name;
    std::function<World(double t)> world;
    std::optional<double> givesUpAt;  // none: kept for the whole run
    bool idle = false, mustRise = false;
    std::function<bool(double t)> followed = [](double) { return true; };
};

}  // namespace

TEST(ProgressGuard, GivesUpOnlyAGoalThatMovesNothingOn) {
    constexpr double Run = 45, Look = 0.1;
    const double stall = ProgressGuard::StallSeconds;
    const Case cases[] = {
        {"standing, nothing changes", [](double) { return World{}; }, stall},
        {"walking nearer", [](double t) { return World{static_cast<float>(30 - t / 2)}; }, std::nullopt},
        {"walking to and fro, never nearer", [](double t) { return World{static_cast<float>(5 + std::fmod(t, 4))}; }, stall},
        {"the gate mends", [](double t) { return World{0, 10, 100 + std::floor(t / 5)}; }, std::nullopt, false, true},
        {"the gate is still being hit", [](double t) { return World{0, 10, 100 - t}; }, stall, false, true},
        {"money comes in", [](double t) { return World{0, static_cast<float>(10 + 5 * std::floor(t / 10))}; }, std::nullopt},
        {"a window opens once", [](double t) { return World{5, 10, 100, t >= 10}; }, 10 + stall},
        {"an idle wait", [](double) { return World{}; }, std::nullopt, true},
        // Another goal for longer than the gap between: a new pursuit, counted from its start.
        {"left for a while and chosen again", [](double) { return World{}; }, 17 + stall, false, false,
         [](double t) { return t < 15 || t >= 17; }},
    };
    for (const Case& c : cases) {
        ProgressGuard guard;
        std::optional<double> gaveUp;
        for (int i = 0; i * Look <= Run && !gaveUp; ++i) {
            const double t = i * Look;
            if (!c.followed(t)) continue;
            const World w = c.world(t);
            Observation o;
            o.time = t;
            o.soft = w.soft;
            o.playerX = 1 + w.distance;
            o.playerZ = 0.5f;
            if (w.windowOpen) o.windows.push_back("UpgradePoliceWindow");
            Station target;
            target.id = 7;
            target.hasZone = true;
            target.zone = {0, 0, 1, 1};
            // Chosen anew at every look, as a plan that is dropped at once would be.
            Plan p;
            p.goal = "repair the gate";
            p.stationId = target.id;
            p.idle = c.idle;
            p.progressMustRise = c.mustRise;
            p.progress = [g = w.gate](const Observation&) { return g; };
            if (guard.Watch(o, p, &target)) gaveUp = t;
        }
        SCOPED_TRACE(c.name);
        ASSERT_EQ(gaveUp.has_value(), c.givesUpAt.has_value()) << (gaveUp ? *gaveUp : -1);
        if (gaveUp) {
            EXPECT_NEAR(*gaveUp, *c.givesUpAt, 0.15);
        }
    }
}
