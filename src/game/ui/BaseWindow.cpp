/*
 * Drives a window through its states: InitWindow gathers buttons and animations and leaves the
 * object inactive, then Open and Close switch it on and off. With animations the state stays
 * PlayingAnim until their callbacks reach FinishOpen or FinishClose; with none, those run at once.
 * InitWindow has to come first, since it fills the animation list and the rectangle the other
 * methods read.
 */
#include "game/ui/BaseWindow.h"

#include <cmath>

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIRect.h"
#include "game/core/AppEventProvider.h"
#include "game/core/SceneData.h"
#include "game/ui/BaseButton.h"
#include "game/ui/CloseWindowButton.h"
#include "game/ui/ScaleGuiAnim.h"
#include "game/ui/WindowBack.h"
#include "game/ui/WindowFit.h"

namespace game {

void BaseWindow::DescribeFields(engine::FieldVisitor& f) {
    f("_addToOpenedStack", _addToOpenedStack);
    f("_toOpenedOverStack", _toOpenedOverStack);
    f("_ignoreAnimations", _ignoreAnimations);
}

void BaseWindow::Construct(engine::Container& c) {
    _sceneData = c.Resolve<SceneData>();
    _provider = c.Resolve<AppEventProvider>();
}

void BaseWindow::InitWindow() {
    _state = WindowState::Closed;
    engine::GameObject* self = Owner();
    _closeButton = self->GetComponentInChildren<CloseWindowButton>(true);
    _windowBack = self->GetComponentInChildren<WindowBack>(true);
    _windowAnimations.clear();
    if (!_ignoreAnimations) {
        _windowAnimations = self->GetComponentsInChildren<BaseUIAnimation>(true);
        if (_windowAnimations.empty()) {
            // Without scene data or a ScaleGuiAnim under it, source stays null and the added
            // animation keeps its own default values.
            const ScaleGuiAnim* source =
                _sceneData ? _sceneData->Owner()->GetComponentInChildren<ScaleGuiAnim>(true) : nullptr;
            auto* anim = self->AddComponent<ScaleGuiAnim>();
            if (source) anim->CopyFrom(*source);
            _windowAnimations.push_back(anim);
        }
        for (BaseUIAnimation* a : _windowAnimations) a->CacheTarget();
    }
    engine::GameObject* inner = self->Find(INNER_WINDOW);
    _windowRect = inner ? inner->GetComponent<engine::UIRect>() : nullptr;
    if (_closeButton) _closeButton->SetCallback([this] { CloseViaButton(); });
    if (_closeButton && _windowBack) {
        // The tap goes through the close button's click handling rather than straight to
        // CloseViaButton, so a tutorial restriction on that button holds for the background too.
        if (BaseButton* back = _windowBack->Button()) back->SetCallback([this] { _closeButton->SimulateClick(); });
    }
    self->SetActive(false);
}

void BaseWindow::Open(const std::vector<std::any>&) {
    Owner()->SetActive(true);
    if (_windowAnimations.empty()) {
        FinishOpen();
        return;
    }
    _state = WindowState::PlayingAnim;
    for (BaseUIAnimation* a : _windowAnimations) a->PlayOpenAnimation(_windowRect, [this] { FinishOpen(); });
}

void BaseWindow::Close() {
    if (_windowAnimations.empty()) {
        FinishClose();
        return;
    }
    _state = WindowState::PlayingAnim;
    for (BaseUIAnimation* a : _windowAnimations) a->PlayCloseAnimation(_windowRect, [this] { FinishClose(); });
}

void BaseWindow::FinishOpen() {
    _state = WindowState::Opened;
    Opened.Raise(this);
}

void BaseWindow::FinishClose() {
    // Hidden and marked Closed before the event is raised, so listeners already find the window in
    // its final state.
    Owner()->SetActive(false);
    _state = WindowState::Closed;
    Closed.Raise(this);
}

void BaseWindow::FitToScreen() {
    if (_state != WindowState::Opened || !_windowRect || _windowAnimations.empty()) return;
    const float rest = WindowFit::RestScale(*_windowRect);
    engine::Transform& t = _windowRect->GetTransform();
    // Only x is compared because the scale is written uniformly. With a rest scale of 0.8, a scale
    // of 0.80005 is left alone, while 1.0 is set to 0.8.
    if (std::abs(t.LocalScale().x - rest) > 1e-4f) t.SetLocalScale(engine::Vec3(rest));
}

void BaseWindow::CloseViaButton() {
    if (_provider) _provider->TriggerEvent(AppEventType::Tutorial, GameEvents::CloseWindow);
    Close();
}

}  // namespace game
