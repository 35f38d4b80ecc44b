/*
 * Binds four buttons to the player's settings and pauses play while the window is open. A press
 * goes to a Toggle method, which only writes the setting; the labels are redrawn by Refresh, on
 * the settings' events and on each opening. Open and Close form a pair around the pause, with
 * _pausedGame recording whether this window caused it.
 */
#include "game/ui/SettingsWindow.h"

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/time/Time.h"
#include "game/core/GameSystem.h"
#include "game/economy/GameSettings.h"
#include "game/ui/BaseButton.h"

namespace game {

void SettingsWindow::DescribeFields(engine::FieldVisitor& f) {
    BaseWindow::DescribeFields(f);
    f("_musicToggle", _musicToggle);
    f("_soundToggle", _soundToggle);
    f("_notificationsToggle", _notificationsToggle);
    f("_vibrationToggle", _vibrationToggle);
}

void SettingsWindow::Construct(engine::Container& c) {
    BaseWindow::Construct(c);
    _game = c.Resolve<GameSystem>();
    _settings = c.Resolve<GameSettings>();
    // Without settings there is nothing to subscribe to, and the toggles and Refresh do nothing.
    if (!_settings) return;
    _soundChanged = _settings->SoundChangedEvent.Subscribe([this] { Refresh(); });
    _notificationsChanged = _settings->NotificationsEvent.Subscribe([this] { Refresh(); });
}

void SettingsWindow::InitWindow() {
    BaseWindow::InitWindow();
    if (_musicToggle) _musicToggle->SetCallback([this] { ToggleMusic(); });
    if (_soundToggle) _soundToggle->SetCallback([this] { ToggleSound(); });
    if (_notificationsToggle) _notificationsToggle->SetCallback([this] { ToggleNotifications(); });
    if (_vibrationToggle) _vibrationToggle->SetCallback([this] { ToggleVibration(); });
    Refresh();
}

void SettingsWindow::Open(const std::vector<std::any>& arguments) {
    Refresh();
    // Only a running game is paused. A second Open finds the state at Pause and skips this, so the
    // saved time scale is not overwritten with 0.
    if (_game && _game->State() == GameSystem::GameState::Play) {
        // The frame loop stops ticking the game; the time scale stops what the runtime
        // moves by itself (bodies, tweens, walking agents). The window animates on
        // unscaled time.
        _game->SetState(GameSystem::GameState::Pause);
        // Read before it is zeroed, so that a game running at 1.5, say, goes back to 1.5 and not
        // to 1.
        _timeScaleBefore = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
        _pausedGame = true;
    }
    BaseWindow::Open(arguments);
}

void SettingsWindow::Close() {
    Resume();
    BaseWindow::Close();
}

void SettingsWindow::Resume() {
    // Closing a window that paused nothing, or closing twice, must not touch the time scale or the
    // state.
    if (!_pausedGame) return;
    _pausedGame = false;
    engine::Time::SetTimeScale(_timeScaleBefore);
    // If something else has changed the state meanwhile, that state stands; the time scale is
    // restored either way.
    if (_game && _game->State() == GameSystem::GameState::Pause) _game->SetState(GameSystem::GameState::Play);
}

void SettingsWindow::ToggleMusic() {
    // The setting stores the mute, not the music being on; the other three toggles flip negative
    // flags in the same way.
    if (_settings) _settings->SetMuteMusic(!_settings->IsMuteMusic());
}

void SettingsWindow::ToggleSound() {
    if (_settings) _settings->SetMuteSound(!_settings->IsMuteSound());
}

void SettingsWindow::ToggleNotifications() {
    if (_settings) _settings->SetDisablePushNotification(!_settings->IsDisablePushNotifications());
}

void SettingsWindow::ToggleVibration() {
    if (_settings) _settings->SetDisableVibration(!_settings->IsDisableVibration());
}

// The flags are negative, so each is inverted for its label: muted music reads "OFF". Buttons that
// are not set are skipped.
void SettingsWindow::Refresh() {
    if (!_settings) return;
    auto label = [](bool on) { return on ? "ON" : "OFF"; };
    if (_musicToggle) _musicToggle->SetText(label(!_settings->IsMuteMusic()));
    if (_soundToggle) _soundToggle->SetText(label(!_settings->IsMuteSound()));
    if (_notificationsToggle) _notificationsToggle->SetText(label(!_settings->IsDisablePushNotifications()));
    if (_vibrationToggle) _vibrationToggle->SetText(label(!_settings->IsDisableVibration()));
}

}  // namespace game
