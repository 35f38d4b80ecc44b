#pragma once
// Value tweens: a handle to one running tween, and the functions that start them.
//
//   TweenManager tweens;   // owned by whoever runs the frame; the first one built is current
//   tweens.Update(Time::DeltaTime(), Time::UnscaledDeltaTime());     // once per frame
//
//   Tween::LocalMove(item, slot, 0.5f).SetEase(Ease::Linear).SetDelay(0.1f)
//       .OnComplete([this] { Landed(); });
//   Tween::ScaleY(zone, 1.0f, 0.66f).SetEase(Ease::InSine);
//   Tween::LocalMoveY(outline, 0.1f, 0.66f).SetRelative().SetLoops(-1, LoopType::Yoyo);
//   Tween::Float([this] { return _fill; }, [this](float v) { _fill = v; }, 1.0f, 0.5f)
//       .SetTarget(this);   // dies with this component; also the shape for fill amounts
//   Tween::KillTarget(&transform);   // every tween on that object
//
// Every creation function uses TweenManager::Current() (a warning and an empty handle when
// there is none). Sequences are in Sequence.h.
//
// Timing rules (those of DOTween, which the game's code assumes):
// - A tween reads its start value when it starts: after its delay, or, inside a sequence,
//   when the sequence reaches it. Two tweens on one property appended one after the other
//   therefore chain.
// - A tween created during an update is first advanced by the next update. The part of a
//   step that is left when a delay ends is played at once.
// - Each frame that advances a tween calls OnUpdate; at the end OnComplete, then OnKill,
//   and the handle goes stale (IsActive false, every operation a no-op). Killing, completing
//   or creating tweens inside any of these callbacks is safe.
// - Kill(true) / Complete() jump to the end values, fire OnComplete once and kill. A tween
//   with endless loops cannot be completed: it is only killed.
// - A tween whose target object is destroyed (or returned to its pool) dies quietly: no
//   value is written and no callback runs. Give getter/setter tweens SetTarget(owner) for that.
// - The default group advances with TweenManager::Update, on scaled time unless
//   SetUpdate(true) asks for unscaled time; SetUpdate(UpdateType::Manual) moves a tween to
//   the group that only TweenManager::ManualUpdate advances.
// - A handle is a small value; copies refer to the same tween. A handle whose tween ended
//   (even if its storage now serves another tween) or whose manager is gone does nothing.
#include <cstdint>
#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class GameObject;
class Sequence;
class Transform;
class TweenManager;
struct TweenInternals;

// Restart: every loop from the start. Yoyo: forth, then back. Incremental: each loop starts
// where the last ended (the change accumulates).
enum class LoopType : std::int32_t { Restart = 0, Yoyo = 1, Incremental = 2 };

// How Euler-angle rotations travel. Fast: the shortest way on each axis (never beyond 180°).
// FastBeyond360: exactly the difference of the angles (720° = two turns). LocalAxisAdd and
// WorldAxisAdd: the angles are added to the start rotation about its own or the world axes.
enum class RotateMode : std::int32_t { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

enum class UpdateType : std::int32_t { Normal = 0, Manual = 1 };

class Tween {
public:
    // A transform to animate, given however the caller holds it (null makes no tween).
    struct TransformRef {
        TransformRef(Transform& t) : transform(&t) {}
        TransformRef(Transform* t) : transform(t) {}
        TransformRef(GameObject& o);
        TransformRef(GameObject* o);
        Transform* transform;
    };
    using Callback = std::function<void()>;
    using EaseFunction = std::function<float(float)>;

    Tween() = default;  // an empty handle

