#pragma once
// The heads-up window of play: money (a whole number), premium currency, the level, a
// settings button and a back button. It closes when the level is destroyed.
//
// It also tells what happens to the player: each gain of money rises as "+N" beside the
// counter and fades (gains in quick succession add up), and a knock-out flashes the screen
// red and counts down to the respawn.
//
// In a development build a tap on the money counter adds 100000 money (the debug money
// hook); in a released game the counter does nothing.
#include "engine/core/Event.h"
#include <string>

#include "engine/tween/Tween.h"
#include "game/ui/BaseWindow.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class BaseButton;
class GameParamFactory;
class GameSystem;
class LevelSystem;
class WindowsSystem;
struct ProjectSettings;

class GameWindow : public BaseWindow {
public:
    static constexpr float DebugMoney = 100000.0f;
    static constexpr float GainTime = 1.0f;
    static constexpr float GainRise = 70.0f;  // reference units

    engine::Event<> BackEvent;

    const char* WindowName() const override { return "GameWindow"; }
    void Construct(engine::Container& container) override;
    void InitWindow() override;
    void Open(const std::vector<std::any>& arguments) override;
    void Close() override;

    // The red flash and "KNOCKED OUT" with the seconds left until the respawn.
    void ShowKnockedOut(float seconds);
    void HideKnockedOut();
    bool KnockedOutShown() const;
    // The text of the last money gain while it shows ("+12"), else empty.
    std::string GainShown() const;

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void OnSoftChanged();
    void Refresh();
    void OnMoneyPressed();

    engine::Text* _softText = nullptr;
    engine::Text* _hardText = nullptr;
    engine::Text* _levelText = nullptr;
    BaseButton* _softButton = nullptr;
    BaseButton* _backButton = nullptr;
    BaseButton* _settingsButton = nullptr;
    engine::Text* _gainText = nullptr;
    engine::GameObject* _knockedOut = nullptr;
    engine::Text* _knockedOutText = nullptr;
    engine::Image* _flash = nullptr;
    float _lastSoft = 0.0f;
    float _gain = 0.0f;
    engine::Tween _gainTween, _countdown, _flashTween;
    GameParamFactory* _params = nullptr;
    GameSystem* _game = nullptr;
    WindowsSystem* _windows = nullptr;
    const ProjectSettings* _projectSettings = nullptr;
    engine::ScopedSubscription _softChanged, _hardChanged, _levelChanged, _levelDestroyed;
};

}  // namespace game
