#pragma once
// The state that survives a restart, as one JSON text. Each part is kept as a JSON text of
// its own inside it; the staff list is written once more as a nested object:
//
//   {"PoliceSystemData":{"UpgradableParams":[...]},"_gameDataStr":"{\"Level\":0,...}",
//    "_pointsDataStr":"...","_flagsDataStr":"...","_aiPolicemanData":"...",
//    "_upgradePlayerData":"...","_upgradeTruckData":"..."}
//
//   Snapshot s;
//   s.SaveGameData(params); ...; const std::string& text = s.ToJson();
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

class GameFlags;
class GameParamFactory;
class UpgradePlayerSystem;

class Snapshot {
public:
    std::chrono::system_clock::time_point Time;  // when it was gathered; not stored
    ::game::GameData GameData;
    ::game::PointsData PointsData;
    ::game::FlagData FlagData;
    AIPoliceSystemData PoliceSystemData;
    ::game::UpgradePlayerData UpgradePlayerData;
    ::game::UpgradeTruckData UpgradeTruckData;

    // Gathering: each replaces its part by the live state. The stations, the staff and the
    // truck upgrades are gathered by the systems above the save (ISavedState).
    void SaveGameData(const GameParamFactory& params);  // the game system's saved parameters
    void SaveGameFlags(const GameFlags& flags);
    void SaveUpgradePlayerData(const UpgradePlayerSystem& player);

    // Applying: flags are added (those set stay); parameters the game system does not own
    // and unknown flags are ignored.
    void LoadGameFlags(GameFlags& flags) const;
    void LoadGameData(GameParamFactory& params) const;
    void LoadUpgradePlayerData(UpgradePlayerSystem& player) const;

    // Writes the six inner texts from the records, before the snapshot is written.
    void OnBeforeSerialize();
    // Reads the records back from the six inner texts, right after the snapshot is read.
    void OnAfterDeserialize();

    // The stored text. Its buffers are the snapshot's own and are reused by the next call,
    // so a snapshot kept between saves writes without allocating once they have grown.
    const std::string& ToJson();
    static Snapshot FromJson(const std::string& text);

private:
    std::string _gameDataStr;
    std::string _pointsDataStr;
    std::string _flagsDataStr;
    std::string _aiPolicemanData;
    std::string _upgradePlayerData;
    std::string _upgradeTruckData;
    std::string _text;  // the last text written
};

}  // namespace game
