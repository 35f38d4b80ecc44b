#pragma once
// A timeline of tweens played as one: made with Tween::NewSequence(), filled before it
// starts (it starts at the first update after creation, or after its delay).
//
//   Sequence s = Tween::NewSequence();
//   s.Append(Tween::LocalJump(item, slot, 1.0f, 1, 1.0f).SetEase(Ease::Linear).SetDelay(d))
//    .Join(Tween::LocalRotate(item, Vec3(0.0f), 1.0f))
//    .OnComplete([this] { Landed(); });
//
// Placement (DOTween's rules):
// - Append puts a tween at the current end; Join at the start of the last tween placed by
//   Append, Join, Insert or Prepend; Insert at a given time; Prepend at 0, pushing the rest.
// - A placed tween's own delay shifts its start by that much (and a following Join starts
//   with it); its delay then no longer applies on its own. Endless loops inside a sequence
//   play once.
// - AppendInterval / PrependInterval add empty time at the end / the start.
// - Callbacks run when the sequence's time reaches them (going back when the sequence
//   yoyos). Completing the sequence runs those not reached yet.
// - A tween inside a sequence is played by it: its Kill, Complete, Pause and Play do
//   nothing; its own ease, loops and callbacks apply on its part of the timeline. The
//   sequence's ease (Linear by default) reshapes the whole timeline. Incremental loops of
//   a sequence replay like Restart.
// - When the target of any tween inside dies, the whole sequence dies quietly.
// A tween already placed, already started, or the sequence itself is refused with a warning.
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence Append(Tween t) const;
    Sequence Join(Tween t) const;
    Sequence Insert(float atTime, Tween t) const;
    Sequence Prepend(Tween t) const;
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(Callback callback) const;
    Sequence PrependCallback(Callback callback) const;
    Sequence InsertCallback(float atTime, Callback callback) const;

    // The settings of Tween, answering the sequence for chaining.
    Sequence SetEase(Ease ease, float overshootOrAmplitude = EaseDefaultParam, float period = EaseDefaultParam) const {
        Tween::SetEase(ease, overshootOrAmplitude, period);
        return *this;
    }
    Sequence SetEase(EaseFunction curve) const {
        Tween::SetEase(std::move(curve));
        return *this;
    }
    Sequence SetDelay(float seconds) const {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence SetUpdate(bool unscaledTime) const {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence SetUpdate(UpdateType type, bool unscaledTime = false) const {
        Tween::SetUpdate(type, unscaledTime);
        return *this;
    }
    Sequence SetTarget(TweenTarget target) const {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence OnComplete(Callback callback) const {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence OnUpdate(Callback callback) const {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }
    Sequence OnKill(Callback callback) const {
        Tween::OnKill(std::move(callback));
        return *this;
    }

private:
    friend class Tween;
    friend class TweenManager;
    Sequence(std::uint32_t manager, std::uint32_t index, std::uint32_t generation)
        : Tween(manager, index, generation) {}
};

}  // namespace engine
