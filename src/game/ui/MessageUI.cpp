/*
 * Plays one message through a chain of timed steps: Show starts a rise and a timer, the timer
 * calls Hide, and a second timer calls Finish, which raises OnFinished. Movement and lifetime have
 * separate tweens, so MoveTo can redirect the message without changing when it ends.
 */
#include "game/ui/MessageUI.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace game {

void MessageUI::DescribeFields(engine::FieldVisitor& f) {
    f("_text", _text);
    f("_back", _back);
    f("_animation", _animation);
}

void MessageUI::Init() {
    _rect = Owner()->GetComponent<engine::UIRect>();
    if (_back) _defaultBackColor = _back->GetColor();
    if (_text) _defaultTextColor = _text->GetColor();
}

const std::string& MessageUI::Text() const {
    // A static string, because the function returns a reference that must outlive the call.
    static const std::string none;
    return _text ? _text->GetText() : none;
}

void MessageUI::Show(const std::string& text) {
    _hiding = false;
    _moveTween.Kill();
    // A timer left from an earlier use would otherwise end the new message too soon.
    _visibleTween.Kill();
    engine::Transform& t = GetTransform();
    t.SetLocalScale(engine::Vec3(1.0f));
    if (_rect)
        _rect->SetAnchoredPosition({0.0f, 0.0f});
    else
        t.SetLocalPosition(engine::Vec3(0.0f));
    if (_text) {
        _text->SetText(text);
        _text->SetColor(_defaultTextColor);
    }
    if (_back) _back->SetColor(_defaultBackColor);
    _moveTween = engine::Tween::LocalMoveY(t, Step, RiseDuration);
    _visibleTween = engine::Tween::DelayedCall(VisibleTime, [this] { Hide(); }).SetTarget(this);
}

void MessageUI::MoveTo(float height) {
    _moveTween.Kill();
    _moveTween = engine::Tween::LocalMoveY(GetTransform(), height, ShiftDuration);
}

void MessageUI::Hide() {
    _hiding = true;
    if (_animation) _animation->Play();
    _moveTween.Kill();
    engine::Transform& t = GetTransform();
    // Relative to the present height, unlike the rise in Show: a message moved up to 240 leaves
    // towards 360.
    _moveTween = engine::Tween::LocalMoveY(t, t.LocalPosition().y + Step, RiseDuration);
    // The end does not hang on the rise, which a newer message may replace.
    _visibleTween = engine::Tween::DelayedCall(RiseDuration, [this] { Finish(); }).SetTarget(this);
}

void MessageUI::Finish() {
    _moveTween.Kill();
    _visibleTween.Kill();
    // Raised last, with both tweens stopped, since a listener may show this message again at once.
    OnFinished.Raise(this);
}

}  // namespace game
