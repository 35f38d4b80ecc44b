/*
 * Presents the reward for a won level and moves the player on. Open reads the reward, deletes the
 * saves, fills the text and starts the widening animation; Play, hooked to the button in
 * InitWindow, later pays the same _reward and loads the next level. The money is therefore added
 * on the click, not on opening.
 */
#include "game/ui/VictoryWindow.h"

#include "engine/core/Container.h"
#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameSystem.h"
#include "game/core/LevelSystem.h"
#include "game/save/SaveSystem.h"
#include "game/ui/BaseButton.h"
#include "game/ui/WindowsSystem.h"

namespace game {

namespace {
// any_cast matches exact types only, so int, float and double are each tried. An empty list or any
// other type, such as a long, gives 0.
float NumberArgument(const std::vector<std::any>& arguments) {
    if (arguments.empty()) return 0;
    const std::any& a = arguments.front();
    if (auto* i = std::any_cast<int>(&a)) return static_cast<float>(*i);
    if (auto* f = std::any_cast<float>(&a)) return *f;
    if (auto* d = std::any_cast<double>(&a)) return static_cast<float>(*d);
    return 0;
}
}  // namespace

void VictoryWindow::DescribeFields(engine::FieldVisitor& f) {
    BaseWindow::DescribeFields(f);
    f("_rewardText", _rewardText);
    f("_playButton", _playButton);
}

void VictoryWindow::Construct(engine::Container& c) {
    BaseWindow::Construct(c);
    _game = c.Resolve<GameSystem>();
    _levels = c.Resolve<LevelSystem>();
    _save = c.Resolve<SaveSystem>();
    _windows = c.Resolve<WindowsSystem>();
}

void VictoryWindow::InitWindow() {
    BaseWindow::InitWindow();
    if (_playButton) _playButton->SetCallback([this] { Play(); });
}

void VictoryWindow::Open(const std::vector<std::any>& arguments) {
    _reward = NumberArgument(arguments);
    if (_save) _save->DeleteAllSaves();
    // The cast cuts off the fraction for display only: 10.9 shows as +10, while Play adds the full
    // 10.9.
    if (_rewardText) _rewardText->SetText(engine::Format("+{0}", static_cast<int>(_reward)));
    BaseWindow::Open(arguments);
    if (_windowRect) {
        engine::Transform& t = _windowRect->GetTransform();
        // Stops a reveal left from an earlier opening, so that two tweens don't drive the same
        // scale.
        _reveal.Kill();
        // Width starts at zero and stays there through the delay; with 1.0 s of delay and 0.3 s of
        // tween the window is full width after 1.3 s.
        t.SetLocalScale({0.0f, t.LocalScale().y, t.LocalScale().z});
        _reveal = engine::Tween::ScaleX(t, 1.0f, RevealDuration)
                      .SetDelay(RevealDelay)
                      .SetEase(engine::Ease::InSine)
                      .SetUpdate(true);
    }
}

// Reward and level are applied before the next level is asked for, and the window is closed in
// between.
void VictoryWindow::Play() {
    if (_game) {
        _game->AddCurrency(GameParamType::Soft, _reward);
        _game->IncLevel();
    }
    if (_windows) _windows->CloseWindow(this);
    if (_levels) _levels->LoadNextLevel();
}

}  // namespace game
