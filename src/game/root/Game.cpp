/*
 * Owns the game's long-lived parts (preferences, project root, runtime) and the scene installer
 * built on top of them. Start creates the preferences and the project once, then BuildScene makes
 * the scene; Frame drives it and, on request, replaces the scene while the rest stays. The other
 * calls reach into the running scene through its container, to click, move the player, save or
 * describe the state as JSON. Systems looked up there may be absent, and the dumps then leave out
 * their keys or give a default.
 */
#include "game/root/Game.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/data/DataError.h"
#include "engine/log/Log.h"
#include "engine/prefs/UserDataFolder.h"
#include "engine/time/Time.h"
#include "game/audio/SoundSystem.h"
#include "game/root/GameInstaller.h"
#include "game/core/GameSystem.h"
#include "game/defence/GateView.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/root/ProjectInstaller.h"
#include "game/defence/CopterView.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/points/PointsFactory.h"
#include "game/defence/BulletFactory.h"
#include "game/economy/GameSettings.h"
#include "game/save/SaveSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/root/WavesIndicatorLink.h"
#include "game/ui/GameWindow.h"
#include "game/ui/UpgradePoliceWindow.h"
#include "game/ui/WindowsSystem.h"
#include "game/defence/AIFactory.h"
#include "game/units/AIPoliceSystem.h"
#include "game/core/UpgradePlayerSystem.h"
#include "game/trucks/TruckRenderer.h"
#include "game/trucks/UpgradeTruckSystem.h"
#include "game/trucks/UpgradeTruckWindow.h"
#include "game/units/PlayerView.h"

