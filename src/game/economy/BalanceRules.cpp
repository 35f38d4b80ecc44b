/*
 * Tests a loaded balance or the project settings value by value and throws on the first fault, so
 * a call that returns has found every tested number in range and every required list filled. Check
 * walks the record from its plain fields down to the waves and extends a path text as it descends.
 * A Checker compares each number with a Range and builds the error line from the file, that path
 * and the range's own description. Where a value belongs to a parameter type, RangeOf picks the
 * range, so unit parameters, station prices and upgrade levels share one table.
 */
#include "game/economy/BalanceRules.h"

#include <cstdio>

#include "engine/data/DataError.h"
#include "game/base/TutorialTarget.h"

namespace game {

namespace {
using Range = BalanceRules::Range;

// Bounds chosen from what tuning can mean, not from the shipped numbers: an hour for any
// timer, a thousand levels or heads, a billion for money.
constexpr double kHour = 3600;
constexpr double kMoney = 1e9;
// The last member decides whether the minimum itself passes: a value of 0 fails kTimer but passes
// kPause, while 3600 passes both.
constexpr Range kTimer{0, kHour, true};
constexpr Range kPause{0, kHour, false};
constexpr Range kSpeed{0, 100, true};
constexpr Range kCount{0, 1000, false};
constexpr Range kLevel{0, 1000, false};
constexpr Range kAmount{0, kMoney, false};
// The only shared range that admits negative numbers.
constexpr Range kAnyValue{-1e6, 1e6, false};

// %g keeps six significant digits and drops trailing zeros, so 3600 prints as "3600" and 1e9 as
// "1e+09". The longest such text fits well within the 32 bytes.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Carries the file name through one Check call and turns a failed test into a DataError. It keeps
// no list of faults: the first one leaves the whole walk by exception.
class Checker {
public:
    Checker(const std::string& file) : _file(file) {}

    [[noreturn]] void Fail(const std::string& place, const std::string& message) const {
        throw engine::DataError(_file + ": " + place + ": " + message);
    }
    // An empty `what` gives "must be above 0 ...", a filled one puts the name in front, as in
    // "Speed must be above 0 ...". A NaN is refused as well, because its comparisons in Holds are
    // false.
    void In(const std::string& place, double value, const Range& range, const std::string& what = {}) const {
        if (range.Holds(value)) return;
        Fail(place, (what.empty() ? std::string("must be ") : what + " must be ") + range.Describe() + ", found " +
                        Number(value));
    }
    // `why` becomes the whole message after the place, so it has to read as a complete statement.
    template <class T>
    void NotEmpty(const std::string& place, const std::vector<T>& list, const char* why) const {
        if (list.empty()) Fail(place, why);
    }
    // Each entry is judged by its own type, so neighbours in one list can have different bounds.
    // An empty list passes here; callers that need entries call NotEmpty first.
    void Params(const std::string& place, const std::vector<ParamConfig>& params) const {
        for (std::size_t i = 0; i < params.size(); ++i)
            In(At(place, i) + ".BaseValue", params[i].BaseValue, BalanceRules::RangeOf(params[i].ParamType),
               ToString(params[i].ParamType));
    }
    // A move time or back delay of 0 is accepted. The field of view has to stay below 180 degrees
    // for a perspective view, and a CameraMoveConfig left at its defaults, with CameraFOV 0, is
    // refused.
    void Camera(const std::string& place, const CameraMoveConfig& c) const {
        In(place + ".CameraMoveTime", c.CameraMoveTime, {0, 60, false});
        In(place + ".CameraFOV", c.CameraFOV, {1, 179, false});
        In(place + ".BackDelay", c.BackDelay, {0, 60, false});
    }
    // The list of tables may be empty, but a table that is present needs a level.
    void Upgrades(const std::string& place, const std::vector<UpgradeParamConfig>& tables) const {
        for (std::size_t t = 0; t < tables.size(); ++t) {
            const std::string at = At(place, t) + ".ParamValueConfigs";
            const auto& levels = tables[t].ParamValueConfigs;
            NotEmpty(at, levels, "an upgrade table needs at least one level");
            for (std::size_t l = 0; l < levels.size(); ++l) {
                In(At(at, l) + ".Level", levels[l].Level, kLevel);
                In(At(at, l) + ".Price", levels[l].Price, kAmount);
                // The type stands on the table, not on the level, so one range covers all its
                // levels.
                In(At(at, l) + ".Value", levels[l].Value, BalanceRules::RangeOf(tables[t].Type),
                   ToString(tables[t].Type));
            }
        }
    }

