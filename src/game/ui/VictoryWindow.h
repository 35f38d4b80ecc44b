#pragma once
// Opened when the level is won, with the reward as its first argument. Opening resets the
// saved map progress and shows "+{0}"; the window widens into view after a second. Its play
// button pays the reward, raises the level and loads the next level.
#include "engine/tween/Tween.h"
#include "game/ui/BaseWindow.h"

namespace engine {
class Text;
}

namespace game {

class BaseButton;
class GameSystem;
class LevelSystem;
class SaveSystem;
class WindowsSystem;

class VictoryWindow : public BaseWindow {
public:
    static constexpr float RevealDelay = 1.0f;
    static constexpr float RevealDuration = 0.3f;

    const char* WindowName() const override { return "VictoryWindow"; }
    void Construct(engine::Container& container) override;
    void InitWindow() override;
    // arguments[0]: the reward (a number).
    void Open(const std::vector<std::any>& arguments) override;
    // Adds the reward to the money, raises the level, closes, loads the next level.
    void Play();

    float Reward() const { return _reward; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    engine::Text* _rewardText = nullptr;
    BaseButton* _playButton = nullptr;
    GameSystem* _game = nullptr;
    LevelSystem* _levels = nullptr;
    SaveSystem* _save = nullptr;
    WindowsSystem* _windows = nullptr;
    float _reward = 0;
    engine::Tween _reveal;
};

}  // namespace game
