#pragma once
// The whole numeric tuning of the game: money and paying rhythm, stations, units, upgrade
// tables, trucks, the tutorial script and the enemy waves. Read through
// GameBalanceConfigs::DefaultBalance().
#include <vector>

#include "game/economy/BasePointConfig.h"
#include "game/economy/CameraMoveConfig.h"
#include "game/economy/LevelConfig.h"
#include "game/economy/LevelWavesData.h"
#include "game/economy/SkillConfig.h"
#include "game/economy/TruckConfig.h"
#include "game/economy/TutorialConfig.h"
#include "game/economy/UnitConfig.h"
#include "game/economy/UpgradeParamConfig.h"

namespace game {

struct BalanceConfig {
    float StartSoft = 0;               // money of a new game
    int MaxLevels = 0;                 // highest level template id; the level number is capped to it
    float CollectDelay = 0;            // s between two items moved to or from the player; first paying delay
    float DecreaseCollectDelayK = 0;   // factor applied to the paying delay after each step
    float MinCollectDelay = 0;         // lower bound of the paying delay
    float YRotation = 0;               // initial yaw of the player, degrees
    float PrisonerTakeTime = 0;        // s a generator takes to hand over its top item
    float SpawnResourceDelay = 0;      // s before a generator starts producing
    float TimeBeforeSpend = 0;         // s before a buy point starts taking money
    float UseSpendMoneyValueAfter = 0; // price above which a paying step is a percentage of the price
    float SpendMoneyValue = 0;         // that percentage (an absolute step for new areas)
    float SoftValue = 0;               // money value of one coin
    float SpawnSoftValue = 0;          // coins a visitor drops
    float CollectMoneyDelay = 0;       // s between coins collected from a pile
    int CurrentWaveOnLevel = 0;        // wave counter of a new game
    float TruckSpeed = 0;
    float TruckSpawnDelay = 0;
    int TruckPeopleCount = 0;
    float ConveyorSpeed = 0;           // units/s of items gliding on a line
    game::CameraMoveConfig CameraMoveConfig;
    game::CameraMoveConfig TutorialCameraMoveConfig;
    std::vector<UnitConfig> Units;
    std::vector<TruckConfig> TruckConfigs;
    std::vector<UpgradeParamConfig> UpgradePlayerParamConfig;
    std::vector<UpgradeParamConfig> UpgradeTruckParamConfig;
    std::vector<UpgradeParamConfig> UpgradePoliceParamConfig;
    std::vector<BasePointConfig> Points;
    std::vector<SkillConfig> Skills;
    std::vector<TutorialConfig> Tutorial;
    std::vector<LevelWavesData> WavesData;
    // Carried for the designers; nothing reads them.
    int TruckMoneyReward = 0;
    std::vector<GameParamType> RequiredResource;
    std::vector<LevelConfig> Levels;

    // The first entry of that kind, or none.
    const BasePointConfig* FindPoint(PointType type) const;
    const UnitConfig* FindUnit(game::UnitType type) const;

    template <class V>
    void Visit(V& v) {
        v("StartSoft", StartSoft);
        v("MaxLevels", MaxLevels);
        v("CollectDelay", CollectDelay);
        v("DecreaseCollectDelayK", DecreaseCollectDelayK);
        v("MinCollectDelay", MinCollectDelay);
        v("YRotation", YRotation);
        v("PrisonerTakeTime", PrisonerTakeTime);
        v("SpawnResourceDelay", SpawnResourceDelay);
        v("TimeBeforeSpend", TimeBeforeSpend);
        v("UseSpendMoneyValueAfter", UseSpendMoneyValueAfter);
        v("SpendMoneyValue", SpendMoneyValue);
        v("SoftValue", SoftValue);
        v("SpawnSoftValue", SpawnSoftValue);
        v("CollectMoneyDelay", CollectMoneyDelay);
        v("CurrentWaveOnLevel", CurrentWaveOnLevel);
        v("TruckSpeed", TruckSpeed);
        v("TruckSpawnDelay", TruckSpawnDelay);
        v("TruckPeopleCount", TruckPeopleCount);
        v("ConveyorSpeed", ConveyorSpeed);
        v("CameraMoveConfig", CameraMoveConfig);
        v("TutorialCameraMoveConfig", TutorialCameraMoveConfig);
        v("Units", Units);
        v("TruckConfigs", TruckConfigs);
        v("UpgradePlayerParamConfig", UpgradePlayerParamConfig);
        v("UpgradeTruckParamConfig", UpgradeTruckParamConfig);
        v("UpgradePoliceParamConfig", UpgradePoliceParamConfig);
        v("Points", Points);
        v("Skills", Skills);
        v("Tutorial", Tutorial);
        v("WavesData", WavesData);
        v("TruckMoneyReward", TruckMoneyReward);
        v("RequiredResource", RequiredResource);
        v("Levels", Levels);
    }
};

}  // namespace game
