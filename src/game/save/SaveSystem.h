#pragma once
// Writes the snapshot (the state that survives a restart) to the preferences every three
// seconds of play, and reads it back in two halves: the flags and core parameters while
// the game loads (Load), the stations and the three upgrade lists whenever a level has
// been loaded (LoadPointsData).
//
// Beside the snapshot it keeps, under keys of their own, the player's settings and the play
// time at which the snapshot was written. A stored snapshot that cannot be read is kept
// aside under "snapshot.bad-<time>" (on the desktop also as a file beside the preferences
// file), reported with the (0004) warning, and the game starts fresh; other keys stay.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/economy/IGameProgress.h"
#include "game/save/Snapshot.h"

namespace engine {
class Container;
class Prefs;
}  // namespace engine

namespace game {

class GameFlags;
class GameParamFactory;
class GameProgress;
class GameProgressFactory;
class GameSettings;
class GameSystem;
class ISavedState;
class UpgradePlayerSystem;
struct ProjectSettings;

class SaveSystem : public IGameProgress {
public:
    static constexpr const char* KEY = "snapshot";
    static constexpr const char* SettingsKey = "settings";
    static constexpr const char* PlayTimeKey = "snapshot.play_time";
    static constexpr float _autosaveDelay = 3.0f;  // seconds of play

    engine::Event<> SaveLoaded;  // never raised

    // Field injection, once every system exists. Without preferences nothing is kept.
    void Construct(engine::Container& container);

    // Creates the autosave timer: it advances only while the game is in Play.
    void Init();
    // Gathers the live state and writes it out. Nothing is written before Load has run, so
    // that a stored snapshot is never replaced by one that did not start from it.
    void Save();
    // For the window closing and the page going away: saves only in Play, like the autosave.
    void SaveIfPlaying();
    // Applies the stored flags and core parameters, and the settings.
    void Load();
    // Applies the stored station states and the three upgrade lists to the level just loaded.
    void LoadPointsData();
    // The map progress starts again (a level won): stations, staff and player upgrades back
    // to their start and saved at once; money, level, flags and truck upgrades stay.
    void DeleteAllSaves();
    // Deletes every stored preference and writes that out.
    void DeleteSave();

    // Seconds of play: those of the stored snapshot when the game started, and every second
    // played since.
    double PlayTime() const { return _playTime; }
    // {"stored": whether a snapshot is written out, "play_time": the play time it was saved
    // at (null when unknown), "size": its length in bytes}.
    nlohmann::json Dump() const;

private:
    void LoadSettings();
    void StoredStatus();
    // Keeps an unreadable snapshot aside, removes it and reports it; a new game follows.
    void Damaged(const std::string& text, const std::string& reason);
    std::string AsideKey(const std::string& key) const;

    const ProjectSettings* _projectSettings = nullptr;
    engine::Prefs* _prefs = nullptr;
    GameSystem* _game = nullptr;
    GameParamFactory* _params = nullptr;
    GameProgressFactory* _progress = nullptr;
    GameFlags* _gameFlags = nullptr;
    GameSettings* _settings = nullptr;
    UpgradePlayerSystem* _upgradePlayerSystem = nullptr;
    std::vector<ISavedState*> _parts;  // the stations, staff and trucks, gathered from above
    Snapshot _snapshot;  // kept, with its text buffers, from one save to the next
    std::string _settingsText;
    GameProgress* _timer = nullptr;
    engine::ScopedSubscription _autosave, _played;
    double _playTime = 0;
    bool _loaded = false;
    // What is written out, for the dump.
    bool _stored = false;
    double _storedPlayTime = -1;  // below 0: unknown
    std::size_t _storedSize = 0;
};

}  // namespace game
