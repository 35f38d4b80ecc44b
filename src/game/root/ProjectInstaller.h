#pragma once
// The project-level composition root: lives for the whole run of the application and holds
// the configuration assets, the persistent flags and the analytics front, which survive a
// reload of the game scene.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/SoundBank.h"

#include "engine/core/Container.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/core/GameFlags.h"
#include "game/economy/GameConfigs.h"
#include "game/economy/Prefabs.h"
#include "game/services/AnalyticsSystem.h"

namespace game {

class ProjectInstaller {
public:
    struct Options {
        std::string dataDir;
        std::string analyticsFile;  // empty: no analytics file
        std::map<std::string, std::string> settings;  // DevBuild, ClearSaves, SkipTutorial
    };

    // Loads and binds everything; a bad data file or setting throws engine::DataError.
    explicit ProjectInstaller(const Options& options);

    engine::Container& Container() { return _container; }
    const engine::ComponentRegistry& Registry() const { return _registry; }
    GameConfigs& Configs() { return _configs; }
    Prefabs& GetPrefabs() { return *_prefabs; }
    GameFlags& Flags() { return _flags; }
    AnalyticsSystem& Analytics() { return _analytics; }
    // Every sound, synthesised at start from audio/Sounds.json (none when the folder has
    // no such file).
    const std::shared_ptr<const engine::SoundBank>& Sounds() const { return _sounds; }
    static constexpr const char* SoundsFile = "audio/Sounds.json";

    // Sets the named project settings ("true"/"1" or "false"/"0"); an unknown name or value
    // throws engine::DataError. The front ends try them on a copy before starting.
    static void ApplySettings(ProjectSettings& project, const std::map<std::string, std::string>& settings);

private:

    engine::ComponentRegistry _registry;
    GameConfigs _configs;
    std::unique_ptr<engine::TemplateLibrary> _templates;
    std::unique_ptr<Prefabs> _prefabs;
    GameFlags _flags;
    AnalyticsSystem _analytics;
    std::shared_ptr<const engine::SoundBank> _sounds;
    engine::Container _container;
};

}  // namespace game
