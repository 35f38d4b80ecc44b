/*
 * Moves a bubble with two chained float tweens that share _tween, both feeding Place. Play sets up
 * the first leg, whose completion starts the second, whose completion ends in Finish and
 * OnFinished. With the default times a flight lasts the given delay plus 0.2 + 0.2 + 0.2 = 0.6
 * seconds.
 */
#include "game/ui/ResourceBubbleUI.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/input/Haptics.h"

namespace game {

void ResourceBubbleUI::DescribeFields(engine::FieldVisitor& f) {
    f("_icon", _icon);
    f("_firstPhaseDuration", _firstPhaseDuration);
    f("_secondPhaseDelay", _secondPhaseDelay);
    f("_secondPhaseDuration", _secondPhaseDuration);
}

// Linear along the current leg; the easing is already in `progress`. From (100, 50) with a delta
// of (200, 100), 0.5 gives (200, 100).
void ResourceBubbleUI::Place(float progress) {
    _progress = progress;
    const engine::Vec2 p = _startMovePos + _delta * progress;
    GetTransform().SetPosition({p.x, p.y, 0.0f});
}

void ResourceBubbleUI::Play(const std::string& icon, engine::Vec2 start, engine::Vec2 target, float delay) {
    // A reused bubble may still have a flight running, which would move it and report a second
    // finish.
    _tween.Kill();
    if (_icon) _icon->SetSprite(icon);
    GetTransform().SetLocalScale(engine::Vec3(1.0f));
    // The first leg runs from the start to a middle point that is the start itself: the
    // icon holds where it appeared.
    _startMovePos = start;
    _middlePos = start;
    _targetPos = target;
    _delta = _middlePos - _startMovePos;
    _phase = Phase::First;
    // Puts the icon at the start now, so it does not wait out the delay where its last flight
    // ended.
    Place(0.0f);
    _tween = engine::Tween::Float(0.0f, 1.0f, _firstPhaseDuration, [this](float v) { Place(v); })
                 .SetEase(engine::Ease::OutCubic)
                 .SetDelay(delay)
                 .SetUpdate(engine::UpdateType::Manual)
                 .SetTarget(this)
                 .OnComplete([this] { StartSecondPhase(); });
}

void ResourceBubbleUI::StartSecondPhase() {
    _phase = Phase::Second;
    // Place measures from _startMovePos, so the leg's origin and delta must change together.
    _startMovePos = _middlePos;
    _delta = _targetPos - _middlePos;
    _tween = engine::Tween::Float(0.0f, 1.0f, _secondPhaseDuration, [this](float v) { Place(v); })
                 .SetEase(engine::Ease::InCubic)
                 .SetDelay(_secondPhaseDelay)
                 .SetUpdate(engine::UpdateType::Manual)
                 .SetTarget(this)
                 .OnComplete([this] { Finish(); });
}

void ResourceBubbleUI::Finish() {
    _tween.Kill();
    engine::Haptics::LightImpact();
    // Raised last, so a listener may call Play at once without the new tween being killed here.
    OnFinished.Raise(this);
}

}  // namespace game
