#pragma once
// Loads the configuration assets of the game from the data folder:
//
//   ProjectSettings.json              build switches, connectivity host, links
//   Balance/GameBalanceConfigs.json   the balance (BalanceConfig under "_defaultBalance")
//   GameResources.json                the sprite catalogue
//   Localization.json                 the text tables
//
//   GameConfigs configs = GameConfigs::Load(dataDir);   // throws engine::DataError
//
// A missing or malformed file, an unknown member, a value of the wrong type or out of range,
// an enumeration number that names no value, or a balance the game cannot run on
// (BalanceRules), is refused with one line naming the file and the place in it. The template catalogue is loaded by its own module.
#include <string>

#include "engine/data/JsonReader.h"
#include "game/economy/EnumValueCheck.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameResources.h"
#include "game/economy/Localization.h"
#include "game/economy/ProjectSettings.h"

namespace game {

struct GameConfigs {
    ProjectSettings Project;
    GameBalanceConfigs Balances;
    GameResources Resources;
    Localization Texts;

    static constexpr const char* ProjectSettingsFile = "ProjectSettings.json";
    static constexpr const char* BalanceFile = "Balance/GameBalanceConfigs.json";
    static constexpr const char* ResourcesFile = "GameResources.json";
    static constexpr const char* LocalizationFile = "Localization.json";

    static GameConfigs Load(const std::string& dataDir);

    // One asset file read into T, with its enumeration values checked.
    template <class T>
    static T LoadAsset(const std::string& path) {
        T asset;
        engine::JsonReader::LoadFile(path).ReadInto(asset);
        CheckEnumValues(asset, path);
        return asset;
    }

    // The ranges and rules of BalanceRules: what the game cannot run on.
    static void CheckBalance(const BalanceConfig& balance, const std::string& file, const std::string& path);
};

}  // namespace game