namespace game {

Game::Game(Options options) : _options(std::move(options)) {}

// The given backend takes the place of the preferences file, but prefsPath still decides which
// folder the analytics go to.
Game::Game(Options options, std::unique_ptr<engine::IPrefsBackend> prefsBackend)
    : _options(std::move(options)), _prefsBackend(std::move(prefsBackend)) {}

Game::~Game() {
    // The installer was built with references to the project and the runtime, so the scene has to
    // go before either of them.
    TearDownScene();
    _runtime.reset();
}

// Returns false on a DataError, with its text kept in _error. Other exceptions pass through, and
// so does a DataError from BuildScene, which runs outside the try block.
bool Game::Start() {
    std::filesystem::path prefs =
        _options.prefsPath.empty() ? engine::UserDataFolder() / "prefs.json" : std::filesystem::path(_options.prefsPath);
    // Analytics go beside the preferences, so a run with its own preferences file keeps
    // its own report too.
    _analyticsFile = (prefs.parent_path() / "analytics.jsonl").string();
    try {
        _prefs = _prefsBackend ? std::make_unique<engine::Prefs>(std::move(_prefsBackend))
                               : std::make_unique<engine::Prefs>(prefs);
        ProjectInstaller::Options po{_options.dataDir, _analyticsFile, _options.settings};
        _project = std::make_unique<ProjectInstaller>(po);
        // Bound before the scene is built, so scene code can resolve it. The container gets a
        // plain pointer and _prefs stays the owner.
        _project->Container().Bind<engine::Prefs>(_prefs.get());
    } catch (const engine::DataError& e) {
        _error = e.what();
        engine::Log::Error(_error);
        return false;
    }
    BuildScene();
    return true;
}

void Game::BuildScene() {
    engine::Time::ResetClock();
    // A reload reuses the runtime after a Reset; a new one is made for the first scene.
    if (_runtime)
        _runtime->Reset();
    else
        _runtime = std::make_unique<engine::Runtime>();
    // A runtime that still has its bank keeps it, and a project without sounds leaves it unset.
    if (!_runtime->Audio().Bank() && _project->Sounds()) _runtime->Audio().SetBank(_project->Sounds());
    // The callback just raises a flag. Rebuilding right here would destroy the installer while its
    // own code is still running.
    _installer = std::make_unique<GameInstaller>(*_project, *_runtime, [this] { _reloadRequested = true; });
    // Bindings come first, so that Initialize can resolve them.
    _installer->InstallBindings();
    _installer->Initialize();
}

void Game::TearDownScene() { _installer.reset(); }

void Game::Frame(float unscaledDelta) {
    // Makes a frame before Start, or after a failed one, do nothing.
    if (!_runtime) return;
    _runtime->Frame(unscaledDelta, [this] { _installer->Tick(); });
    // Checked once the runtime's frame has returned and the scene's tick is over. The flag is
    // lowered before the rebuild, so a request made while the new scene starts is kept for the
    // next frame.
    if (_reloadRequested) {
        // The debug reload: a fresh game scene; the project root and its flags stay.
        _reloadRequested = false;
        TearDownScene();
        BuildScene();
    }
}

// Needs a successful Start. The reason is written on failure only, so a successful click leaves
// the caller's text as it was.
bool Game::Click(std::string_view path, std::string& why) {
    auto result = _runtime->UI().Click(path);
    if (result == engine::UIEventSystem::ClickResult::Clicked) return true;
    why = engine::UIEventSystem::Describe(result);
    return false;
}

bool Game::Teleport(float x, float z, std::string& why) {
    PlayerView* player = _installer ? _installer->Container().Resolve<PlayerView>() : nullptr;
    if (!player) {
        why = "there is no player in this scene";
        return false;
    }
    // Tested before the bounds so that NaN and infinity get their own message.
    if (!std::isfinite(x) || !std::isfinite(z)) {
        why = "the point is not a finite number";
        return false;
    }
    // Off the ground a level may use the player would fall out of every system's reach.
    const auto& s = _runtime->Nav().Grid().Settings();
    // The edges count as ground: with x from -20 to 20, 20 is accepted and 20.1 refused.
    if (!(x >= s.min.x && x <= s.max.x && z >= s.min.z && z <= s.max.z)) {
        why = engine::Format("the point is off the ground (x from {0} to {1}, z from {2} to {3})", s.min.x, s.max.x,
                             s.min.z, s.max.z);
        return false;
    }
    // The height is kept, since the caller gives a point on the ground plane.
    player->SetPosition({x, player->GetTransform().Position().y, z});
    return true;
}

void Game::SaveIfPlaying() {
    if (auto* save = _installer ? _installer->Container().Resolve<SaveSystem>() : nullptr) save->SaveIfPlaying();
}

// The base part of the dump, which Dump extends. With no scene the result is a null JSON value,
// not an empty object.
nlohmann::json Game::ShownDump() const {
    nlohmann::json d;
    if (!_installer) return d;
    GameSystem& game = _installer->Game();
    auto& c = _installer->Container();
    d["state"] = GameStateName(game.State());
    // For example, 12.34567 becomes 12345.67, rounds to 12346 and is written as 12.346.
    d["time"] = std::round(engine::Time::UnscaledNow() * 1000.0) / 1000.0;  // milliseconds are plenty
    d["level"] = game.Level();
    d["soft"] = game.Currency(GameParamType::Soft);
    d["hard"] = game.Currency(GameParamType::Hard);
    d["wave"] = game.WaveOnLevel();
    // This reference stays valid while more keys are added to d, because the library's default
    // object type is a std::map. The array is present, though empty, even without a windows
    // system.
    auto& windows = d["windows"] = nlohmann::json::array();
    if (auto* w = c.Resolve<WindowsSystem>()) {
        for (const auto& name : w->OpenWindowNames()) windows.push_back(name);
        if (auto* upgrades = w->GetWindow<UpgradePoliceWindow>(); upgrades && upgrades->IsOpened())
            d["upgrade_window"] = upgrades->Dump();
    }
    auto* points = c.Resolve<PointsFactory>();
    if (points) d["points"] = points->Dump();
    auto& gates = d["gates"] = nlohmann::json::array();
    // Points listed as gates that are not a GateView are passed over.
    if (points)
        for (BasePointView* p : points->GetPointsViewTypeOf(PointType::Gate))
            if (auto* gate = dynamic_cast<GateView*>(p))
                gates.push_back(gate->Dump());
    if (auto* player = c.Resolve<PlayerView>()) d["player"] = player->Dump();
    if (auto* ai = c.Resolve<AIFactory>()) {
        d["enemies"] = ai->Dump();
        d["staff"] = ai->DumpStaff();
    }
    if (auto* waves = c.Resolve<EnemiesWaveSystem>()) {
        d["wave_state"] = waves->WaveState();
        d["victory"] = waves->Victory();
        // The key is present whenever the wave system is, with the text "none" standing for no
        // helicopter.
        d["copter"] = waves->Copter() ? waves->Copter()->Dump() : nlohmann::json("none");
    }
    if (auto* tutorial = c.Resolve<TutorialSystem>()) d["tutorial"] = tutorial->Dump();
    return d;
}

nlohmann::json Game::Dump() const {
    nlohmann::json d = ShownDump();
    if (!_installer) return d;
    auto& c = _installer->Container();
    auto& flags = d["flags"] = nlohmann::json::array();
    // The flags belong to the project, not the scene, so they carry over a reload.
    for (GameFlag f : _project->Flags().GetAllFlags()) flags.push_back(GameFlagName(f));
    // The preview is reported while the truck window is open; otherwise the key is missing.
    if (auto* w = c.Resolve<WindowsSystem>())
        if (auto* trucks = w->GetWindow<UpgradeTruckWindow>(); trucks && trucks->IsOpened())
            if (auto* preview = c.Resolve<TruckRenderer>()) d["truck_preview"] = preview->Dump();
    // What the heads-up display tells the player beyond the counters.
    if (auto* w = c.Resolve<WindowsSystem>())
        if (auto* hud = w->GetWindow<GameWindow>()) d["hud"] = {{"knocked_out", hud->KnockedOutShown()}, {"gain", hud->GainShown()}};
    auto* levels = c.Resolve<LevelSystem>();
    // False both when no level is loaded and when there is no level system.
    d["level_loaded"] = levels && levels->CurrentLevel() != nullptr;
    if (auto* items = c.Resolve<CollectableItemsFactory>()) d["items"] = items->Dump();
    if (auto* ai = c.Resolve<AIFactory>()) d["visitors"] = ai->DumpVisitors();
    if (auto* police = c.Resolve<AIPoliceSystem>()) d["staff_levels"] = police->DumpLevels();
    // Each upgrade system's list as the upgrade windows show it: (type, level, price, value).
    auto& upgrades = d["upgrades"] = nlohmann::json::object();
    if (auto* player = c.Resolve<UpgradePlayerSystem>()) upgrades["player"] = player->DumpState();
    if (auto* police = c.Resolve<AIPoliceSystem>()) {
        // Built by hand because this system returns plain structs, while the player and truck
        // systems supply their own JSON.
        auto& staff = upgrades["staff"] = nlohmann::json::array();
        for (const UpgradableParam& p : police->UpgradableParams())
            staff.push_back({{"type", ToString(p.GameParamType)},
                             {"level", p.ParamValueConfig.Level},
                             {"price", p.ParamValueConfig.Price},
                             {"value", p.ParamValueConfig.Value}});
    }
    if (auto* trucks = c.Resolve<UpgradeTruckSystem>()) upgrades["trucks"] = trucks->DumpState();
    if (auto* waveUi = c.Resolve<WavesIndicatorLink>()) d["wave_ui"] = waveUi->Dump();
    // The number of bullets, not their details.
    if (auto* bullets = c.Resolve<BulletFactory>()) d["bullets_in_flight"] = bullets->Items().size();
    // Each switch as the player sees it: true when on.
    if (auto* s = c.Resolve<GameSettings>())
        d["settings"] = {{"music", !s->IsMuteMusic()},
                         {"sound", !s->IsMuteSound()},
                         {"notifications", !s->IsDisablePushNotifications()},
                         {"vibration", !s->IsDisableVibration()}};
    if (auto* sound = c.Resolve<SoundSystem>()) d["audio"] = sound->Dump();
    if (auto* save = c.Resolve<SaveSystem>()) d["save"] = save->Dump();
    return d;
}

}  // namespace game
