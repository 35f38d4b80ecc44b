/*
 * Turns a current value and a maximum into an image fill and places the bar in the world. Attach
 * and Change both end in the easing UpdateProgress, which heads for Fraction. One tween handle
 * serves all redraws and is killed before each new one, so quick successive changes redirect the
 * motion rather than compete for the fill.
 */
#include "game/ui/HealthBarView.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void HealthBarView::DescribeFields(engine::FieldVisitor& f) {
    f("_fill", _fill);
    f("_targetValue", _targetValue);
    f("_currentValue", _currentValue);
}

void HealthBarView::Attach(engine::Transform* parent, const engine::Vec3& position) {
    if (parent) Owner()->SetParent(parent->Owner(), false);
    // Set after parenting, so the bar ends at this world position wherever the parent stands.
    GetTransform().SetPosition(position);
    UpdateProgress();
}

void HealthBarView::Change(float delta) {
    // A target below 0 would make the clamp's range empty.
    _currentValue = std::clamp(_currentValue + delta, 0.0f, std::max(_targetValue, 0.0f));
    UpdateProgress();
}

float HealthBarView::Fraction() const {
    // No maximum yet (a bar not set up): shown empty rather than as a division by zero.
    return _targetValue > 0 ? _currentValue / _targetValue : 0.0f;
}

void HealthBarView::UpdateProgress() {
    _fillTween.Kill();
    if (!_fill) return;
    engine::Image* fill = _fill;
    _fillTween = engine::Tween::Float([fill] { return fill->FillAmount(); }, [fill](float v) { fill->SetFillAmount(v); },
                                      Fraction(), FillDuration)
                     .SetTarget(fill);
}

// Leaves the stored values alone, so the next easing redraw returns to current / target.
void HealthBarView::UpdateProgress(float progressValue) {
    _fillTween.Kill();
    if (_fill) _fill->SetFillAmount(progressValue);
}

void HealthBarView::SetScale(const engine::Vec3& scale) { GetTransform().SetLocalScale(scale); }
void HealthBarView::SetPosition(const engine::Vec3& position) { GetTransform().SetPosition(position); }

void HealthBarView::UpdatePosition(const engine::Vec3& position) {
    GetTransform().SetPosition(position);
    GetTransform().SetLocalRotation(engine::math::Identity);
}

void HealthBarView::Activate() { Owner()->SetActive(true); }
void HealthBarView::Deactivate() { Owner()->SetActive(false); }
void HealthBarView::SetLocalRotation(const engine::Vec3& euler) { GetTransform().SetLocalEulerAngles(euler); }
void HealthBarView::SetWorldRotation(const engine::Vec3& euler) { GetTransform().SetEulerAngles(euler); }

}  // namespace game
