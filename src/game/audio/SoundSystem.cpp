/*
 * Turns events of play into named sounds. Construct finds the systems and subscribes to them, and
 * the handlers end in Play. Subscriptions to gates are kept in a list of their own, rebuilt with
 * each loaded level, while the other list lasts as long as this object. The helicopter is polled
 * in Tick instead. ApplySettings carries the player's switches to the audio groups and to the
 * vibration, and StartMusic runs from the first loaded level on.
 */
#include "game/audio/SoundSystem.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Container.h"
#include "engine/input/Haptics.h"
#include "engine/time/Time.h"
#include "game/core/AppEventProvider.h"
#include "game/core/LevelSystem.h"
#include "game/defence/BulletFactory.h"
#include "game/defence/CopterView.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/defence/GateView.h"
#include "game/economy/GameSettings.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/points/PointsFactory.h"
#include "game/ui/BaseButton.h"
#include "game/ui/VictoryWindow.h"
#include "game/ui/WindowsSystem.h"
#include "game/units/PlayerView.h"

namespace game {

SoundSystem::~SoundSystem() {
    // The music and the rotor belong to this scene; a reload starts its own.
    _audio.Stop(_music);
    _audio.Stop(_copter);
    // The vibration switch belongs to this game; the device is the process's.
    engine::Haptics::SetEnabled(true);
}

// Each system is checked for null before use, so a missing one costs only the sounds it would have
// caused.
void SoundSystem::Construct(engine::Container& c) {
    _settings = c.Resolve<GameSettings>();
    _waves = c.Resolve<EnemiesWaveSystem>();
    _points = c.Resolve<PointsFactory>();
    // Kept as the IStorage base, because OnItemArrived compares it with the IStorage pointers that
    // the item event carries.
    if (auto* player = c.Resolve<PlayerView>()) _player = static_cast<IStorage*>(player);

    if (_settings) _subscriptions.push_back(_settings->SoundChangedEvent.Subscribe([this] { ApplySettings(); }));
    if (auto* items = c.Resolve<CollectableItemsFactory>())
        _subscriptions.push_back(items->OnEndTransactionFromTo.Subscribe(
            [this](CollectableItem* item, IStorage* from, IStorage* to) {
                if (item) OnItemArrived(static_cast<int>(item->Type()), from, to);
            }));
    if (auto* events = c.Resolve<AppEventProvider>())
        _subscriptions.push_back(events->OnTriggered.Subscribe([this](AppEventType type, GameEvents e) {
            // The bus carries each purchase twice (analytics and the guide): one fanfare.
            if (type == AppEventType::Analytics && e == GameEvents::BuyPoint) Play("buy_done");
        }));
    if (auto* bullets = c.Resolve<BulletFactory>()) {
        _subscriptions.push_back(bullets->OnShot.Subscribe([this] { Play("shot"); }));
        _subscriptions.push_back(bullets->OnHit.Subscribe([this](IAttackTarget*) { Play("hit"); }));
    }
    if (_waves) {
        _subscriptions.push_back(_waves->OnEnemyDie.Subscribe([this](IAttackTarget*) { Play("enemy_die"); }));
        _subscriptions.push_back(_waves->OnWaveStart.Subscribe([this](const WaveData*) { Play("horn"); }));
    }
    if (auto* windows = c.Resolve<WindowsSystem>())
        _subscriptions.push_back(windows->WindowOpenedEvent.Subscribe([this](BaseWindow* w) {
            // A victory window gets its own sound in place of the common one, not on top of it.
            Play(dynamic_cast<VictoryWindow*>(w) ? "victory" : "window");
        }));
    // The event belongs to the BaseButton class and not to one button, so a single subscription is
    // enough, including for buttons made later.
    _subscriptions.push_back(BaseButton::ClickSoundEvent.Subscribe([this](int) { Play("button"); }));
    // After the point registry's own handler (it subscribed when it was made): the level's
    // gates are known by then.
    if (auto* levels = c.Resolve<LevelSystem>()) {
        _subscriptions.push_back(levels->OnLoadedLevel.Subscribe([this] {
            OnLevelLoaded();
            // The stored switches are read by now: a player who turned the music off hears none.
            StartMusic();
        }));
        _subscriptions.push_back(levels->OnDestroyLevel.Subscribe([this] { OnLevelDestroyed(); }));
    }
    // The change event tells only of later changes, so the present switches are applied once here.
    // No music starts from this call, as _musicWanted is still false.
    ApplySettings();
}

// Without settings everything counts as switched on. The stored flags say what is off, hence the
// negations.
void SoundSystem::ApplySettings() {
    const bool sound = !_settings || !_settings->IsMuteSound();
    const bool music = !_settings || !_settings->IsMuteMusic();
    _audio.SetMuted(engine::AudioGroup::Effects, !sound);
    _audio.SetMuted(engine::AudioGroup::Music, !music);
    engine::Haptics::SetEnabled(!_settings || !_settings->IsDisableVibration());
    // Switching the music on before the first level must not start it, so _musicWanted is asked
    // too. In a level this brings the loop back if it is no longer playing.
    if (music && _musicWanted) StartMusic();
}

void SoundSystem::StartMusic() {
    _musicWanted = true;
    // A further level load, or any settings change, comes through here as well. The check keeps
    // the running loop going instead of laying a second one over it.
    if (!_audio.IsPlaying(_music)) _music = _audio.Play("music");
}

void SoundSystem::Play(const char* name, float pitch) { _audio.Play(name, pitch); }

// Money is tested first, so coins never make the "stack" or "drop" sounds. Money going anywhere
// but to the player counts as a drain. Other items moving between two places that are not the
// player stay silent.
void SoundSystem::OnItemArrived(int itemType, IStorage* from, IStorage* to) {
    const auto type = static_cast<GameParamType>(itemType);
    const bool money = type == GameParamType::Soft || type == GameParamType::Hard;
    const bool toPlayer = to && to == _player;
    if (money && toPlayer) {
        Play("coin");
    } else if (money) {
        // The drain rises a semitone a tick, and starts low again after a pause.
        const double now = engine::Time::UnscaledNow();
        // The initial _lastBuyTick lies far in the past, so the very first tick also begins at
        // step 0. Ticks no more than 0.6 s apart climb 1, 2, 3 and then stay at 12.
        _buySteps = now - _lastBuyTick > BuyTickPause ? 0 : std::min(_buySteps + 1, BuyTickSteps);
        _lastBuyTick = now;
        // Twelve semitones double the pitch: step 0 plays at 1.0, step 1 at about 1.06, step 7 at
        // about 1.5 and step 12 at 2.0.
        Play("buy_tick", std::exp2(static_cast<float>(_buySteps) / 12.0f));
    } else if (toPlayer) {
        Play("stack");
    } else if (from && from == _player) {
        Play("drop");
    }
}

void SoundSystem::OnLevelLoaded() {
    // Emptied first, so that the list holds only the gates of the level just loaded, even if no
    // destroy event came before.
    _levelSubscriptions.clear();
    if (!_points) return;
    for (BasePointView* p : _points->GetPointsViewTypeOf(PointType::Gate)) {
        auto* gate = dynamic_cast<GateView*>(p);
        if (!gate) continue;
        _levelSubscriptions.push_back(gate->OnStruck.Subscribe([this](GateView*) { Play("gate_hit"); }));
        _levelSubscriptions.push_back(gate->OnBroken.Subscribe([this](GateView*) { Play("gate_break"); }));
        _levelSubscriptions.push_back(gate->OnHealed.Subscribe([this](GateView*) { Play("repair"); }));
    }
}

void SoundSystem::OnLevelDestroyed() {
    _levelSubscriptions.clear();
    // Ticks are skipped while the game is not in play, so the rotor is stopped here and not left
    // for Tick to notice.
    _audio.Stop(_copter);
    _copter = -1;
}

// Sound follows the phase: the loop starts when the helicopter is landing or leaving and stops in
// any other phase. With no wave system or no helicopter the phase reads as Idle, which silences a
// rotor still running.
void SoundSystem::Tick(float) {
    const CopterView* copter = _waves ? _waves->Copter() : nullptr;
    const auto phase = copter ? copter->GetPhase() : CopterView::Phase::Idle;
    const bool flying = phase == CopterView::Phase::Landing || phase == CopterView::Phase::Leaving;
    // Asking IsPlaying on every frame starts one voice per flight, and also restarts the loop
    // should its voice have ended early.
    if (flying && !_audio.IsPlaying(_copter)) _copter = _audio.Play("copter");
    if (!flying && _copter > 0) {
        _audio.Stop(_copter);
        // Forgetting the handle makes the stop happen once and not on each later frame.
        _copter = -1;
    }
}

// The switches are reported as on, the reverse of the mute flags. Times are rounded to
// milliseconds, so 1.23456 is written as 1.235.
nlohmann::json SoundSystem::Dump() const {
    nlohmann::json played = nlohmann::json::array();
    for (const auto& p : _audio.PlayedSounds())
        played.push_back({{"name", p.name},
                          {"group", engine::AudioGroupName(p.group)},
                          {"time", std::round(p.time * 1000.0) / 1000.0}});
    nlohmann::json playing = nlohmann::json::array();
    for (const engine::AudioClip* clip : _audio.Timeline().PlayingClips()) playing.push_back(clip->name);
    return {{"played", played},
            {"playing", playing},
            {"sound", !_audio.IsMuted(engine::AudioGroup::Effects)},
            {"music", !_audio.IsMuted(engine::AudioGroup::Music)},
            {"vibration", engine::Haptics::Enabled()}};
}

}  // namespace game
