#include "game/economy/GameConfigs.h"

namespace game {

namespace {
[[noreturn]] void Refuse(const std::string& file, const std::string& path, const std::string& message) {
    throw engine::DataError(file + ": " + path + ": " + message);
}
}  // namespace

GameConfigs GameConfigs::Load(const std::string& dataDir) {
    const std::string dir = dataDir.empty() || dataDir.back() == '/' ? dataDir : dataDir + "/";
    GameConfigs configs;
    configs.Project = LoadAsset<ProjectSettings>(dir + ProjectSettingsFile);
    configs.Balances = LoadAsset<GameBalanceConfigs>(dir + BalanceFile);
    CheckBalance(configs.Balances.AuthoredBalance(), dir + BalanceFile, "_defaultBalance");
    configs.Resources = LoadAsset<GameResources>(dir + ResourcesFile);
    configs.Texts = LoadAsset<Localization>(dir + LocalizationFile);
    return configs;
}

void GameConfigs::CheckBalance(const BalanceConfig& balance, const std::string& file, const std::string& path) {
    if (balance.MaxLevels < 1) Refuse(file, path + ".MaxLevels", "must be at least 1, found " + std::to_string(balance.MaxLevels));
    // Levels are played by id 1 .. MaxLevels and read their waves at index id - 1.
    if (balance.WavesData.size() < static_cast<std::size_t>(balance.MaxLevels))
        Refuse(file, path + ".WavesData",
               "no waves for level " + std::to_string(balance.WavesData.size() + 1) + " (MaxLevels is " +
                   std::to_string(balance.MaxLevels) + ")");
    for (std::size_t l = 0; l < balance.WavesData.size(); ++l) {
        const std::string levelPath = path + ".WavesData[" + std::to_string(l) + "].WavesOnLevel";
        const auto& waves = balance.WavesData[l].WavesOnLevel;
        if (waves.empty()) Refuse(file, levelPath, "a level needs at least one wave");
        for (std::size_t w = 0; w < waves.size(); ++w) {
            for (std::size_t g = 0; g < waves[w].EnemiesData.size(); ++g) {
                const auto& enemies = waves[w].EnemiesData[g].Enemies;
                for (std::size_t e = 0; e < enemies.size(); ++e) {
                    if (enemies[e].Amount >= 1) continue;
                    Refuse(file,
                           levelPath + "[" + std::to_string(w) + "].EnemiesData[" + std::to_string(g) + "].Enemies[" +
                               std::to_string(e) + "].Amount",
                           "must be at least 1, found " + std::to_string(enemies[e].Amount));
                }
            }
        }
    }
}

}  // namespace game
