/*
 * Drives the in-play window from game parameters and buttons. Construct looks up the systems,
 * InitWindow wires the buttons, and Open subscribes to the parameters, so each change arrives as
 * an event that rewrites the texts from GameSystem. Soft currency takes a longer path, through
 * OnSoftChanged, which compares the new amount with _lastSoft to animate a gain. The knock-out
 * display is separate: callers show and hide it, and it runs on its own two tweens.
 */
#include "game/ui/GameWindow.h"

#include "engine/core/Container.h"
#include "engine/core/Format.h"
#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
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
    f("_gainText", _gainText);
    f("_knockedOut", _knockedOut);
    f("_knockedOutText", _knockedOutText);
    f("_flash", _flash);
}

void GameWindow::Construct(engine::Container& c) {
    BaseWindow::Construct(c);
    _params = c.Resolve<GameParamFactory>();
    _game = c.Resolve<GameSystem>();
    _windows = c.Resolve<WindowsSystem>();
    _projectSettings = c.Resolve<ProjectSettings>();
    // This subscription is made once and is not dropped in Close, unlike the parameter ones that
    // Open makes.
    if (auto* levels = c.Resolve<LevelSystem>())
        _levelDestroyed = levels->OnDestroyLevel.Subscribe([this] {
            if (_windows) _windows->CloseWindow(this);
        });
}

void GameWindow::InitWindow() {
    BaseWindow::InitWindow();
    if (_softButton) _softButton->SetCallback([this] { OnMoneyPressed(); });
    if (_backButton)
        _backButton->SetCallback([this] {
            // Listeners hear BackEvent before the window system steps back.
            BackEvent.Raise();
            if (_windows) _windows->Back();
        });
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
            _softChanged = soft->UpdatedEvent.Subscribe([this] { OnSoftChanged(); });
        if (GameParam* hard = _params->GetParam<GameSystem>(GameParamType::Hard))
            _hardChanged = hard->UpdatedEvent.Subscribe([this] { Refresh(); });
        if (GameParam* level = _params->GetParam<GameSystem>(GameParamType::Level))
            _levelChanged = level->UpdatedEvent.Subscribe([this] { Refresh(); });
    }
    // The baseline is taken at opening, so money earned while the window was closed is not shown
    // as a gain.
    if (_game) _lastSoft = _game->Currency(GameParamType::Soft);
    if (_gainText) _gainText->Owner()->SetActive(false);
    // Clears a knock-out left over from an earlier showing, along with its tweens.
    HideKnockedOut();
    Refresh();
    BaseWindow::Open(arguments);
}

void GameWindow::OnSoftChanged() {
    Refresh();
    if (!_game) return;
    const float soft = _game->Currency(GameParamType::Soft);
    const float delta = soft - _lastSoft;
    // The baseline moves on a loss too. Going from 100 to 80 and then to 90 shows "+10", not
    // nothing.
    _lastSoft = soft;
    if (delta <= 0 || !_gainText) return;
    engine::GameObject* label = _gainText->Owner();
    // The active label marks a gain still on show. From 100, a rise to 112 shows "+12"; a further
    // 5 before the label hides makes it "+17", while after that it starts again at "+5".
    _gain = label->ActiveSelf() ? _gain + delta : delta;
    _gainText->SetText(engine::Format("+{0}", static_cast<int>(_gain)));
    _gainText->SetAlpha(1.0f);
    label->SetActive(true);
    engine::Text* text = _gainText;
    engine::UIRect* rect = text->GetRect();
    // The previous run must stop first, or two tweens would write the same position and alpha and
    // the older one would hide the label too early.
    _gainTween.Kill();
    // Rises by GainRise and fades over its last half, on unscaled time like the counter.
    _gainTween = engine::Tween::Float(0.0f, 1.0f, GainTime, [text, rect](float k) {
                     if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, GainRise * k});
                     // Opaque up to the halfway point, then linear in k: at k = 0.75 the alpha is
                     // 0.5 and the label is 52.5 units up.
                     text->SetAlpha(k < 0.5f ? 1.0f : 2.0f * (1.0f - k));
                 })
                     .SetUpdate(true)
                     .OnComplete([label] { label->SetActive(false); });
}

std::string GameWindow::GainShown() const {
    // Tests the whole hierarchy, so the result is also empty when a parent of the label is
    // inactive.
    return _gainText && _gainText->Owner()->ActiveInHierarchy() ? _gainText->GetText() : std::string();
}

void GameWindow::ShowKnockedOut(float seconds) {
    // Without the panel nothing happens at all: neither the flash nor the countdown starts.
    if (!_knockedOut) return;
    _knockedOut->SetActive(true);
    if (_flash) {
        engine::Image* flash = _flash;
        flash->SetAlpha(0.6f);
        _flashTween.Kill();
        // Drops quickly from 0.6 and then rests at 0.18, so a faint tint stays until the panel is
        // hidden.
        _flashTween = engine::Tween::Float(0.6f, 0.18f, 0.4f, [flash](float a) { flash->SetAlpha(a); });
    }
    engine::Text* text = _knockedOutText;
    _countdown.Kill();
    auto write = [text](float left) {
        // Rounding up keeps a started second on display: 2.1 left reads 3, and 0 appears only when
        // the time is over. The max keeps a negative input from showing as a negative count.
        if (text) text->SetText(engine::Format("KNOCKED OUT<br>BACK IN {0}", static_cast<int>(std::ceil(std::max(left, 0.0f)))));
    };
    // Written once by hand so the text is right at once, before the tween makes its first step.
    write(seconds);
    _countdown = engine::Tween::Float(seconds, 0.0f, seconds, write);
}

void GameWindow::HideKnockedOut() {
    // Both tweens are stopped even if there is no panel, so neither goes on writing to the text or
    // the flash.
    _countdown.Kill();
    _flashTween.Kill();
    if (_knockedOut) _knockedOut->SetActive(false);
}

bool GameWindow::KnockedOutShown() const { return _knockedOut && _knockedOut->ActiveInHierarchy(); }

void GameWindow::Close() {
    // A closed window no longer follows the parameters; Open subscribes again and refreshes to
    // catch up.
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
