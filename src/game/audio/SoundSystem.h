#pragma once
// The game's sound: listens to what happens in play and plays the sound that fits, so no
// station or unit ever calls the audio. It also applies the settings' sound, music and
// vibration switches the moment they change.
//
//   item lands on the stack "stack", leaves it "drop"; a coin reaches the player "coin";
//   money drains into a buy spot "buy_tick" (rising while it goes on), the spot is bought
//   "buy_done"; a shot "shot", a bullet's hit "hit", an enemy dies "enemy_die"; a gate is
//   struck "gate_hit", breaks "gate_break", is repaired "repair"; the helicopter flies
//   "copter" (a loop); a wave starts "horn"; victory "victory"; a button "button"; a window
//   opens "window"; and the "music" loop under it all.
//
// Sounds are tuned in data/audio/Sounds.json.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "game/base/ITickableSystem.h"

namespace engine {
class AudioSystem;
class Container;
}  // namespace engine

namespace game {

class EnemiesWaveSystem;
class GameSettings;
class IStorage;
class PointsFactory;

class SoundSystem : public ITickableSystem {
public:
    // Pitch of the buy tick: up a semitone each tick of one drain, to this many at most.
    static constexpr int BuyTickSteps = 12;
    // A pause this long ends a drain: the next tick starts low again.
    static constexpr float BuyTickPause = 0.6f;

    explicit SoundSystem(engine::AudioSystem& audio) : _audio(audio) {}
    ~SoundSystem() override;

    // Subscribes to the systems it listens to; the music starts with the level.
    void Construct(engine::Container& container);
    // Follows the helicopter: its rotor sounds while it flies.
    void Tick(float deltaTime) override;

    // The last sounds played (name, group, time), the switches and the voices, for the dump.
    nlohmann::json Dump() const;

private:
    void ApplySettings();
    void StartMusic();
    void OnItemArrived(int itemType, IStorage* from, IStorage* to);
    void OnLevelLoaded();
    void OnLevelDestroyed();
    void Play(const char* name, float pitch = 1.0f);

    engine::AudioSystem& _audio;
    GameSettings* _settings = nullptr;
    EnemiesWaveSystem* _waves = nullptr;
    PointsFactory* _points = nullptr;
    IStorage* _player = nullptr;
    std::vector<engine::ScopedSubscription> _subscriptions;
    std::vector<engine::ScopedSubscription> _levelSubscriptions;
    int _music = -1, _copter = -1;
    bool _musicWanted = false;  // from the first level on
    int _buySteps = 0;
    double _lastBuyTick = -1e9;
};

}  // namespace game