    // ---- Creation (in TweenManager::Current()) ----
    // World or local position; the X/Y/Z forms write one axis and leave the others as they are.
    static Tween Move(TransformRef t, const Vec3& to, float duration);
    static Tween MoveX(TransformRef t, float to, float duration);
    static Tween MoveY(TransformRef t, float to, float duration);
    static Tween MoveZ(TransformRef t, float to, float duration);
    static Tween LocalMove(TransformRef t, const Vec3& to, float duration);
    static Tween LocalMoveX(TransformRef t, float to, float duration);
    static Tween LocalMoveY(TransformRef t, float to, float duration);
    static Tween LocalMoveZ(TransformRef t, float to, float duration);
    // An arc to `to`: `jumps` hops of height `power` (each up with OutQuad, down mirrored),
    // while the horizontal part and the height difference follow the tween's ease.
    static Tween Jump(TransformRef t, const Vec3& to, float power, int jumps, float duration);
    static Tween LocalJump(TransformRef t, const Vec3& to, float power, int jumps, float duration);
    // To Euler degrees, or to a quaternion along the shorter arc.
    static Tween Rotate(TransformRef t, const Vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(TransformRef t, const Vec3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween RotateQuaternion(TransformRef t, const Quat& to, float duration);
    static Tween LocalRotateQuaternion(TransformRef t, const Quat& to, float duration);
    // Local scale.
    static Tween Scale(TransformRef t, const Vec3& to, float duration);
    static Tween Scale(TransformRef t, float to, float duration);
    static Tween ScaleX(TransformRef t, float to, float duration);
    static Tween ScaleY(TransformRef t, float to, float duration);
    static Tween ScaleZ(TransformRef t, float to, float duration);
    // Shakes the world position about where it started and ends there: `vibrato` moves per
    // second, each the reverse of the last, up to randomness/180 shorter than `strength`
    // (per axis), and shrinking towards the end when fadeOut. Drawn from the seeded Random
    // when the shake starts.
    static Tween ShakePosition(TransformRef t, float duration, const Vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(TransformRef t, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    // Any value through a getter (read at start) and a setter: fill amounts, fields of view,
    // animator floats, UI sizes, colours.
    static Tween Float(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween Vector2(std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to, float duration);
    static Tween Vector3(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to, float duration);
    static Tween Color(std::function<Vec4()> get, std::function<void(Vec4)> set, const Vec4& to, float duration);
    // A float variable (give SetTarget(owner) when the variable lives in an object that can die).
    static Tween Float(float& value, float to, float duration);
    // From one number to another, reported to `set`; nothing is read.
    static Tween Float(float from, float to, float duration, std::function<void(float)> set);
    // Calls `callback` after `delay` seconds.
    static Tween DelayedCall(float delay, Callback callback, bool unscaledTime = false);

    static Sequence NewSequence();

    // ---- By target, in the current manager ----
    // Every tween or sequence whose target is `target` (a tween inside a sequence is
    // controlled through its sequence). Answers how many were killed.
    static int KillTarget(TweenTarget target, bool complete = false);
    static int CompleteTarget(TweenTarget target) { return KillTarget(target, true); }
    static bool IsTweening(TweenTarget target);
    static int KillAll(bool complete = false);

    // ---- Settings (each answers the handle, for chaining) ----
    // Delay, loops and relative are fixed once the tween has started or joined a sequence.
    Tween SetEase(Ease ease, float overshootOrAmplitude = EaseDefaultParam, float period = EaseDefaultParam) const;
    Tween SetEase(EaseFunction curve) const;  // progress 0..1 -> eased progress
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;  // -1: endless
    // The end value is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    Tween SetUpdate(bool unscaledTime) const;
    Tween SetUpdate(UpdateType type, bool unscaledTime = false) const;
    Tween SetTarget(TweenTarget target) const;
    Tween OnComplete(Callback callback) const;
    Tween OnUpdate(Callback callback) const;
    Tween OnKill(Callback callback) const;

    // ---- Control ----
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

    bool IsActive() const;  // started or waiting, and not yet ended
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }
    // Length of one loop, or of all loops (-1 when endless); 0 for an empty handle.
    float Duration(bool includeLoops = false) const;
    // Time played, without the delay, within the current loop or over all loops (endless
    // loops: within the current one).
    float Elapsed(bool includeLoops = false) const;

    bool operator==(const Tween& o) const = default;

protected:
    friend class TweenManager;
struct TweenInternals;
    friend class Sequence;
    friend struct TweenInternals;
    Tween(std::uint32_t manager, std::uint32_t index, std::uint32_t generation)
        : _manager(manager), _index(index), _generation(generation) {}
    TweenManager* Manager() const;

    std::uint32_t _manager = 0;  // serial of the owning manager; 0 for an empty handle
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
