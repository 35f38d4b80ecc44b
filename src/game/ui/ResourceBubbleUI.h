#pragma once
// A pooled currency icon flying to its counter in two legs: it holds at the start point,
// then after a pause speeds to the target and reports OnFinished (with a haptic pulse).
// Its tweens run in the manual group that the game's frame advances only in play, so icons
// freeze while the game is not playing.
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class UIRect;
}  // namespace engine

namespace game {

class ResourceBubbleUI : public engine::Component {
public:
    enum class Phase : int { First = 0, Second = 1 };

    engine::Event<ResourceBubbleUI*> OnFinished;

    // Starts at `start` (screen points) after `delay` seconds, ends at `target`.
    void Play(const std::string& icon, engine::Vec2 start, engine::Vec2 target, float delay);

    Phase CurrentPhase() const { return _phase; }
    engine::Vec2 StartPosition() const { return _startMovePos; }
    engine::Vec2 TargetPosition() const { return _targetPos; }
    engine::Image* Icon() const { return _icon; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void StartSecondPhase();
    void Finish();
    void Place(float progress);

    engine::Image* _icon = nullptr;
    float _firstPhaseDuration = 0.2f;
    float _secondPhaseDelay = 0.2f;
    float _secondPhaseDuration = 0.2f;
    engine::Vec2 _startMovePos{0.0f};
    engine::Vec2 _middlePos{0.0f};
    engine::Vec2 _targetPos{0.0f};
    engine::Vec2 _delta{0.0f};
    Phase _phase = Phase::First;
    engine::Tween _tween;
    float _progress = 0;
};

}  // namespace game
