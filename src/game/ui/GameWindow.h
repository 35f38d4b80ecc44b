#pragma once
// The heads-up window of play: money (a whole number), premium currency, the level, a
// settings button and a back button. It closes when the level is destroyed.
//
// In a development build a tap on the money counter adds 100000 money (the debug money
// hook); in a released game the counter does nothing.
#include "engine/core/Event.h"
#include "game/ui/BaseWindow.h"

namespace engine {
class Text;
}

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

    engine::Event<> BackEvent;

    const char* WindowName() const override { return "GameWindow"; }
    void Construct(engine::Container& container) override;
    void InitWindow() override;
    void Open(const std::vector<std::any>& arguments) override;
    void Close() override;

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void Refresh();
    void OnMoneyPressed();

    engine::Text* _softText = nullptr;
    engine::Text* _hardText = nullptr;
    engine::Text* _levelText = nullptr;
    BaseButton* _softButton = nullptr;
    BaseButton* _backButton = nullptr;
    BaseButton* _settingsButton = nullptr;
    GameParamFactory* _params = nullptr;
    GameSystem* _game = nullptr;
    WindowsSystem* _windows = nullptr;
    const ProjectSettings* _projectSettings = nullptr;
    engine::ScopedSubscription _softChanged, _hardChanged, _levelChanged, _levelDestroyed;
};

}  // namespace game