    // Indices count from 0, as in the file's arrays: At("Units", 3) gives "Units[3]". Calls nest
    // for lists inside lists.
    static std::string At(const std::string& place, std::size_t i) { return place + "[" + std::to_string(i) + "]"; }

private:
    // A reference, not a copy: the string given to the constructor must outlive the Checker. Both
    // Check functions meet this by passing their own parameter and keeping the Checker local.
    const std::string& _file;
};
}  // namespace

// The wording follows aboveMin, so the message tells whether the minimum is allowed: kTimer reads
// "above 0 and at most 3600", kPause "between 0 and 3600".
std::string BalanceRules::Range::Describe() const {
    return (aboveMin ? "above " : "between ") + Number(min) + (aboveMin ? " and at most " : " and ") + Number(max);
}

// Maps a parameter type to its bounds by what a bad value would do to the game. Moving a type to
// another group changes which balance files load, for units, station prices, station levels and
// upgrade tables alike.
BalanceRules::Range BalanceRules::RangeOf(GameParamType type) {
    switch (type) {
        // Timer targets: a zero one would complete every frame and stall what waits on it.
        case GameParamType::Timer:
        case GameParamType::TakePrisonerTimer:
        case GameParamType::TimeBeforeSpend:
        case GameParamType::RewardTime:
        case GameParamType::TakeItemTimer:
        case GameParamType::EatTimer:
        case GameParamType::MechanicWorkTime:
        // Held to the timer bounds in spite of its name: 0 is refused and the top is 3600, not the
        // 100 of kSpeed.
        case GameParamType::AttackSpeed:
        case GameParamType::AmmoReduce:
        case GameParamType::CheckRewardTimer: return kTimer;
        // Speeds (and the rooms' speed factors): a unit that does not move stalls the game.
        case GameParamType::Speed:
        case GameParamType::SecuritySpeed:
        case GameParamType::ClerkSpeed:
        case GameParamType::Room1Speed:
        case GameParamType::Room2Speed:
        case GameParamType::PlayerSpeed:
        case GameParamType::WorkerSpeed:
        case GameParamType::CustomerSpeed:
        case GameParamType::MechanicSpeed: return kSpeed;
        case GameParamType::CollectRange: return {0, 100, true};
        // A holder that takes nothing blocks the chain it sits in.
        case GameParamType::Capacity:
        case GameParamType::ItemCapacity:
        case GameParamType::CriminalCapacity:
        // The minimum is 1, not just above 0, so a capacity of 0.5 is refused too.
        case GameParamType::WorkerCapacity: return {1, 10000, false};
        // Health must be above 0, whereas damage may be exactly 0.
        case GameParamType::Health: return {0, 1e6, true};
        case GameParamType::Damage: return {0, 1e6, false};
        case GameParamType::SecurityCount:
        case GameParamType::ClerkCount:
        case GameParamType::MechanicCount:
        case GameParamType::AssistantCount:
        case GameParamType::RewardCount: return kCount;
        // Currencies, goods and incomes: amounts and prices.
        case GameParamType::Soft:
        case GameParamType::Hard:
        case GameParamType::Res1:
        case GameParamType::Res2:
        case GameParamType::Ammo:
        case GameParamType::Coffee:
        case GameParamType::Eggs:
        case GameParamType::Box:
        case GameParamType::Wheel:
        case GameParamType::Soda:
        case GameParamType::Room1Income:
        case GameParamType::Room2Income:
        case GameParamType::Room3Income: return kAmount;
        // Types without a case above, None among them, need only lie between -1000000 and 1000000.
        // A newly added type gets this loose test until it is listed, and the default label keeps
        // the switch valid without it.
        default: return kAnyValue;
    }
}

// `path` is the place of the balance inside the file and starts every reported place:
// "_defaultBalance" leads to "_defaultBalance.Units[0].ParamConfigs[1].BaseValue". The order of
// the tests decides which fault is reported when there are several.
void BalanceRules::Check(const BalanceConfig& b, const std::string& file, const std::string& path) {
    Checker c(file);
    const std::string p = path + ".";
    c.In(p + "StartSoft", b.StartSoft, kAmount);
    // The minimum of 1 must be tested before the WavesData comparison below, which casts MaxLevels
    // to an unsigned size: a negative number would turn into a huge one there.
    c.In(p + "MaxLevels", b.MaxLevels, {1, 1000, false});
    // The paying loops wait these between steps: a wait of 0 would pay a whole price at once.
    c.In(p + "CollectDelay", b.CollectDelay, {0, 60, true});
    c.In(p + "DecreaseCollectDelayK", b.DecreaseCollectDelayK, {0, 1, true});
    c.In(p + "MinCollectDelay", b.MinCollectDelay, {0, 60, true});
    c.In(p + "YRotation", b.YRotation, {-360, 360, false});
    c.In(p + "PrisonerTakeTime", b.PrisonerTakeTime, kTimer);
    c.In(p + "SpawnResourceDelay", b.SpawnResourceDelay, kPause);
    c.In(p + "TimeBeforeSpend", b.TimeBeforeSpend, kPause);
    c.In(p + "UseSpendMoneyValueAfter", b.UseSpendMoneyValueAfter, kAmount);
    // These two amounts must be above 0, unlike the kAmount fields around them, where 0 passes.
    c.In(p + "SpendMoneyValue", b.SpendMoneyValue, {0, kMoney, true});
    c.In(p + "SoftValue", b.SoftValue, {0, kMoney, true});
    c.In(p + "SpawnSoftValue", b.SpawnSoftValue, kAmount);
    c.In(p + "CollectMoneyDelay", b.CollectMoneyDelay, {0, 60, true});
    c.In(p + "CurrentWaveOnLevel", b.CurrentWaveOnLevel, kCount);
    c.In(p + "TruckSpeed", b.TruckSpeed, {0, 1000, false});
    // Ten hours, 36000 seconds, instead of the one hour other delays get; 0 is accepted.
    c.In(p + "TruckSpawnDelay", b.TruckSpawnDelay, {0, 10 * kHour, false});
    c.In(p + "TruckPeopleCount", b.TruckPeopleCount, kCount);
    c.In(p + "ConveyorSpeed", b.ConveyorSpeed, kSpeed);
    c.In(p + "TruckMoneyReward", b.TruckMoneyReward, kAmount);
    c.Camera(p + "CameraMoveConfig", b.CameraMoveConfig);
    c.Camera(p + "TutorialCameraMoveConfig", b.TutorialCameraMoveConfig);

    c.NotEmpty(p + "Units", b.Units, "the player and the enemies need their unit configurations");
    for (std::size_t u = 0; u < b.Units.size(); ++u) {
        const std::string at = Checker::At(p + "Units", u) + ".ParamConfigs";
        c.NotEmpty(at, b.Units[u].ParamConfigs, "a unit needs its parameters (speed, health ...)");
        c.Params(at, b.Units[u].ParamConfigs);
    }
    // A filled list is not enough: units of other kinds alone would pass the loop above, so the
    // player is looked up separately.
    if (!b.FindUnit(UnitType::Player)) c.Fail(p + "Units", "no configuration of the player (UnitType 0)");

    c.NotEmpty(p + "Points", b.Points, "the stations need their configurations");
    for (std::size_t i = 0; i < b.Points.size(); ++i) {
        const std::string at = Checker::At(p + "Points", i);
        const BasePointConfig& point = b.Points[i];
        // Prices and Levels may both be empty. A station without levels still answers through
        // GetParam, which then gives 1 for each parameter.
        for (std::size_t k = 0; k < point.Prices.size(); ++k) {
            c.In(Checker::At(at + ".Prices", k) + ".Level", point.Prices[k].Level, kLevel);
            c.Params(Checker::At(at + ".Prices", k) + ".Prices", point.Prices[k].Prices);
        }
        for (std::size_t k = 0; k < point.Levels.size(); ++k) {
            c.In(Checker::At(at + ".Levels", k) + ".Level", point.Levels[k].Level, kLevel);
            c.Params(Checker::At(at + ".Levels", k) + ".Params", point.Levels[k].Params);
        }
    }

    c.Upgrades(p + "UpgradePlayerParamConfig", b.UpgradePlayerParamConfig);
    c.Upgrades(p + "UpgradeTruckParamConfig", b.UpgradeTruckParamConfig);
    c.Upgrades(p + "UpgradePoliceParamConfig", b.UpgradePoliceParamConfig);
    for (std::size_t i = 0; i < b.Skills.size(); ++i)
        c.In(Checker::At(p + "Skills", i) + ".PriceStep", b.Skills[i].PriceStep, kAmount);
    for (std::size_t t = 0; t < b.TruckConfigs.size(); ++t)
        for (std::size_t l = 0; l < b.TruckConfigs[t].TruckLevelConfigs.size(); ++l) {
            // Nested calls build both indices, giving a place such as
            // "TruckConfigs[0].TruckLevelConfigs[2]" behind the prefix.
            const std::string at = Checker::At(Checker::At(p + "TruckConfigs", t) + ".TruckLevelConfigs", l);
            c.In(at + ".Level", b.TruckConfigs[t].TruckLevelConfigs[l].Level, kLevel);
            c.In(at + ".Reward", b.TruckConfigs[t].TruckLevelConfigs[l].Reward, kAmount);
        }
    for (std::size_t i = 0; i < b.Tutorial.size(); ++i) {
        const std::string at = Checker::At(p + "Tutorial", i);
        // The region borrows the level bounds, 0 to 1000.
        c.In(at + ".Region", b.Tutorial[i].Region, kLevel);
        // The guide finds its target by this name: a misspelt one would point at nothing.
        const std::string& target = b.Tutorial[i].StepActionParam1;
        if (!target.empty() && !ParseTutorialTarget(target))
            c.Fail(at + ".StepActionParam1", "\"" + target + "\" names no tutorial target (Conveyor, Weapon, SpawnEnemies ...)");
    }

    // Levels are played by id 1 .. MaxLevels and read their waves at index id - 1.
    if (b.WavesData.size() < static_cast<std::size_t>(b.MaxLevels))
        c.Fail(p + "WavesData", "no waves for level " + std::to_string(b.WavesData.size() + 1) + " (MaxLevels is " +
                                    std::to_string(b.MaxLevels) + ")");
    // Walks all listed levels, also those beyond MaxLevels, so spare entries must be valid too.
    // The size test before it names the first level without an entry: with 3 entries and MaxLevels
    // 5 it reports level 4.
    for (std::size_t l = 0; l < b.WavesData.size(); ++l) {
        const std::string levelPath = Checker::At(p + "WavesData", l) + ".WavesOnLevel";
        const auto& waves = b.WavesData[l].WavesOnLevel;
        c.NotEmpty(levelPath, waves, "a level needs at least one wave");
        for (std::size_t w = 0; w < waves.size(); ++w) {
            const std::string wavePath = Checker::At(levelPath, w);
            // The first wave waits for the landing and for the flag that lets enemies come:
            // it needs a real pause to wait in. Later waves may follow at once.
            c.In(wavePath + ".Delay", waves[w].Delay, w == 0 ? kTimer : kPause);
            // Unlike the delay, a duration must be at least 1 second, and it may last up to ten
            // hours.
            c.In(wavePath + ".WaveDuration", waves[w].WaveDuration, {1, 10 * kHour, false});
            c.NotEmpty(wavePath + ".EnemiesData", waves[w].EnemiesData, "a wave needs at least one group of enemies");
            for (std::size_t g = 0; g < waves[w].EnemiesData.size(); ++g) {
                const std::string groupPath = Checker::At(wavePath + ".EnemiesData", g);
                const WaveEnemiesData& group = waves[w].EnemiesData[g];
                // A group may spawn with no delay, even in the first wave; only that wave's own
                // Delay must be above 0.
                c.In(groupPath + ".SpawnDelay", group.SpawnDelay, kPause);
                c.NotEmpty(groupPath + ".Enemies", group.Enemies, "a group needs at least one enemy");
                for (std::size_t e = 0; e < group.Enemies.size(); ++e) {
                    const std::string at = Checker::At(groupPath + ".Enemies", e);
                    const EnemiesData& enemies = group.Enemies[e];
                    // The kind is tested before the unit look-up: the player has a configuration
                    // by now, so the look-up alone would let it through as an enemy.
                    if (enemies.UnitType != UnitType::BaseEnemy && enemies.UnitType != UnitType::EnemyBoss)
                        c.Fail(at + ".UnitType", "only enemies (1 or 2) march in waves, found " +
                                                     std::to_string(static_cast<int>(enemies.UnitType)));
                    // Only kinds that some wave uses need a configuration: a balance whose waves
                    // hold no EnemyBoss may leave that unit out.
                    if (!b.FindUnit(enemies.UnitType))
                        c.Fail(at + ".UnitType", "no unit configuration of the enemy kind " +
                                                     std::to_string(static_cast<int>(enemies.UnitType)));
                    // An EnemiesData left at its default Amount of 0 is refused here.
                    c.In(at + ".Amount", enemies.Amount, {1, 1000, false});
                }
            }
        }
    }
}

// The fields sit at the top level of their file, so the places carry no path prefix. Both values
// may be 0.
void BalanceRules::Check(const ProjectSettings& s, const std::string& file) {
    Checker c(file);
    c.In("ReturnWindowOfflineTime", s.ReturnWindowOfflineTime, {0, 1e6, false});
    c.In("InternetCheckConnectionDelay", s.InternetCheckConnectionDelay, {0, 1e6, false});
}

}  // namespace game
