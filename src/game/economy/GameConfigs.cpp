/*
 * Reads the four assets in turn, testing settings and balance right after each is read, so a fault
 * stops the load before later files are opened.
 */
#include "game/economy/GameConfigs.h"

#include "game/economy/BalanceRules.h"

namespace game {

GameConfigs GameConfigs::Load(const std::string& dataDir) {
    // An empty folder stays empty, leaving the file names relative to the working directory.
    const std::string dir = dataDir.empty() || dataDir.back() == '/' ? dataDir : dataDir + "/";
    GameConfigs configs;
    configs.Project = LoadAsset<ProjectSettings>(dir + ProjectSettingsFile);
    BalanceRules::Check(configs.Project, dir + ProjectSettingsFile);
    configs.Balances = LoadAsset<GameBalanceConfigs>(dir + BalanceFile);
    CheckBalance(configs.Balances.AuthoredBalance(), dir + BalanceFile, "_defaultBalance");
    configs.Resources = LoadAsset<GameResources>(dir + ResourcesFile);
    configs.Texts = LoadAsset<Localization>(dir + LocalizationFile);
    // DefaultBalance() still answers the empty balance until SetDefaultBalance() is called.
    return configs;
}

void GameConfigs::CheckBalance(const BalanceConfig& balance, const std::string& file, const std::string& path) {
    BalanceRules::Check(balance, file, path);
}

}  // namespace game
