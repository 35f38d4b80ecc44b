/*
 * Runs the menu and decides when it appears by itself. The decision rests on _played, which is
 * cleared when a level has loaded, set when play starts, and read once everything is initialised.
 * While open, the menu follows soft currency; Play hands control to the level system.
 */
#include "game/ui/MainWindow.h"

#include "engine/core/Container.h"
#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/core/GameSystem.h"
#include "game/core/LevelSystem.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/ui/BaseButton.h"
#include "game/ui/CurrencyText.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/WindowsSystem.h"

namespace game {

void MainWindow::DescribeFields(engine::FieldVisitor& f) {
    BaseWindow::DescribeFields(f);
    f("_levelText", _levelText);
    f("_moneyText", _moneyText);
    f("_playButton", _playButton);
    f("_settingsButton", _settingsButton);
}

void MainWindow::Construct(engine::Container& c) {
    BaseWindow::Construct(c);
    _params = c.Resolve<GameParamFactory>();
    _game = c.Resolve<GameSystem>();
    _levels = c.Resolve<LevelSystem>();
    _windows = c.Resolve<WindowsSystem>();
    // Only the level subscriptions follow, so without a level system the menu still works but does
    // not open by itself.
    if (!_levels) return;
    // Whoever starts play (the tutorial on the first level, a development build) does it
    // while the level announces it is loaded; the menu waits until every listener is done.
    _loaded = _levels->OnLoadedLevel.Subscribe([this] { _played = false; });
    _playing = _levels->OnPlayLevel.Subscribe([this] { _played = true; });
    _inited = _levels->OnAllInited.Subscribe([this] {
        // If play began between loading and this event, _played is true and the menu stays away.
        if (!_played && _windows) _windows->OpenWindow<MainWindow>();
    });
}

void MainWindow::InitWindow() {
    BaseWindow::InitWindow();
    if (_playButton) _playButton->SetCallback([this] { Play(); });
    if (_settingsButton)
        _settingsButton->SetCallback([this] {
            if (_windows) _windows->OpenWindow<SettingsWindow>();
        });
}

void MainWindow::Open(const std::vector<std::any>& arguments) {
    if (_params)
        if (GameParam* soft = _params->GetParam<GameSystem>(GameParamType::Soft))
            _softChanged = soft->UpdatedEvent.Subscribe([this] { Refresh(); });
    // Picks up changes made while the menu was closed. The level has no subscription here, so its
    // text is renewed only at opening or along with the money.
    Refresh();
    BaseWindow::Open(arguments);
}

void MainWindow::Close() {
    _softChanged.Reset();
    BaseWindow::Close();
}

void MainWindow::Play() {
    // The menu closes before play starts, so windows opened in answer to play come after it has
    // gone.
    if (_windows) _windows->CloseWindow(this);
    if (_levels) _levels->PlayLevel();
}

void MainWindow::Refresh() {
    if (!_game) return;
    if (_levelText) _levelText->SetText(engine::Format("LEVEL {0}", _game->Level()));
    if (_moneyText) _moneyText->SetText(CurrencyText::Short(_game->Currency(GameParamType::Soft)));
}

}  // namespace game
