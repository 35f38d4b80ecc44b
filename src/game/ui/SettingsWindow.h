#pragma once
// The player's switches: music, sound, vibration and push notifications. Each switch button flips its
// setting in GameSettings (which saves and tells the audio) and reads "ON" or "OFF".
// While it is open during play the game is paused: nothing ticks and nothing moves.
#include "engine/core/Event.h"
#include "game/ui/BaseWindow.h"

namespace game {

class BaseButton;
class GameSettings;
class GameSystem;

class SettingsWindow : public BaseWindow {
public:
    const char* WindowName() const override { return "SettingsWindow"; }
    void Construct(engine::Container& container) override;
    void InitWindow() override;
    void Open(const std::vector<std::any>& arguments) override;
    void Close() override;

    void ToggleMusic();
    void ToggleSound();
    void ToggleNotifications();
    void ToggleVibration();

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void Refresh();
    void Resume();

    BaseButton* _musicToggle = nullptr;
    BaseButton* _soundToggle = nullptr;
    BaseButton* _notificationsToggle = nullptr;
    BaseButton* _vibrationToggle = nullptr;
    GameSettings* _settings = nullptr;
    GameSystem* _game = nullptr;
    bool _pausedGame = false;
    float _timeScaleBefore = 1.0f;
    engine::ScopedSubscription _soundChanged, _notificationsChanged;
};

}  // namespace game
