#pragma once
// The main menu: "LEVEL {0}", the money counter in short form (1.5K) and a play button that
// closes the menu and starts play. It opens by itself when a level has loaded and its play
// did not start on its own (a release build past the first level).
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

class MainWindow : public BaseWindow {
public:
    const char* WindowName() const override { return "MainWindow"; }
    void Construct(engine::Container& container) override;
    void InitWindow() override;
    void Open(const std::vector<std::any>& arguments) override;
    void Close() override;
    // Closes the menu and starts the level.
    void Play();

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void Refresh();

    engine::Text* _levelText = nullptr;
    engine::Text* _moneyText = nullptr;
    BaseButton* _playButton = nullptr;
    BaseButton* _settingsButton = nullptr;
    GameParamFactory* _params = nullptr;
    GameSystem* _game = nullptr;
    LevelSystem* _levels = nullptr;
    WindowsSystem* _windows = nullptr;
    bool _played = false;  // the current level's play has started
    engine::ScopedSubscription _loaded, _playing, _inited, _softChanged;
};

}  // namespace game
