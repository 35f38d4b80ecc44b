/*
 * Keeps the progress in the preference store as one JSON text, with the play time and the settings
 * under keys of their own. Saving gathers the live systems into the snapshot member and writes all
 * three entries. Loading parses the stored text into a separate snapshot, in two steps: Load
 * applies the flags and parameters, and LoadPointsData applies the stations and upgrades once a
 * level is there to take them. A text that cannot be read is moved to another key, and a new game
 * starts.
 */
#include "game/save/SaveSystem.h"

#include <charconv>
#include <ctime>
#include <filesystem>
#include <cstdio>
#include <string_view>
#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/AsideName.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/GameFlags.h"
#include "game/core/GameSystem.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/economy/GameSettings.h"
#include "game/economy/ProjectSettings.h"
#include "game/core/UpgradePlayerSystem.h"
#include "game/save/ISavedState.h"
#include "game/save/SaveJson.h"

namespace game {

namespace fs = std::filesystem;

namespace {
// Into the caller's buffer: the play time is written on every save.
std::string_view PrintSeconds(double seconds, char (&buf)[32]) {
    // The result is not terminated and points into buf, so it is valid only as long as the
    // caller's buffer.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds);
    return ec == std::errc() ? std::string_view(buf, static_cast<std::size_t>(end - buf)) : std::string_view("0");
}

// Below 0 when the text is not a play time.
double ReadSeconds(const std::string& text) {
    double v = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be a number: "12.5" gives 12.5, while "12.5s", "-3", "inf" and an
    // empty text give -1.
    return ec == std::errc() && end == text.data() + text.size() && v >= 0 && std::isfinite(v) ? v : -1;
}
}  // namespace

void SaveSystem::Construct(engine::Container& c) {
    _projectSettings = c.Resolve<ProjectSettings>();
    _prefs = c.Resolve<engine::Prefs>();
    _game = c.Resolve<GameSystem>();
    _params = c.Resolve<GameParamFactory>();
    _progress = c.Resolve<GameProgressFactory>();
    _gameFlags = c.Resolve<GameFlags>();
    _settings = c.Resolve<GameSettings>();
    _upgradePlayerSystem = c.Resolve<UpgradePlayerSystem>();
    _parts = c.ResolveAll<ISavedState>();
}

void SaveSystem::Init() {
    if (!_progress) return;
    _timer = &_progress->LoopedTimer(this, GameParamType::Timer, _autosaveDelay);
    _autosave = _timer->CompletedEvent.Subscribe([this] { Save(); });
    // The timer moves once a frame, and only in Play: each of its moves is a frame played.
    _played = _timer->UpdatedEvent.Subscribe([this] { _playTime += engine::Time::DeltaTime(); });
}

void SaveSystem::Save() {
    // Before Load has run, a save would replace the stored progress with the start values.
    if (!_prefs || !_loaded) return;
    _snapshot.Time = std::chrono::system_clock::now();
    if (_params) _snapshot.SaveGameData(*_params);
    if (_gameFlags) _snapshot.SaveGameFlags(*_gameFlags);
    if (_upgradePlayerSystem) _snapshot.SaveUpgradePlayerData(*_upgradePlayerSystem);
    for (const ISavedState* part : _parts) part->SaveState(_snapshot);
    const std::string& text = _snapshot.ToJson();
    _prefs->SetString(KEY, text);
    char seconds[32];
    _prefs->SetString(PlayTimeKey, PrintSeconds(_playTime, seconds));
    if (_settings) {
        _settingsText.clear();
        SaveJson::WriteText(*_settings, _settingsText);
        _prefs->SetString(SettingsKey, _settingsText);
    }
    // A failed write has been reported by the store; the entries stay pending for the next.
    if (!_prefs->Save()) return;
    // These change only after a successful write, so Dump describes what is stored and not what is
    // pending.
    _stored = true;
    _storedPlayTime = _playTime;
    _storedSize = text.size();
}

void SaveSystem::SaveIfPlaying() {
    if (_game && _game->State() == GameSystem::GameState::Play) Save();
}

void SaveSystem::Load() {
    // Set ahead of the early returns, so that a first start with nothing stored can save later.
    _loaded = true;
    if (!_prefs) return;
    StoredStatus();
    if (_projectSettings && _projectSettings->ClearSaves) {
        // Every start is a first start.
        if (_prefs->HasKey(KEY)) DeleteSave();
        return;
    }
    // Comes before the snapshot check because settings can be stored without a snapshot, as after
    // Damaged has removed it.
    LoadSettings();
    if (!_prefs->HasKey(KEY)) return;
    // An unreadable play time is held as -1 and counts from 0 here; the snapshot is still loaded.
    _playTime = std::max(0.0, _storedPlayTime);
    const std::string text = _prefs->GetString(KEY);
    try {
        // Read whole before anything is applied, so a bad text changes nothing.
        const Snapshot snapshot = Snapshot::FromJson(text);
        if (_gameFlags) snapshot.LoadGameFlags(*_gameFlags);
        if (_params) snapshot.LoadGameData(*_params);
    } catch (const std::exception& e) {
        Damaged(text, e.what());
    }
}

void SaveSystem::LoadPointsData() {
    // With ClearSaves on, a snapshot written earlier in the same run is ignored as well.
    if (!_prefs || !_prefs->HasKey(KEY) || (_projectSettings && _projectSettings->ClearSaves)) return;
    const std::string text = _prefs->GetString(KEY);
    try {
        const Snapshot snapshot = Snapshot::FromJson(text);
        for (ISavedState* part : _parts) part->LoadState(snapshot);
        if (_upgradePlayerSystem) snapshot.LoadUpgradePlayerData(*_upgradePlayerSystem);
    } catch (const std::exception& e) {
        Damaged(text, e.what());
    }
}

// Restarts the map progress rather than emptying the store: the parts and the player's upgrades
// are reset, then Save writes over the old snapshot. The flags, parameters, settings and play time
// are written as they stand.
void SaveSystem::DeleteAllSaves() {
    for (ISavedState* part : _parts) part->ClearState(_snapshot);
    _snapshot.UpgradePlayerData.Clear();
    if (_upgradePlayerSystem) {
        _upgradePlayerSystem->ClearUpgrades();
        _upgradePlayerSystem->AddFirstLevels();
    }
    Save();
}

void SaveSystem::DeleteSave() {
    if (!_prefs) return;
    // Not limited to the snapshot's key: the settings and texts set aside earlier are not spared.
    _prefs->DeleteAll();
    _prefs->Save();
    _playTime = 0;
    StoredStatus();
}

nlohmann::json SaveSystem::Dump() const {
    nlohmann::json d;
    d["stored"] = _stored;
    // Rounded to milliseconds, so 12.34567 is shown as 12.346; null when no readable time is
    // stored.
    d["play_time"] = _storedPlayTime >= 0 ? nlohmann::json(std::round(_storedPlayTime * 1000.0) / 1000.0) : nlohmann::json();
    d["size"] = _storedSize;
    return d;
}

// Reads the status back from the store, so it must follow any change of the keys. The callers have
// checked _prefs.
void SaveSystem::StoredStatus() {
    _stored = _prefs->HasKey(KEY);
    _storedSize = _stored ? _prefs->GetString(KEY).size() : 0;
    _storedPlayTime = _stored ? ReadSeconds(_prefs->GetString(PlayTimeKey)) : -1;
}

void SaveSystem::LoadSettings() {
    if (!_settings || !_prefs->HasKey(SettingsKey)) return;
    const std::string text = _prefs->GetString(SettingsKey);
    try {
        SaveJson::ReadFields(nlohmann::json::parse(text), *_settings, SettingsKey);
    } catch (const std::exception& e) {
        const std::string aside = AsideKey(SettingsKey);
        _prefs->SetString(aside, text);
        _prefs->DeleteKey(SettingsKey);
        _prefs->Save();
        engine::Log::Warning("The stored settings cannot be read ({0}); they are kept as \"{1}\" and the switches start at "
                             "their defaults",
                             e.what(), aside);
        return;
    }
    // Reading filled the fields directly, so the listeners are told here.
    _settings->SoundChangedEvent.Raise();
    _settings->NotificationsEvent.Raise();
}

std::string SaveSystem::AsideKey(const std::string& key) const {
    // The test for names in use lets the new name avoid a text set aside before.
    return engine::AsideName(key, [this](const std::string& name) { return _prefs->HasKey(name); });
}

// Moves the bad text out of the way so that the next save cannot overwrite it. The play time key
// goes too, as it belonged to the lost game.
void SaveSystem::Damaged(const std::string& text, const std::string& reason) {
    const std::string aside = AsideKey(KEY);
    _prefs->SetString(aside, text);
    _prefs->DeleteKey(KEY);
    _prefs->DeleteKey(PlayTimeKey);
    std::string kept = "\"" + aside + "\"";
    // On the desktop also as a file, where a player or a developer finds it.
    if (auto* file = dynamic_cast<const engine::FilePrefsBackend*>(&_prefs->Backend())) {
        const fs::path folder = file->File().parent_path();
        fs::path copy = folder / (file->File().stem().string() + "." + aside + ".json");
        std::error_code ec;
        // Looks for a free file name by adding -2, -3 and so on before the extension. With an
        // error code, a failed check counts as not existing, which ends the loop instead of
        // throwing.
        for (int i = 2; fs::exists(copy, ec); ++i)
            copy = folder / (file->File().stem().string() + "." + aside + "-" + std::to_string(i) + ".json");
        std::FILE* out = std::fopen(copy.c_str(), "wb");
        bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
        // Buffered data may fail only on closing, so that result counts too; fclose stands first
        // so that the file is closed even after a short write.
        if (out) written = std::fclose(out) == 0 && written;
        if (written)
            kept += " and in " + copy.string();
        else
            kept += " (the copy in " + copy.string() + " could not be written)";
    }
    _prefs->Save();
    _playTime = 0;
    // With the key gone this reports no stored snapshot, a size of 0 and no play time.
    StoredStatus();
    engine::Log::Warning("(0004) Error. Load preview save. {0}",
                         reason + "; the snapshot is kept as " + kept + " and a new game starts");
}

}  // namespace game
