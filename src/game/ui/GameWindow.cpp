#include "game/ui/GameWindow.h"

#include "engine/core/Container.h"
#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/core/GameSystem.h"
#include "game/core/LevelSystem.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/ProjectSettings.h"
#include "game/ui/BaseButton.h"
#include "game/ui/CurrencyText.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/WindowsSystem.h"

namespace game {

void GameWindow::DescribeFields(engine::FieldVisitor& f) {
    BaseWindow::DescribeFields(f);
    f("_softText", _softText);
    f("_hardText", _hardText);
    f("_levelText", _levelText);
    f("_softButton", _softButton);
    f("_backButton", _backButton);
    f("_settingsButton", _settingsButton);
}

void GameWindow::Construct(engine::Container& c) {
    BaseWindow::Construct(c);
    _params = c.Resolve<GameParamFactory>();
    _game = c.Resolve<GameSystem>();
    _windows = c.Resolve<WindowsSystem>();
    _projectSettings = c.Resolve<ProjectSettings>();
    if (auto* levels = c.Resolve<LevelSystem>())
        _levelDestroyed = levels->OnDestroyLevel.Subscribe([this] {
            if (_windows) _windows->CloseWindow(this);
        });
}

void GameWindow::InitWindow() {
    BaseWindow::InitWindow();
    if (_softButton) _softButton->SetCallback([this] { OnMoneyPressed(); });
    if (_backButton) _backButton->SetCallback([this] { BackEvent.Raise(); });
    if (_settingsButton)
        _settingsButton->SetCallback([this] {
            if (_windows) _windows->OpenWindow<SettingsWindow>();
        });
}

void GameWindow::OnMoneyPressed() {
    // A debug hook: a released game must not hand out money on a tap.
    if (_projectSettings && _projectSettings->DevBuild && _game) _game->AddCurrency(GameParamType::Soft, DebugMoney);
}

void GameWindow::Open(const std::vector<std::any>& arguments) {
    if (_params) {
        if (GameParam* soft = _params->GetParam<GameSystem>(GameParamType::Soft))
            _softChanged = soft->UpdatedEvent.Subscribe([this] { Refresh(); });
        if (GameParam* hard = _params->GetParam<GameSystem>(GameParamType::Hard))
            _hardChanged = hard->UpdatedEvent.Subscribe([this] { Refresh(); });
        if (GameParam* level = _params->GetParam<GameSystem>(GameParamType::Level))
            _levelChanged = level->UpdatedEvent.Subscribe([this] { Refresh(); });
    }
    Refresh();
    BaseWindow::Open(arguments);
}

void GameWindow::Close() {
    _softChanged.Reset();
    _hardChanged.Reset();
    _levelChanged.Reset();
    BaseWindow::Close();
}

void GameWindow::Refresh() {
    if (!_game) return;
    if (_softText) _softText->SetText(CurrencyText::Whole(_game->Currency(GameParamType::Soft)));
    if (_hardText) _hardText->SetText(CurrencyText::Plain(_game->Currency(GameParamType::Hard)));
    if (_levelText) _levelText->SetText(engine::Format("LEVEL {0}", _game->Level()));
}

}  // namespace game
