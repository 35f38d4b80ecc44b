/*
 * Animates a window's scale for opening and closing, relative to the rest scale WindowFit gives
 * for its rect. Both directions share the inherited Tween, so starting one cancels the other, and
 * the callback runs on completion.
 */
#include "game/ui/ScaleGuiAnim.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UIRect.h"
#include "game/ui/WindowFit.h"

namespace game {

void ScaleGuiAnim::DescribeFields(engine::FieldVisitor& f) {
    BaseUIAnimation::DescribeFields(f);
    f("_showStartScale", _showStartScale);
    f("_hideEndScale", _hideEndScale);
}

void ScaleGuiAnim::PlayOpenAnimation(engine::UIRect* rect, Callback callback) {
    Tween.Kill();
    if (!rect) rect = CacheRect;
    if (!rect) {
        // With no rect to animate the callback still runs, at once, so a caller waiting on it can
        // go on.
        if (callback) callback();
        return;
    }
    engine::Transform& t = rect->GetTransform();
    const float rest = WindowFit::RestScale(*rect);
    // With a rest scale of 0.8 and the default 0.5, the window grows from 0.4 to 0.8.
    t.SetLocalScale(engine::Vec3(_showStartScale * rest));
    Tween = engine::Tween::Scale(t, rest, DurationShow).SetEase(CurveShow).SetUpdate(true).OnComplete(std::move(callback));
}

void ScaleGuiAnim::PlayCloseAnimation(engine::UIRect* rect, Callback callback) {
    Tween.Kill();
    if (!rect) rect = CacheRect;
    if (!rect) {
        if (callback) callback();
        return;
    }
    // No start scale is set here, unlike on opening. With a rest scale of 0.8 and the default 0.7
    // it ends at 0.56.
    Tween = engine::Tween::Scale(rect->GetTransform(), _hideEndScale * WindowFit::RestScale(*rect), DurationHide)
                .SetEase(CurveHide)
                .SetUpdate(true)
                .OnComplete(std::move(callback));
}

// The cached rect and the running tween stay this object's own.
void ScaleGuiAnim::CopyFrom(const ScaleGuiAnim& source) {
    DurationShow = source.DurationShow;
    DurationHide = source.DurationHide;
    CurveShow = source.CurveShow;
    CurveHide = source.CurveHide;
    _showStartScale = source._showStartScale;
    _hideEndScale = source._hideEndScale;
}

}  // namespace game
