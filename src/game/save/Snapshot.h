#pragma once
// The state that survives a restart, as one JSON text. Each part is kept as a JSON text of
// its own inside it; the staff list is written once more as a nested object:
//
//   {"PoliceSystemData":{"UpgradableParams":[...]},"_gameDataStr":"{\"Level\":0,...}",
//    "_pointsDataStr":"...","_flagsDataStr":"...","_aiPolicemanData":"...",
//    "_upgradePlayerData":"...","_upgradeTruckData":"..."}
//
//   Snapshot s;
//   s.SaveGameData(params); ...; std::string text = s.ToJson();
//   Snapshot back = Snapshot::FromJson(text);   // throws SaveJson::Error when unreadable
//   back.LoadGameData(params);
//
// Reading keeps the default of a missing member and ignores members of other names, at
// every depth; an empty inner text is a missing part.
#include <chrono>
#include <string>

#include "game/save/AIPoliceSystemData.h"
#include "game/save/FlagData.h"
#include "game/save/GameData.h"
#include "game/save/PointsData.h"
#include "game/save/UpgradePlayerData.h"
#include "game/save/UpgradeTruckData.h"

namespace game {

class AIPoliceSystem;
class GameFlags;
class GameParamFactory;
class PointsFactory;
class UpgradePlayerSystem;
class UpgradeTruckSystem;

class Snapshot {
public:
    std::chrono::system_clock::time_point Time;  // when it was gathered; not stored
    ::game::GameData GameData;
    ::game::PointsData PointsData;
    ::game::FlagData FlagData;
    AIPoliceSystemData PoliceSystemData;
    ::game::UpgradePlayerData UpgradePlayerData;
    ::game::UpgradeTruckData UpgradeTruckData;

    // Gathering: each replaces its part by the live state.
    void SaveGameData(const GameParamFactory& params);  // the game system's saved parameters
    void SavePointsData(const PointsFactory& points);
    void SaveGameFlags(const GameFlags& flags);
    void SavePolicemanData(const AIPoliceSystem& staff);
    void SaveUpgradePlayerData(const UpgradePlayerSystem& player);
    void SaveUpgradeTruckData(const UpgradeTruckSystem& trucks);

    // Applying: flags are added (those set stay); parameters the game system does not own,
    // unknown flags and records that match no live station are ignored.
    void LoadGameFlags(GameFlags& flags) const;
    void LoadGameData(GameParamFactory& params) const;
    void LoadPointsData(const PointsFactory& points) const;
    void LoadPoliceData(AIPoliceSystem& staff) const;
    void LoadUpgradePlayerData(UpgradePlayerSystem& player) const;
    void LoadUpgradeTruckData(UpgradeTruckSystem& trucks) const;

    // Writes the six inner texts from the records, before the snapshot is written.
    void OnBeforeSerialize();
    // Reads the records back from the six inner texts, right after the snapshot is read.
    void OnAfterDeserialize();

    std::string ToJson();
    static Snapshot FromJson(const std::string& text);

private:
    std::string _gameDataStr;
    std::string _pointsDataStr;
    std::string _flagsDataStr;
    std::string _aiPolicemanData;
    std::string _upgradePlayerData;
    std::string _upgradeTruckData;
};

}  // namespace game
