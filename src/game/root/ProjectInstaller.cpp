/*
 * Builds the data and services that outlive a single game scene and binds them in the project
 * container, which GameInstaller uses as the parent of its own. The constructor loads the configs,
 * applies the command-line overrides, then creates templates and prefabs from the same data
 * folder. The container receives pointers to this object's members, so the installer must outlive
 * whatever resolves them.
 */
#include "game/root/ProjectInstaller.h"

#include <filesystem>

#include "engine/data/DataError.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/core/StartCheck.h"
#include "game/root/GameComponents.h"
#include "game/services/FileAnalyticsAdapter.h"

namespace game {

ProjectInstaller::ProjectInstaller(const Options& options) {
    // Comes first because the template library below is built on this registry.
    RegisterGameComponents(_registry);
    _configs = GameConfigs::Load(options.dataDir);
    // Runs after the load, which would otherwise overwrite the overrides.
    ApplySettings(_configs.Project, options.settings);
    _templates = std::make_unique<engine::TemplateLibrary>(options.dataDir, _registry);
    _prefabs = std::make_unique<Prefabs>(*_templates, options.dataDir);

    _container.Bind<ProjectSettings>(&_configs.Project);
    _container.Bind<Prefabs>(_prefabs.get());
    _container.Bind<GameResources>(&_configs.Resources);
    _container.Bind<GameBalanceConfigs>(&_configs.Balances);
    _container.Bind<Localization>(&_configs.Texts);
    _container.Bind<engine::TemplateLibrary>(_templates.get());
    _prefabs->CachePrefabs();
    StartCheck::Run(*_prefabs, _configs.Balances.AuthoredBalance());
    _configs.Texts.Initialize();
    const std::filesystem::path sounds = std::filesystem::path(options.dataDir) / SoundsFile;
    // Sound is optional: a missing file is logged and start goes on, with no bank created.
    if (std::filesystem::exists(sounds))
        _sounds = std::make_shared<const engine::SoundBank>(engine::SoundBank::Load(sounds.string()));
    else
        engine::Log::Info("{0} is missing: the game plays without sound", sounds.string());
    _container.Bind<GameFlags>(&_flags);
    // An empty path means no file adapter is added, but the analytics system is still bound, as
    // the loader's first step resolves it.
    if (!options.analyticsFile.empty())
        _analytics.AddAdapter(std::make_unique<FileAnalyticsAdapter>(options.analyticsFile));
    _container.Bind<AnalyticsSystem>(&_analytics);

    // Start step: no vertical sync, 60 frames a second (the front end honours both).
    engine::Time::SetTargetFrameRate(60);
}

// Entries are taken in name order and the first bad one throws, leaving earlier ones applied: with
// DevBuild=1 and SkipTutorial=yes, DevBuild is already true when the error leaves.
void ProjectInstaller::ApplySettings(ProjectSettings& project, const std::map<std::string, std::string>& settings) {
    for (const auto& [name, value] : settings) {
        // Stays null when no name matches; names are case-sensitive.
        bool* target = nullptr;
        if (name == "DevBuild") target = &project.DevBuild;
        if (name == "ClearSaves") target = &project.ClearSaves;
        if (name == "SkipTutorial") target = &project.SkipTutorial;
        if (name == "Visitors") target = &project.Visitors;
        if (!target)
            throw engine::DataError("--set " + name +
                                    ": unknown setting (known: DevBuild, ClearSaves, SkipTutorial, Visitors)");
        // Matched exactly, so "True" or an empty value is refused rather than read as false.
        if (value == "true" || value == "1")
            *target = true;
        else if (value == "false" || value == "0")
            *target = false;
        else
            throw engine::DataError("--set " + name + ": expected true or false, got \"" + value + "\"");
    }
}

}  // namespace game
