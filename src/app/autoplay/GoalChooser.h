#pragma once
// The autoplay player's goals: each looks at what the screen shows and may propose a plan (a
// station to walk to and stand on, or a button to press) with a priority; the chooser takes
// the most pressing. A new goal is one more entry in the table:
//
//   chooser.Add({"hire staff", [](const Observation& o, const Memory& m) -> std::optional<Plan> { ... }});
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Observation.h"

namespace app::autoplay {

struct Plan;

// What the player remembers between looks.
struct Memory {
    float gateFullHealth = 0;  // the highest gate health seen on this level
    std::map<int, float> gateFull;  // each gate's highest health seen on this level
    float playerHealth = 0;         // at the last look
    double hitAt = -1e9;            // when the player's health last fell
    int level = 0;
    // Stations whose plans kept failing, with the time they may be tried again.
    std::vector<std::pair<int, double>> avoid;
    bool Avoided(int stationId, double now) const;
    // Goals given up for want of progress (by Plan::Key), with the time they may be chosen again.
    std::vector<std::pair<std::string, double>> resting;
    void Rest(const Plan& plan, double until);
    bool Resting(const Plan& plan, double now) const;
    // The upgrade window's rows as last seen open (type -> price, -1 at "MAX"), and when.
    std::map<std::string, int> upgradePrices;
    double upgradesSeenAt = -1;
    // The guide has shown a target on this level: it leads here. A guide left unfinished on an
    // earlier level plays on with nothing to show and is not followed.
    bool guideLed = false;
};

struct Plan {
    std::string goal;
    double priority = 0;
    int stationId = -1;  // the station whose zone to stand in; -1 for a click
    std::string click;   // an interface button to press instead of walking
    // Instead of a station: a spot worked out anew at every look (a unit standing somewhere),
    // none once it is gone. Its id must stay the same while it is the same spot.
    std::function<std::optional<Station>(const Observation&)> spot;
    // Finished (checked on the way and while standing in the zone).
    std::function<bool(const Observation&)> done;
    double giveUpAfter = 30;  // seconds: a plan that takes longer is dropped
    // While standing in the zone this number must change every `stallSeconds`, or the plan
    // is dropped and the station left alone for a while (a pad that takes another currency).
    std::function<double(const Observation&)> progress;
    double stallSeconds = 3;
    bool progressMustRise = false;  // only a rise counts (a gate that is still being hit falls)
    double restSeconds = 120;  // how long a stalled station is left alone
    // Waiting is all it does: never given up for want of progress.
    bool idle = false;
    // The same goal at the same place (or button).
    std::string Key() const { return goal + "@" + std::to_string(stationId) + click; }
};

class GoalChooser {
public:
    struct Goal {
        std::string name;
        std::function<std::optional<Plan>(const Observation&, const Memory&)> propose;
    };

    // With the standard goals: press the windows' play buttons, feed the weapons, empty a
    // useless stack, buy (with money or gems), pick up assistants and bring them to the
    // workshop, visit the upgrade station and buy its rows (staff and the player's own),
    // collect coins and gems, repair the gate, wait by the gate.
    GoalChooser();
    void Add(Goal goal) { _goals.push_back(std::move(goal)); }
    // The plan of highest priority; none when no goal has one. A resting goal is passed over.
    std::optional<Plan> Choose(const Observation& o, const Memory& m) const;
    const std::vector<Goal>& Goals() const { return _goals; }

private:
    std::vector<Goal> _goals;
};

}  // namespace app::autoplay
