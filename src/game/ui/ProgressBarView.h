#pragma once
// A world-space bar bound to a progress timer (take and open delays at stations). It starts
// full and empties as the timer runs, and is shown only while the timer has made progress.
// When the timer goes back to its pool the bar lets go of it and raises DespawnedEvent, and
// the UI factory takes the bar back.
//
//   ProgressBarView* bar = ui.SpawnProgressBar(point + offset, &takeTimer, true);
//   bar->SetHorizontalRotation(); bar->SetTransparentBackground(); bar->SetBorder(0.8f);
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/base/BaseView.h"
#include "engine/ui/UITypes.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

class GameProgress;

class ProgressBarView : public BaseView {
public:
    engine::Event<ProgressBarView*> DespawnedEvent;

    // Pool re-issue: binds the timer (its updates only when `updatable`), parents the bar
    // under `parent` at world `position` and draws it.
    void Attach(engine::Transform* parent, const engine::Vec3& position, GameProgress* progress, bool updatable);
    // Lets go of the timer bound so far and binds `progress` the same way.
    void ChangeProgress(GameProgress* progress, bool updatable);
    // Fill = 1 - the timer's progress; shown only while that progress is above 0.
    void UpdateProgress();
    void UpdateProgress(float progressValue);
    // The whole bar's local scale / the bar image's local scale of (3, 3, 3).
    void SetScale(const engine::Vec3& scale);
    void SetScale();
    // World position with identity local rotation / world position only.
    void UpdatePosition(const engine::Vec3& position);
    void SetPositions(const engine::Vec3& position);
    void SetTransparentBackground();
    // The bar image lies flat: turned 90 degrees about X.
    void SetHorizontalRotation();
    void SetBorder(float value);
    // The alternative bar colour (_fillMaterial).
    void SetColor();
    // Drops the timer's subscriptions only.
    void RemoveProgress();

    GameProgress* Progress() const { return _progress; }
    engine::Image* Bar() const { return _bar; }
    engine::Image* Background() const { return _bg; }
    bool IsShown() const;

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void Bind(GameProgress* progress, bool updatable);
    void OnProgressDespawned();
    void Show(bool shown);

    engine::Image* _bar = nullptr;
    engine::Image* _bg = nullptr;
    engine::Color _fillMaterial{1.0f, 0.8f, 0.2f, 1.0f};
    GameProgress* _progress = nullptr;
    engine::ScopedSubscription _updated, _despawned;
};

}  // namespace game
