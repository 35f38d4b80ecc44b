/*
 * Creates tweens in the current TweenManager and changes or queries them later through small
 * handles. A handle holds numbers (manager serial, slot index, generation), and the tween's state
 * lives in the manager's slot. Creation goes through a few shared helpers that pick a kind, pack
 * the goal into a Vec4 and fill in the extra fields. Settings and controls look the slot up again
 * on each call through the handle's own manager, which need not be the current one, and do nothing
 * when it no longer resolves. Settings that shape the timeline are also ignored once the slot is
 * locked.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

using Kind = TweenInternals::Kind;
using Slot = TweenInternals::Slot;
using Internals = TweenInternals;

namespace {

// Gives the current manager for creating a tween, or null. The warning is logged once per process,
// so later creations without a manager fail silently and give empty handles.
TweenManager* Need() {
    TweenManager* m = TweenManager::Current();
    static bool warned = false;
    if (!m && !warned) {
        warned = true;
        Log::Warning("Tween: no current TweenManager; tweens are not made");
    }
    return m;
}

// Bits of a mask, so they can be combined: 1 + 2 + 4 = 7 covers all three axes.
constexpr std::uint8_t AxisX = 1, AxisY = 2, AxisZ = 4, AllAxes = 7;

}  // namespace

Tween::TransformRef::TransformRef(GameObject& o) : transform(&o.GetTransform()) {}
// A null object becomes a null transform instead of being dereferenced, so callers may pass the
// result of a failed lookup.
Tween::TransformRef::TransformRef(GameObject* o) : transform(o ? &o->GetTransform() : nullptr) {}

// Looked up by serial on each call, so the handle holds no pointer to a manager that could dangle.
TweenManager* Tween::Manager() const { return TweenManager::FromSerial(_manager); }

// ---- Creation ----

namespace {
// The common path of the transform tweens. The goal is a Vec4 because the quaternion kinds need
// four numbers; the others leave w at 0.
Tween MakeTransform(Kind kind, Tween::TransformRef t, const Vec4& to, float duration, std::uint8_t axes) {
    TweenManager* m = Need();
    return m ? Internals::CreateTransform(*m, kind, t.transform, to, duration, axes) : Tween{};
}
}  // namespace

Tween Tween::Move(TransformRef t, const Vec3& to, float d) { return MakeTransform(Kind::Position, t, Vec4(to, 0), d, AllAxes); }
// The zeros only fill the vector; the mask names x as the one axis to animate. The other
// single-axis calls follow the same pattern.
Tween Tween::MoveX(TransformRef t, float to, float d) { return MakeTransform(Kind::Position, t, Vec4(to, 0, 0, 0), d, AxisX); }
Tween Tween::MoveY(TransformRef t, float to, float d) { return MakeTransform(Kind::Position, t, Vec4(0, to, 0, 0), d, AxisY); }
Tween Tween::MoveZ(TransformRef t, float to, float d) { return MakeTransform(Kind::Position, t, Vec4(0, 0, to, 0), d, AxisZ); }
Tween Tween::LocalMove(TransformRef t, const Vec3& to, float d) {
    return MakeTransform(Kind::LocalPosition, t, Vec4(to, 0), d, AllAxes);
}
Tween Tween::LocalMoveX(TransformRef t, float to, float d) {
    return MakeTransform(Kind::LocalPosition, t, Vec4(to, 0, 0, 0), d, AxisX);
}
Tween Tween::LocalMoveY(TransformRef t, float to, float d) {
    return MakeTransform(Kind::LocalPosition, t, Vec4(0, to, 0, 0), d, AxisY);
}
Tween Tween::LocalMoveZ(TransformRef t, float to, float d) {
    return MakeTransform(Kind::LocalPosition, t, Vec4(0, 0, to, 0), d, AxisZ);
}

namespace {
Tween MakeJump(Kind kind, Tween::TransformRef t, const Vec3& to, float power, int jumps, float d) {
    Tween tw = MakeTransform(kind, t, Vec4(to, 0), d, AllAxes);
    // The handle may be empty, for want of a manager or a transform, so the extra fields are
    // written only when it resolves.
    if (TweenManager* m = TweenManager::Current())
        if (Slot* s = Internals::Resolve(m, tw)) {
            s->power = power;
            // Zero or negative jump counts become one jump.
            s->count = std::max(1, jumps);
        }
    return tw;
}
Tween MakeRotate(Kind kind, Tween::TransformRef t, const Vec3& euler, float d, RotateMode mode) {
    Tween tw = MakeTransform(kind, t, Vec4(euler, 0), d, AllAxes);
    // The shared creation path takes no mode, so it is stored in the slot afterwards, if a tween
    // was made.
    if (TweenManager* m = TweenManager::Current())
        if (Slot* s = Internals::Resolve(m, tw)) s->rotateMode = mode;
    return tw;
}
}  // namespace

Tween Tween::Jump(TransformRef t, const Vec3& to, float power, int jumps, float d) {
    return MakeJump(Kind::Jump, t, to, power, jumps, d);
}
Tween Tween::LocalJump(TransformRef t, const Vec3& to, float power, int jumps, float d) {
    return MakeJump(Kind::LocalJump, t, to, power, jumps, d);
}
Tween Tween::Rotate(TransformRef t, const Vec3& euler, float d, RotateMode mode) {
    return MakeRotate(Kind::Rotation, t, euler, d, mode);
}
Tween Tween::LocalRotate(TransformRef t, const Vec3& euler, float d, RotateMode mode) {
    return MakeRotate(Kind::LocalRotation, t, euler, d, mode);
}
Tween Tween::RotateQuaternion(TransformRef t, const Quat& to, float d) {
    // Stored in x, y, z, w order, while glm's four-number quaternion constructor takes w first.
    // Code that rebuilds the rotation must reorder them.
    return MakeTransform(Kind::RotationQuat, t, Vec4(to.x, to.y, to.z, to.w), d, AllAxes);
}
Tween Tween::LocalRotateQuaternion(TransformRef t, const Quat& to, float d) {
    return MakeTransform(Kind::LocalRotationQuat, t, Vec4(to.x, to.y, to.z, to.w), d, AllAxes);
}
Tween Tween::Scale(TransformRef t, const Vec3& to, float d) { return MakeTransform(Kind::Scale, t, Vec4(to, 0), d, AllAxes); }
Tween Tween::Scale(TransformRef t, float to, float d) { return MakeTransform(Kind::Scale, t, Vec4(to, to, to, 0), d, AllAxes); }
Tween Tween::ScaleX(TransformRef t, float to, float d) { return MakeTransform(Kind::Scale, t, Vec4(to, 0, 0, 0), d, AxisX); }
Tween Tween::ScaleY(TransformRef t, float to, float d) { return MakeTransform(Kind::Scale, t, Vec4(0, to, 0, 0), d, AxisY); }
Tween Tween::ScaleZ(TransformRef t, float to, float d) { return MakeTransform(Kind::Scale, t, Vec4(0, 0, to, 0), d, AxisZ); }

Tween Tween::ShakePosition(TransformRef t, float d, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
    Tween tw = MakeTransform(Kind::Shake, t, Vec4(strength, 0), d, AllAxes);
    if (TweenManager* m = TweenManager::Current())
        if (Slot* s = Internals::Resolve(m, tw)) {
            // The field that holds the number of jumps in MakeJump holds the vibrato here, again
            // at least 1.
            s->count = std::max(1, vibrato);
            // Limits the randomness to the range 0 to 180.
            s->randomness = std::clamp(randomness, 0.0f, 180.0f);
            s->fadeOut = fadeOut;
        }
    return tw;
}
Tween Tween::ShakePosition(TransformRef t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    // One strength is used for x, y and z alike.
    return ShakePosition(t, d, Vec3(strength), vibrato, randomness, fadeOut);
}

namespace {
// The accessor types are template parameters so that one body serves functions of different value
// types as well as std::monostate, which stands for no accessor.
template <typename Get, typename Set>
Tween MakeValue(Kind kind, Get get, Set set, const Vec4& to, float d) {
    TweenManager* m = Need();
    if (!m) return {};
    Tween tw = Internals::Handle(*m, Internals::Create(*m, kind));
    // Not tested for null, because the slot was created on the line before.
    Slot* s = Internals::Resolve(m, tw);
    s->get = std::move(get);
    s->set = std::move(set);
    s->to = to;
    // A negative duration becomes 0.
    s->duration = std::max(0.0f, d);
    return tw;
}
}  // namespace

Tween Tween::Float(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return MakeValue(Kind::Float, std::move(get), std::move(set), Vec4(to, 0, 0, 0), d);
}
Tween Tween::Vector2(std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to, float d) {
    return MakeValue(Kind::Vec2, std::move(get), std::move(set), Vec4(to, 0, 0), d);
}
Tween Tween::Vector3(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to, float d) {
    return MakeValue(Kind::Vec3, std::move(get), std::move(set), Vec4(to, 0), d);
}
Tween Tween::Color(std::function<Vec4()> get, std::function<void(Vec4)> set, const Vec4& to, float d) {
    return MakeValue(Kind::Vec4, std::move(get), std::move(set), to, d);
}
Tween Tween::Float(float& value, float to, float d) {
    Tween tw = MakeValue(Kind::FloatRef, std::monostate{}, std::monostate{}, Vec4(to, 0, 0, 0), d);
    // The slot keeps the address of the caller's variable, not a copy, so the variable must stay
    // alive and in place for as long as the tween may run.
    if (TweenManager* m = TweenManager::Current())
        if (Slot* s = Internals::Resolve(m, tw)) s->floatRef = &value;
    return tw;
}
Tween Tween::Float(float from, float to, float d, std::function<void(float)> set) {
    Tween tw = MakeValue(Kind::Float, std::monostate{}, std::move(set), Vec4(to, 0, 0, 0), d);
    // There is no getter to read a start value from, so the given one is stored in the slot right
    // away.
    if (TweenManager* m = TweenManager::Current())
        if (Slot* s = Internals::Resolve(m, tw)) s->from.x = from;
    return tw;
}

// Makes a tween that animates nothing and whose completion is the call. The wait is stored as its
// duration, not its delay, so Duration() reports it and SetDelay adds to it. Calling OnComplete on
// the returned handle replaces the callback.
Tween Tween::DelayedCall(float delay, Callback callback, bool unscaledTime) {
    TweenManager* m = Need();
    if (!m) return {};
    Tween tw = Internals::Handle(*m, Internals::Create(*m, Kind::Interval));
    Slot* s = Internals::Resolve(m, tw);
    s->duration = std::max(0.0f, delay);
    s->onComplete = std::move(callback);
    s->unscaled = unscaledTime;
    return tw;
}

Sequence Tween::NewSequence() {
    TweenManager* m = Need();
    if (!m) return {};
    std::uint32_t index = m->Create(Kind::Sequence, true);
    // The generation is read after Create, so the handle matches the slot's present use and not an
    // earlier one.
    return Sequence(m->_serial, index, m->At(index).generation);
}

int Tween::KillTarget(TweenTarget target, bool complete) {
    // Asks for the manager directly instead of through Need, so killing or querying without one
    // gives 0 or false and logs no warning.
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTarget(target, complete) : 0;
}
bool Tween::IsTweening(TweenTarget target) {
    TweenManager* m = TweenManager::Current();
    return m && m->IsTweening(target);
}
int Tween::KillAll(bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillAll(complete) : 0;
}

// ---- Settings ----

// The slot behind this handle, or return when the handle is empty or stale.
#define TWEEN_SLOT_OR_RETURN(result)        \
    TweenManager* m = Manager();            \
    Slot* s = m ? m->Resolve(*this) : nullptr;  \
    if (!s) return result

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) const {
    TWEEN_SLOT_OR_RETURN(*this);
    // Unset is resolved now, so a later change of the manager's default does not reach this tween.
    s->ease = ease == Ease::Unset ? m->DefaultEase() : ease;
    s->easeParam = overshootOrAmplitude;
    s->easePeriod = period;
    // Drops a curve function set earlier, so that the ease just chosen is not overridden by it.
    s->customEase = nullptr;
    return *this;
}
Tween Tween::SetEase(EaseFunction curve) const {
    TWEEN_SLOT_OR_RETURN(*this);
    s->customEase = std::move(curve);
    return *this;
}
Tween Tween::SetDelay(float seconds) const {
    TWEEN_SLOT_OR_RETURN(*this);
    // The delay counts towards where a tween is placed in a sequence, so it is fixed once the
    // tween has started or been placed.
    if (s->Locked()) return *this;
    s->delay = std::max(0.0f, seconds);
    s->delayDone = false;
    return *this;
}
Tween Tween::SetLoops(int loops, LoopType type) const {
    TWEEN_SLOT_OR_RETURN(*this);
    if (s->Locked()) return *this;
    // Negative counts become -1 (endless) and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
    return *this;
}
Tween Tween::SetRelative(bool relative) const {
    TWEEN_SLOT_OR_RETURN(*this);
    if (s->Locked()) return *this;
    s->relative = relative;
    return *this;
}
Tween Tween::SetUpdate(bool unscaledTime) const {
    TWEEN_SLOT_OR_RETURN(*this);
    // Has no lock test, so the time source can be switched while the tween runs. The manual flag
    // stays as it was.
    s->unscaled = unscaledTime;
    return *this;
}
Tween Tween::SetUpdate(UpdateType type, bool unscaledTime) const {
    TWEEN_SLOT_OR_RETURN(*this);
    // Writes both flags, so this overload replaces an unscaled setting made before it.
    s->manual = type == UpdateType::Manual;
    s->unscaled = unscaledTime;
    return *this;
}
Tween Tween::SetTarget(TweenTarget target) const {
    TWEEN_SLOT_OR_RETURN(*this);
    s->targetId = target.Id();
    // Records whether the target has a lifetime to watch. A target without one clears the old
    // token below, so the tween is no longer tied to its previous target's life.
    s->hasTargetLife = target.Life() != nullptr;
    if (s->hasTargetLife)
        s->targetLife = target.Life()->Token();
    else
        s->targetLife.Reset();
    return *this;
}
Tween Tween::OnComplete(Callback callback) const {
    TWEEN_SLOT_OR_RETURN(*this);
    // A slot holds one callback of each sort, so setting another replaces the first.
    s->onComplete = std::move(callback);
    return *this;
}
Tween Tween::OnUpdate(Callback callback) const {
    TWEEN_SLOT_OR_RETURN(*this);
    s->onUpdate = std::move(callback);
    return *this;
}
Tween Tween::OnKill(Callback callback) const {
    TWEEN_SLOT_OR_RETURN(*this);
    s->onKill = std::move(callback);
    return *this;
}

// ---- Control ----

void Tween::Kill(bool complete) const {
    TWEEN_SLOT_OR_RETURN();
    m->KillSlot(_index, complete);
}
void Tween::Pause() const {
    TWEEN_SLOT_OR_RETURN();
    // A tween inside a sequence is driven by that sequence, so its own flag is left alone; Play
    // does the same.
    if (!s->Nested()) s->playing = false;
}
void Tween::Play() const {
    TWEEN_SLOT_OR_RETURN();
    if (!s->Nested()) s->playing = true;
}
bool Tween::IsActive() const {
    // The macro does the whole test: it returns false for an empty or stale handle. A paused tween
    // still counts as active.
    TWEEN_SLOT_OR_RETURN(false);
    return true;
}
bool Tween::IsPlaying() const {
    TWEEN_SLOT_OR_RETURN(false);
    return s->playing;
}
float Tween::Duration(bool includeLoops) const {
    TWEEN_SLOT_OR_RETURN(0.0f);
    if (!includeLoops) return s->duration;
    // -1 stands for endless. The delay is not included: 2 seconds with 3 loops gives 6.
    return s->loops < 0 ? -1.0f : s->duration * static_cast<float>(s->loops);
}
float Tween::Elapsed(bool includeLoops) const {
    TWEEN_SLOT_OR_RETURN(0.0f);
    // An endless tween has no overall length to measure against, so it reports its position within
    // the current loop even when loops are asked for.
    if (!includeLoops || s->loops < 0) return s->pos;
    if (s->Nested()) return s->time;
    // Adds the loops already played to the position in this one: with duration 2, loop 1 and pos
    // 0.5 the result is 2.5.
    return s->duration * static_cast<float>(s->loop) + s->pos;
}

#undef TWEEN_SLOT_OR_RETURN

}  // namespace engine
