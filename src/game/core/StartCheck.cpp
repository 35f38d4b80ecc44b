/*
 * Gathers every gap in the template catalogue before reporting any, so one run shows the whole
 * list. Each check adds a line to a shared list, and the list is joined into a single DataError at
 * the end. With no gaps the function returns quietly.
 */
#include "game/core/StartCheck.h"

#include <set>
#include <string>
#include <vector>

#include "engine/data/DataError.h"
#include "game/core/LevelView.h"

namespace game {

void StartCheck::Run(const Prefabs& prefabs, const BalanceConfig& balance) {
    std::vector<std::string> missing;
    auto require = [&](const char* type, const std::string& why) {
        if (!prefabs.Find(type))
            missing.push_back(prefabs.FileName() + ": _prefabs: no template whose main component is " + type +
                              " is listed (" + why + ")");
    };
    require("SceneData", "the game scene");
    // Level ids start at 1 and the upper bound is included: MaxLevels 3 looks for 1, 2 and 3.
    for (int id = 1; id <= balance.MaxLevels; ++id)
        if (!prefabs.LoadPrefab<LevelView>([id](const LevelView& l) { return l.Id() == id; }))
            missing.push_back(prefabs.FileName() + ": _prefabs: no level template with Id " + std::to_string(id) +
                              " (levels 1 to " + std::to_string(balance.MaxLevels) + " are played)");
    // A set, so a kind sent by many waves is checked, and reported, once.
    std::set<UnitType> enemies;
    for (const LevelWavesData& level : balance.WavesData)
        for (const WaveData& wave : level.WavesOnLevel)
            for (const WaveEnemiesData& group : wave.EnemiesData)
                for (const EnemiesData& e : group.Enemies) enemies.insert(e.UnitType);
    if (enemies.count(UnitType::BaseEnemy)) require("AIEnemyBase", "the waves send enemies of kind 1");
    if (enemies.count(UnitType::EnemyBoss)) require("AIEnemyBoss", "the waves send enemies of kind 2");
    require("SmallBullet", "what the weapons shoot");
    if (missing.empty()) return;
    std::string lines;
    // The line break goes before each line but the first, so the message has no trailing break.
    for (const std::string& line : missing) lines += (lines.empty() ? "" : "\n") + line;
    throw engine::DataError(lines);
}

}  // namespace game
