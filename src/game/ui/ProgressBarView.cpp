/*
 * Draws a timer's progress as a fill and hides the whole object at zero. Attach and ChangeProgress
 * go through Bind, which subscribes to the timer, and then draw once. From there the timer's
 * events drive the redraws and the release.
 */
#include "game/ui/ProgressBarView.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/economy/GameProgress.h"

namespace game {

void ProgressBarView::DescribeFields(engine::FieldVisitor& f) {
    f("_bar", _bar);
    f("_bg", _bg);
    f("_fillMaterial", _fillMaterial);
}

void ProgressBarView::Attach(engine::Transform* parent, const engine::Vec3& position, GameProgress* progress,
                            bool updatable) {
    Bind(progress, updatable);
    if (parent) Owner()->SetParent(parent->Owner(), false);
    // Set after parenting, since a new parent that keeps the local pose would shift the world
    // position.
    GetTransform().SetPosition(position);
    UpdateProgress();
}

void ProgressBarView::ChangeProgress(GameProgress* progress, bool updatable) {
    // Bind leaves _updated alone when `updatable` is false, so without this the former timer would
    // go on redrawing the bar.
    RemoveProgress();
    Bind(progress, updatable);
    UpdateProgress();
}

// A bar that is not updatable still hears the despawn, but redraws only when a caller asks.
void ProgressBarView::Bind(GameProgress* progress, bool updatable) {
    _progress = progress;
    if (!progress) return;
    if (updatable) _updated = progress->UpdatedEvent.Subscribe([this] { UpdateProgress(); });
    _despawned = progress->DespawnedEvent.Subscribe([this] { OnProgressDespawned(); });
}

// _progress stays set, so a later UpdateProgress() still reads that timer.
void ProgressBarView::RemoveProgress() {
    _updated.Reset();
    _despawned.Reset();
}

void ProgressBarView::OnProgressDespawned() {
    RemoveProgress();
    // Cleared before the event is raised, so a listener that binds a new timer does not have it
    // wiped afterwards.
    _progress = nullptr;
    DespawnedEvent.Raise(this);
}

void ProgressBarView::UpdateProgress() {
    const float value = _progress ? _progress->ProgressValue() : 0.0f;
    // A timer at 0.25 leaves the bar 0.75 full. With no timer the value is 0 and the bar hides.
    if (_bar) _bar->SetFillAmount(1.0f - value);
    Show(value > 0.0f);
}

// Takes the fill itself, not inverted: 0.25 here fills a quarter of the bar.
void ProgressBarView::UpdateProgress(float progressValue) {
    if (_bar) _bar->SetFillAmount(progressValue);
    Show(progressValue > 0.0f);
}

void ProgressBarView::Show(bool shown) { Owner()->SetActive(shown); }

bool ProgressBarView::IsShown() const { return Owner()->ActiveSelf(); }

void ProgressBarView::SetScale(const engine::Vec3& scale) { GetTransform().SetLocalScale(scale); }

void ProgressBarView::SetScale() {
    if (_bar) _bar->GetTransform().SetLocalScale(engine::Vec3(3.0f));
}

void ProgressBarView::UpdatePosition(const engine::Vec3& position) {
    GetTransform().SetPosition(position);
    GetTransform().SetLocalRotation(engine::math::Identity);
}

void ProgressBarView::SetPositions(const engine::Vec3& position) { GetTransform().SetPosition(position); }

void ProgressBarView::SetTransparentBackground() {
    if (_bg) _bg->SetAlpha(0.0f);
}

void ProgressBarView::SetHorizontalRotation() {
    if (_bar) _bar->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
}

void ProgressBarView::SetBorder(float value) {
    if (_bar) _bar->SetSliceBorder(value);
}

void ProgressBarView::SetColor() {
    if (_bar) _bar->SetColor(_fillMaterial);
}

}  // namespace game
