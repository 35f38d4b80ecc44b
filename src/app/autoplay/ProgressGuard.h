#pragma once
// Watches the goal the autoplay player follows, across the times it is dropped and chosen
// again: a goal that keeps being chosen while nothing it is for moves on (the player gets no
// nearer, the plan's own number stands still, nothing in the hands or the purse changes, no
// window opens or closes, the guide stays on its step) is given up for a while, so the
// player does something else instead of walking in a loop.
//
//   ProgressGuard guard;
//   if (guard.Watch(o, plan, target)) memory.Rest(plan, o.time + ProgressGuard::RestSeconds);
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/GoalChooser.h"
#include "app/autoplay/Observation.h"

namespace app::autoplay {

class ProgressGuard {
public:
    // A goal with nothing moving on for this long is given up,
    static constexpr double StallSeconds = 20;
    // and left alone for this long.
    static constexpr double RestSeconds = 30;
    // Chosen again within this long of its last look, a goal is the same pursuit as before.
    static constexpr double SamePursuitGap = 1;
    // Nearer than ever by this much is progress on the way.
    static constexpr float NearerBy = 0.5f;

    // At every look while `plan` is followed; `target` is the zone it walks to, null for a
    // button. True once the goal has made no progress for StallSeconds: the caller drops it.
    bool Watch(const Observation& o, const Plan& plan, const Station* target);

private:
    struct Pursuit {
        double since = 0;     // the last progress
        double lastLook = 0;  // the last time it was followed
        float nearest = 1e30f;
        double value = 0;
        bool hasValue = false;
        std::vector<double> holdings;
        std::vector<std::string> windows;
        int guideStep = -1;
    };
    static std::vector<double> Holdings(const Observation& o);

    std::map<std::string, Pursuit> _pursuits;
};

}  // namespace app::autoplay
