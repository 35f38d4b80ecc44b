#pragma once
// A world-space health bar (enemies, gates, the player): a fill showing current / target,
// eased over half a second on every change.
//
//   bar->SetTarget(100); bar->SetValue(100); bar->Change(0); bar->Deactivate();
//   ... bar->Activate(); bar->Change(-damage);
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/base/BaseView.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

class HealthBarView : public BaseView {
public:
    static constexpr float FillDuration = 0.5f;

    engine::Event<HealthBarView*> DespawnedEvent;

    // Pool re-issue: parents the bar under `parent` at world `position` and redraws it.
    void Attach(engine::Transform* parent, const engine::Vec3& position);
    // The maximum / the current value; neither redraws.
    void SetTarget(float value) { _targetValue = value; }
    void SetValue(float value) { _currentValue = value; }
    // current = clamp(current + delta, 0, target), then the fill eases to it.
    void Change(float delta);
    // Eases the fill to current / target; the value form sets it at once.
    void UpdateProgress();
    void UpdateProgress(float progressValue);
    void SetScale(const engine::Vec3& scale);
    void SetPosition(const engine::Vec3& position);
    // World position with identity local rotation.
    void UpdatePosition(const engine::Vec3& position);
    void Activate();
    void Deactivate();
    void RemoveProgress() { Deactivate(); }
    void SetLocalRotation(const engine::Vec3& euler);
    void SetWorldRotation(const engine::Vec3& euler);

    float TargetValue() const { return _targetValue; }
    float CurrentValue() const { return _currentValue; }
    engine::Image* Fill() const { return _fill; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    float Fraction() const;

    engine::Image* _fill = nullptr;
    float _targetValue = 0;
    float _currentValue = 0;
    engine::Tween _fillTween;
};

}  // namespace game
