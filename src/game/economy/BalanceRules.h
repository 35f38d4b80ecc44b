#pragma once
// What the game cannot run on, refused when the balance is loaded: every number within a
// range that real tuning needs (a price is not negative, a timer is longer than 0, a speed
// moves the unit), and the lists the flow relies on not empty (units with their parameters,
// the player among them, stations, levels with waves, waves with enemies). The first fault
// throws a DataError of one line naming the file and the place:
//
//   data/Balance/GameBalanceConfigs.json: _defaultBalance.Points[8].Levels[0].Params[0].BaseValue:
//       AmmoReduce must be above 0 and at most 3600, found 0
#include <string>

#include "game/economy/BalanceConfig.h"
#include "game/economy/GameParamType.h"
#include "game/economy/ProjectSettings.h"

namespace game {

class BalanceRules {
public:
    struct Range {
        double min;
        double max;
        bool aboveMin;  // the minimum itself is refused
        bool Holds(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
        std::string Describe() const;
    };

    static void Check(const BalanceConfig& balance, const std::string& file, const std::string& path);
    static void Check(const ProjectSettings& settings, const std::string& file);

    // The range of a configured value of that parameter (a unit's or station's parameter,
    // a price, an upgrade level's value).
    static Range RangeOf(GameParamType type);
};

}  // namespace game
