/*
 * Drives the visible parts of a touch zone and passes its collider's events on. Init hooks the
 * collider, after which whoever subscribed to the public events hears of each entry and exit,
 * unfiltered. The scale tweens and the outline's bobbing share one tween handle, so starting one
 * ends the other.
 */
#include "game/points/InteractiveView.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// Seconds for one tween leg. The bobbing goes up in one leg and back in the next, so a full cycle
// takes 1.32 s.
constexpr float TweenTime = 0.66f;
}

void InteractiveView::Init() {
    if (!_collider) return;
    _enter = _collider->OnTriggerEnter.Subscribe([this](engine::Collider& c) { OnTriggerEnterAction.Raise(c); });
    _exit = _collider->OnTriggerExit.Subscribe([this](engine::Collider& c) { OnTriggerExitAction.Raise(c); });
}

void InteractiveView::DescribeFields(engine::FieldVisitor& f) {
    f("_text", _text);
    f("_outline", _outline);
    f("_pointImage", _pointImage);
    f("_buyVfx", _buyVfx);
    f("_collider", _collider);
    f("_animation", _animation);
}

void InteractiveView::Show() {
    if (_text) _text->Owner()->SetActive(true);
    if (_outline) _outline->SetActive(true);
    ActivateCollider();
}

void InteractiveView::Show(bool needAnim) {
    Show();
    if (needAnim) StartAnimating();
}

// Turning the collider off with the visuals keeps an invisible zone from reacting to touch.
void InteractiveView::Hide() {
    if (_text) _text->Owner()->SetActive(false);
    if (_outline) _outline->SetActive(false);
    DeactivateCollider();
}

void InteractiveView::ActivateCollider() {
    if (_collider) _collider->SetEnabled(true);
}

void InteractiveView::DeactivateCollider() {
    if (_collider) _collider->SetEnabled(false);
}

// Affects only the object and its height. The collider has its own switch, so a zone hidden with
// Hide also needs Show or ActivateCollider.
void InteractiveView::ActivateInTween() {
    Owner()->SetActive(true);
    _tweener.Kill();
    _tweener = engine::Tween::ScaleY(Owner(), 1.0f, TweenTime).SetEase(engine::Ease::InSine);
}

void InteractiveView::DeactivateInTween() {
    _tweener.Kill();
    _tweener = engine::Tween::ScaleY(Owner(), 0.0f, TweenTime).SetEase(engine::Ease::InBack);
}

void InteractiveView::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
}

void InteractiveView::PlayAnimation() {
    if (_animation) _animation->Play();
}

void InteractiveView::StartAnimating() {
    // Killed before the outline check, so a scale tween under way ends here even when there is no
    // outline to bob.
    _tweener.Kill();
    if (!_outline) return;
    // Relative, so the outline rises 0.1 from wherever it stands rather than moving to height 0.1.
    // The loop count of -1 repeats it without end.
    _tweener = engine::Tween::LocalMoveY(_outline, 0.1f, TweenTime)
                   .SetRelative()
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(-1, engine::LoopType::Yoyo);
}

void InteractiveView::StopAnimation() {
    if (_animation) _animation->Stop();
    GetTransform().SetLocalScale(engine::Vec3(1.0f));
}

void InteractiveView::HidePointImage() {
    if (_pointImage) _pointImage->SetActive(false);
}

void InteractiveView::PlayVfx() {
    for (engine::ParticleSystem* fx : _buyVfx)
        if (fx) fx->Play();
}

}  // namespace game
