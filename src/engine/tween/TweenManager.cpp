/*
 * Keeps every tween in a pooled slot and moves it forward in time, writing the value it animates
 * and firing its callbacks. Each update pass walks the active list: a slot waits out its delay,
 * reads its start value in Startup, then writes through Apply or, for a sequence, steps its
 * children through SequenceGoto and SequencePass. Handles carry a manager serial, a slot index and
 * a generation, and work only while all three match. Ending a tween just marks its slot dead.
 * Flush recycles dead slots once the shared _depth counter is back at zero, so callbacks may kill
 * or create tweens in the middle of a pass.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/StableSort.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

namespace {

using Slot = TweenInternals::Slot;

// A frame this long would otherwise replay thousands of loop ends of a tiny looping
// sequence; past this many, whole loops are skipped.
constexpr int MaxLoopStepsPerUpdate = 64;

// A function-local static exists as soon as the first manager registers, even if that manager is
// itself built during static initialisation.
std::vector<TweenManager*>& LiveManagers() {
    static std::vector<TweenManager*> live;
    return live;
}
// Returns a reference to the pointer so that callers can assign through it.
TweenManager*& CurrentManager() {
    static TweenManager* current = nullptr;
    return current;
}

// Quaternions are kept in a Vec4 as x, y, z, w, while the Quat constructor takes w first. Both
// conversions must keep to this order.
Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
Vec4 FromQuat(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }

// Brings an angle into -180..180. fmod keeps the sign, so both corrections are needed: 350 becomes
// -10 and -270 becomes 90.
float WrapHalfTurn(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

// An integer bit mixer: equal inputs give equal outputs, which lets a shake recompute its points
// each frame instead of storing them.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
// Keeps the top 24 bits of the hash and divides by 2^24, which a float holds exactly, so the
// result is at least 0 and strictly below 1.
float Unit(std::uint32_t seed, std::uint32_t n) {
    return static_cast<float>(Hash(seed ^ Hash(n + 0x9e3779b9u)) >> 8) * (1.0f / 16777216.0f);
}

// Offset of shake point i (of n; the last is the start position itself). Each point reverses
// the one before and is shortened by up to randomness/180 of the strength; derived from the
// seed so nothing is stored per point.
Vec3 ShakeOffset(const Slot& s, int i, int n) {
    // Index -1 is the rest position before the first point, so the first leg starts from zero
    // offset.
    if (i < 0 || i >= n - 1) return Vec3(0.0f);
    // With n = 10 the factor falls from 1.0 at point 0 to 0.2 at point 8, the last point that has
    // an offset.
    float fade = s.fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
    float jitter = std::min(1.0f, s.randomness / 180.0f);
    float sign = (i & 1) ? -1.0f : 1.0f;
    Vec3 v;
    for (int c = 0; c < 3; ++c) {
        // The starting direction is drawn once per axis and does not depend on i. The alternating
        // sign can therefore reverse every point against the one before.
        float base = Unit(s.seed, 0x100u + static_cast<std::uint32_t>(c)) < 0.5f ? -1.0f : 1.0f;
        float shorten = jitter * Unit(s.seed, static_cast<std::uint32_t>(i * 3 + c));
        v[c] = s.to[c] * fade * sign * base * (1.0f - shorten);
    }
    return v;
}

// Rises fast and flattens out: 0 gives 0, 0.5 gives 0.75, 1 gives 1.
float OutQuad(float t) { return -t * (t - 2.0f); }

}  // namespace

// ---- Lifetime and lookup ----

TweenManager::TweenManager() {
    // Serials start at 1 because 0 marks an empty handle.
    static std::uint32_t lastSerial = 0;
    _serial = ++lastSerial;
    LiveManagers().push_back(this);
    if (!CurrentManager()) CurrentManager() = this;
}

TweenManager::~TweenManager() {
    auto& live = LiveManagers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // No other live manager is promoted here. There is no current one until MakeCurrent is called
    // or a new manager is built.
    if (CurrentManager() == this) CurrentManager() = nullptr;
}

TweenManager* TweenManager::Current() { return CurrentManager(); }
void TweenManager::MakeCurrent() { CurrentManager() = this; }

// Handles store a serial instead of a pointer, so one that outlives its manager finds nothing here
// rather than following a dangling address.
TweenManager* TweenManager::FromSerial(std::uint32_t serial) {
    if (serial == 0) return nullptr;
    for (TweenManager* m : LiveManagers())
        if (m->_serial == serial) return m;
    return nullptr;
}

// The index is tested before At uses it. MarkDead raises the generation, so a handle stops
// resolving the moment its tween ends, before the slot is recycled.
TweenManager::Slot* TweenManager::Resolve(const Tween& t) const {
    if (t._manager != _serial || t._index >= _slotCount) return nullptr;
    Slot& s = At(t._index);
    return s.generation == t._generation && s.Alive() ? &s : nullptr;
}

Tween TweenManager::Handle(std::uint32_t index) const { return Tween(_serial, index, At(index).generation); }

// Slots live in separately allocated chunks, so growing the pool does not move existing ones. The
// code relies on this wherever it holds a Slot reference across a callback that may create tweens.
void TweenManager::Reserve(std::size_t count) {
    while (_chunks.size() * ChunkSize < count) _chunks.push_back(std::make_unique<Slot[]>(ChunkSize));
    _active.reserve(count);
    _free.reserve(count);
    _dead.reserve(count);
    _spareChildren.reserve(count);
}

// Takes the most recently freed slot, or the next unused one. Only top-level slots enter _active;
// a sequence's callback slots are reachable through its children alone.
std::uint32_t TweenManager::Create(Kind kind, bool topLevel) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        if (_slotCount == _chunks.size() * ChunkSize) _chunks.push_back(std::make_unique<Slot[]>(ChunkSize));
        index = _slotCount++;
    }
    Slot& s = At(index);
    s.state = Slot::State::Alive;
    s.kind = kind;
    // A sequence starts out linear whatever the default ease is; otherwise SequenceRender would
    // bend the timing of all its children.
    s.ease = kind == Kind::Sequence ? Ease::Linear : _defaultEase;
    if (kind == Kind::Sequence && !_spareChildren.empty()) {
        s.children = std::move(_spareChildren.back());
        _spareChildren.pop_back();
    }
    if (topLevel) _active.push_back(index);
    return index;
}

Tween TweenManager::CreateTransform(Kind kind, Transform* t, const Vec4& to, float duration, std::uint8_t axes) {
    if (!t) return {};
    std::uint32_t index = Create(kind, true);
    Slot& s = At(index);
    s.transform = t;
    s.to = to;
    // A negative duration becomes zero, which AdvanceTop treats as finished on the first step when
    // the loops are finite.
    s.duration = std::max(0.0f, duration);
    s.axes = axes;
    // The id is the address of the owner's Lifetime base, and ids are compared by address. Without
    // an owner the transform itself is the id and no lifetime is recorded, so TargetAlive cannot
    // notice its destruction.
    if (GameObject* owner = t->Owner()) {
        s.targetId = static_cast<const Lifetime*>(owner);
        s.targetLife = s.subjectLife = owner->Token();
        s.hasTargetLife = s.hasSubjectLife = true;
    } else {
        s.targetId = t;
    }
    return Handle(index);
}

// Counts instead of returning the list size, because _active can still hold dead slots and tweens
// that have since joined a sequence.
std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (std::uint32_t i : _active) {
        const Slot& s = At(i);
        n += s.Alive() && !s.Nested();
    }
    return n;
}

// ---- Frame ----

void TweenManager::Update(float scaledDt, float unscaledDt) { UpdateGroup(UpdateType::Normal, scaledDt, unscaledDt); }
void TweenManager::ManualUpdate(float scaledDt, float unscaledDt) {
    UpdateGroup(UpdateType::Manual, scaledDt, unscaledDt);
}

// Raising _depth holds back Flush, which would otherwise shift _active under this loop and destroy
// callbacks that are still running. If a callback calls an update again, only the outermost pass
// flushes.
void TweenManager::UpdateGroup(UpdateType group, float scaledDt, float unscaledDt) {
    scaledDt = std::max(0.0f, scaledDt);
    unscaledDt = std::max(0.0f, unscaledDt);
    const bool manual = group == UpdateType::Manual;
    ++_depth;
    // Tweens created by callbacks during this pass land beyond n and start next time.
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t index = _active[i];
        Slot& s = At(index);
        if (!s.Alive() || s.Nested() || !s.playing || s.manual != manual) continue;
        AdvanceTop(index, s.unscaled ? unscaledDt : scaledDt);
    }
    --_depth;
    if (_depth == 0) Flush();
}

// A slot without a recorded lifetime counts as alive; when both lifetimes are set, both must still
// hold.
bool TweenManager::TargetAlive(const Slot& s) const {
    return (!s.hasTargetLife || !s.targetLife.Expired()) && (!s.hasSubjectLife || !s.subjectLife.Expired());
}

void TweenManager::AdvanceTop(std::uint32_t index, float dt) {
    Slot& s = At(index);
    // Tested before anything is read or written, since Startup and Apply use the raw transform
    // pointer.
    if (!TargetAlive(s)) {
        MarkDead(index, false);
        return;
    }
    if (!s.delayDone) {
        s.elapsedDelay += dt;
        if (s.elapsedDelay < s.delay) return;
        // With a delay of 0.1, 0.08 already waited and a step of 0.05, the remaining 0.03 is
        // played in this same call.
        dt = s.elapsedDelay - s.delay;
        s.elapsedDelay = s.delay;
        s.delayDone = true;
    }
    if (!s.started) Startup(s);

    const float d = s.duration;
    const bool finite = s.loops >= 0;
    int loop = s.loop;
    float pos = s.pos + dt;
    bool done = false;
    // Dividing by a zero length is avoided here. A finite tween goes straight to its last loop and
    // ends; an endless one stays at position 0 and is applied on every update.
    if (d <= 0.0f) {
        pos = 0.0f;
        if (finite) {
            loop = s.loops - 1;
            done = true;
        }
    } else if (pos >= d) {
        // Whole loops crossed in this step. With d = 0.5 and pos = 1.2 it is 2: from loop 0 of 3
        // the tween lands in loop 2 at 0.2, while with only 2 loops it stops at the end of loop 1.
        // The cap keeps the later cast to int in range.
        float ahead = std::min(std::floor(pos / d), 1e9f);
        if (finite && static_cast<float>(loop) + ahead >= static_cast<float>(s.loops)) {
            loop = s.loops - 1;
            pos = d;
            done = true;
        } else {
            pos = std::min(std::max(0.0f, pos - ahead * d), d);
            int steps = static_cast<int>(ahead);
            loop += steps;
            // Moves the stored loop closer to the target so that SequenceGoto has fewer loops to
            // replay. For 100 steps it skips 36 and replays 64; for 101 it also skips 36 and
            // replays 65. Callbacks inside the skipped loops do not fire.
            if (s.kind == Kind::Sequence && steps > MaxLoopStepsPerUpdate)
                s.loop += (steps - MaxLoopStepsPerUpdate) & ~1;  // in pairs: a yoyo keeps its direction
        }
    }

    if (s.kind == Kind::Sequence) {
        // False means the target of some child is gone, which ends the whole sequence without
        // OnKill. SequenceGoto stores loop and position itself because it has to step from the old
        // ones to the new.
        if (!SequenceGoto(index, loop, pos, false)) {
            MarkDead(index, false);
            return;
        }
    } else {
        s.loop = loop;
        s.pos = pos;
        Apply(s, loop, pos);
    }
    // Endless loops only need the parity (yoyo direction); keep the counter from overflowing.
    if (!finite && s.loopType != LoopType::Incremental) s.loop &= 1;
    // A setter or a child's callback may have killed this tween. Its storage stays valid until
    // Flush, so the state can still be read, but no further callback may run.
    if (!s.Alive()) return;
    if (s.onUpdate) s.onUpdate();
    if (!s.Alive()) return;
    if (done) Finish(index);
}

// Runs once, when the tween first plays: reads the start value, turns a relative end into an
// absolute one and stores the difference that Apply scales. Cases that return early do not use the
// plain difference computed at the bottom.
void TweenManager::Startup(Slot& s) {
    s.started = true;
    Transform* t = s.transform;
    switch (s.kind) {
        case Kind::Sequence:
            // SequencePass walks the children in time order. The sort is stable, so children
            // placed at the same time keep the order in which they were added.
            StableSort(s.children, _scratch,
                       [this](std::uint32_t a, std::uint32_t b) { return At(a).seqStart < At(b).seqStart; });
            return;
        case Kind::Interval:
        case Kind::Callback: return;
        case Kind::Float:
            // Without a getter, from keeps the value it already has and the relative flag has no
            // effect.
            if (auto* g = std::get_if<std::function<float()>>(&s.get)) {
                s.from.x = (*g)();
                if (s.relative) s.to.x += s.from.x;
            }
            break;
        case Kind::FloatRef:
            s.from.x = *s.floatRef;
            if (s.relative) s.to.x += s.from.x;
            break;
        case Kind::Vec2:
            if (auto* g = std::get_if<std::function<Vec2()>>(&s.get)) s.from = Vec4((*g)(), 0.0f, 0.0f);
            if (s.relative) s.to += s.from;
            break;
        case Kind::Vec3:
            if (auto* g = std::get_if<std::function<Vec3()>>(&s.get)) s.from = Vec4((*g)(), 0.0f);
            if (s.relative) s.to += s.from;
            break;
        case Kind::Vec4:
            if (auto* g = std::get_if<std::function<Vec4()>>(&s.get)) s.from = (*g)();
            if (s.relative) s.to += s.from;
            break;
        case Kind::Position:
        case Kind::LocalPosition:
        case Kind::Scale:
        case Kind::Jump:
        case Kind::LocalJump:
        case Kind::Shake: {
            Vec3 cur = s.kind == Kind::Position || s.kind == Kind::Jump || s.kind == Kind::Shake ? t->Position()
                       : s.kind == Kind::Scale                                               ? t->LocalScale()
                                                                                             : t->LocalPosition();
            s.from = Vec4(cur, 0.0f);
            // For a shake, to holds the strength per axis and not a destination, so it must not
            // reach the axis and difference steps below.
            if (s.kind == Kind::Shake) {
                s.seed = static_cast<std::uint32_t>(Random::Look().Range(0, 0x7fffffff));
                return;
            }
            // An axis outside the mask gets its current value as its end, which makes its change
            // zero.
            for (int c = 0; c < 3; ++c) {
                if (!(s.axes & (1u << c)))
                    s.to[c] = cur[c];
                else if (s.relative)
                    s.to[c] += cur[c];
            }
            break;
        }
        case Kind::Rotation:
        case Kind::LocalRotation: {
            Quat q = s.kind == Kind::Rotation ? t->Rotation() : t->LocalRotation();
            // From 350 to 10 degrees the raw change is -340. Fast wraps it to 20, the short way
            // round; FastBeyond360 keeps -340.
            if (s.rotateMode == RotateMode::Fast || s.rotateMode == RotateMode::FastBeyond360) {
                s.from = Vec4(math::ToEuler(q), 0.0f);
                if (s.relative) s.to += s.from;
                s.change = s.to - s.from;
                if (s.rotateMode == RotateMode::Fast)
                    for (int c = 0; c < 3; ++c) s.change[c] = WrapHalfTurn(s.change[c]);
            } else {
                s.from = FromQuat(q);
                s.change = s.to;  // the angles to add
            }
            return;
        }
        case Kind::RotationQuat:
        case Kind::LocalRotationQuat: {
            Quat q = s.kind == Kind::RotationQuat ? t->Rotation() : t->LocalRotation();
            s.from = FromQuat(q);
            // Multiplying on the right applies the offset about the object's own axes. No change
            // is stored, since Apply interpolates between the two quaternions directly.
            if (s.relative) s.to = FromQuat(q * ToQuat(s.to));
            return;
        }
    }
    s.change = s.to - s.from;
}

// A zero-length tween counts as fully played, so it writes its end value instead of dividing by
// zero.
float TweenManager::Eased(const Slot& s, float pos) const {
    float t = s.duration > 0.0f ? pos / s.duration : 1.0f;
    if (s.customEase) return s.customEase(t);
    return EvaluateEase(s.ease, t, s.easeParam, s.easePeriod);
}

// Writes the value for a position within a loop, without advancing time. AdvanceTop, ChildGoto and
// Complete all end here for anything but a sequence.
void TweenManager::Apply(Slot& s, int loop, float pos) {
    const float d = s.duration;
    // Odd yoyo loops read the curve backwards: with d = 2, position 0.5 of loop 1 is evaluated at
    // 1.5.
    if (s.loopType == LoopType::Yoyo && (loop & 1)) pos = d - pos;
    Transform* t = s.transform;

    if (s.kind == Kind::Shake) {
        // The tween's ease shapes each leg between two shake points.
        int n = std::max(2, static_cast<int>(static_cast<float>(s.count) * d));
        // A count of 10 over 0.5 seconds gives 5 legs of 0.1 each. Position 0.25 is then halfway
        // through leg 2, between points 1 and 2.
        float leg = d > 0.0f ? d / static_cast<float>(n) : 0.0f;
        int i = leg > 0.0f ? std::min(n - 1, static_cast<int>(pos / leg)) : n - 1;
        float local = leg > 0.0f ? std::min(1.0f, (pos - static_cast<float>(i) * leg) / leg) : 1.0f;
        float e = s.customEase ? s.customEase(local) : EvaluateEase(s.ease, local, s.easeParam, s.easePeriod);
        Vec3 a = ShakeOffset(s, i - 1, n), b = ShakeOffset(s, i, n);
        t->SetPosition(Vec3(s.from) + a + (b - a) * e);
        return;
    }

    const float e = Eased(s, pos);
    // Incremental adds the finished loops to the progress: in loop 2 at eased 0.25 the factor is
    // 2.25, so a change of 3 has moved the value by 6.75.
    const float f = (s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f) + e;
    switch (s.kind) {
        case Kind::Sequence:
        case Kind::Interval:
        case Kind::Callback:
        case Kind::Shake: return;
        case Kind::Float:
            if (auto* set = std::get_if<std::function<void(float)>>(&s.set)) (*set)(s.from.x + s.change.x * f);
            return;
        case Kind::FloatRef: *s.floatRef = s.from.x + s.change.x * f; return;
        case Kind::Vec2:
            if (auto* set = std::get_if<std::function<void(Vec2)>>(&s.set)) (*set)(Vec2(s.from + s.change * f));
            return;
        case Kind::Vec3:
            if (auto* set = std::get_if<std::function<void(Vec3)>>(&s.set)) (*set)(Vec3(s.from + s.change * f));
            return;
        case Kind::Vec4:
            if (auto* set = std::get_if<std::function<void(Vec4)>>(&s.set)) (*set)(s.from + s.change * f);
            return;
        case Kind::Position:
        case Kind::LocalPosition:
        case Kind::Scale: {
            Vec3 v(s.from + s.change * f);
            // Bits 0, 1 and 2 of the mask stand for x, y and z, so 7 means all three and the
            // read-back can be skipped.
            if (s.axes != 7) {
                // Only the tweened axes: the others may be driven by something else meanwhile.
                Vec3 cur = s.kind == Kind::Position ? t->Position()
                           : s.kind == Kind::Scale  ? t->LocalScale()
                                                    : t->LocalPosition();
                for (int c = 0; c < 3; ++c)
                    if (!(s.axes & (1u << c))) v[c] = cur[c];
            }
            if (s.kind == Kind::Position)
                t->SetPosition(v);
            else if (s.kind == Kind::Scale)
                t->SetLocalScale(v);
            else
                t->SetLocalPosition(v);
            return;
        }
        case Kind::Rotation:
        case Kind::LocalRotation: {
            Quat q;
            Vec3 angles = Vec3(s.change) * f;
            // The side of the multiplication selects the axes: on the right the added turn is
            // about the object's own axes, on the left about those of the space the rotation is
            // expressed in.
            if (s.rotateMode == RotateMode::LocalAxisAdd)
                q = ToQuat(s.from) * math::Euler(angles);
            else if (s.rotateMode == RotateMode::WorldAxisAdd)
                q = math::Euler(angles) * ToQuat(s.from);
            else
                q = math::Euler(Vec3(s.from) + angles);
            if (s.kind == Kind::Rotation)
                t->SetRotation(q);
            else
                t->SetLocalRotation(q);
            return;
        }
        case Kind::RotationQuat:
        case Kind::LocalRotationQuat: {
            Quat q = glm::slerp(ToQuat(s.from), ToQuat(s.to), e);
            if (s.kind == Kind::RotationQuat)
                t->SetRotation(q);
            else
                t->SetLocalRotation(q);
            return;
        }
        case Kind::Jump:
        case Kind::LocalJump: {
            Vec3 v(s.from + s.change * f);
            // Each hop is two half-legs (up, down) of the eased progress.
            const float legs = 2.0f * static_cast<float>(std::max(1, s.count));
            // Clamped because an ease may overshoot 0..1. With 2 jumps there are 4 legs: eased
            // 0.625 gives phase 2.5, halfway up the second hop, at 0.75 of the power. Using e and
            // not f makes an incremental loop hop again while its base line moves on.
            float phase = std::min(std::max(e * legs, 0.0f), legs);
            float k = std::floor(phase);
            float frac = phase - k;
            float h = k >= legs ? 0.0f : (static_cast<int>(k) & 1) ? OutQuad(1.0f - frac) : OutQuad(frac);
            v.y += s.power * h;
            if (s.kind == Kind::Jump)
                t->SetPosition(v);
            else
                t->SetLocalPosition(v);
            return;
        }
    }
}

void TweenManager::Finish(std::uint32_t index) {
    Slot& s = At(index);
    // Set before the callback, so that completing the tween again from inside OnComplete is
    // refused by Complete and does not fire it twice.
    s.completeFired = true;
    if (s.onComplete) s.onComplete();
    if (s.Alive()) MarkDead(index, true);
}

// ---- Sequences ----

bool TweenManager::SequenceGoto(std::uint32_t index, int loop, float pos, bool silent) {
    Slot& s = At(index);
    const float d = s.duration;
    while (s.loop < loop) {
        if (!SequenceRender(index, s.loop, d, silent)) return false;
        if (!s.Alive()) return true;
        ++s.loop;
        s.pos = 0.0f;
        // A yoyo continues from where the loop ended, because its next loop is rendered mirrored.
        // Other loop types must first put the children back to the start.
        if (s.loopType != LoopType::Yoyo && !SequenceRewind(index)) return false;
        if (!s.Alive()) return true;
    }
    while (s.loop > loop) {  // played backwards by a parent sequence
        if (!SequenceRender(index, s.loop, 0.0f, silent)) return false;
        if (!s.Alive()) return true;
        --s.loop;
        s.pos = d;
        // The previous loop of a restarting sequence ended at d, so the children are taken there
        // silently before being played back. That pass also marks callbacks as reached, which lets
        // them fire on the way back.
        if (s.loopType != LoopType::Yoyo) {
            if (!SequencePass(index, s.renderPos, d, true)) return false;
            s.renderPos = d;
        }
    }
    s.pos = pos;
    return SequenceRender(index, loop, pos, silent);
}

bool TweenManager::SequenceRender(std::uint32_t index, int loop, float pos, bool silent) {
    Slot& s = At(index);
    const float d = s.duration;
    float raw = s.loopType == LoopType::Yoyo && (loop & 1) ? d - pos : pos;
    float r = raw;
    // The sequence's own ease bends its timeline: with d = 2, raw time 1 and an ease giving 0.75
    // at halfway, the children are placed at 1.5. renderPos holds this eased time, so direction is
    // judged by where the children really are.
    if (d > 0.0f && (s.customEase || s.ease != Ease::Linear)) r = d * Eased(s, raw);
    float from = s.renderPos;
    s.renderPos = r;
    return SequencePass(index, from, r, silent);
}

bool TweenManager::SequenceRewind(std::uint32_t index) {
    Slot& s = At(index);
    if (!SequencePass(index, s.renderPos, 0.0f, true)) return false;
    s.renderPos = 0.0f;
    // The backward pass does not clear everything: a callback at time 0 is not later than 0 and
    // stays reached. The flags are reset by hand so that each loop fires again.
    for (std::uint32_t c : s.children) {
        Slot& cs = At(c);
        cs.reached = false;
        cs.completeFired = false;
        // A zero-length part sits at its end from the start: make the next pass replay it.
        if (cs.started && cs.seqFull <= 0.0f) cs.time = -1.0f;
    }
    return true;
}

// Brings all children from one sequence time to another. Going backwards visits them in reverse,
// so of several tweens on one property the earliest is written last and its start value remains.
bool TweenManager::SequencePass(std::uint32_t index, float from, float to, bool silent) {
    Slot& s = At(index);
    const bool forward = to >= from;
    const std::size_t n = s.children.size();
    for (std::size_t j = 0; j < n; ++j) {
        std::uint32_t c = s.children[forward ? j : n - 1 - j];
        Slot& cs = At(c);
        // A callback fires once when time reaches or passes its start, and once when time drops
        // below it again. A silent pass updates the flag without calling it.
        if (cs.kind == Kind::Callback) {
            bool fire = false;
            if (forward && !cs.reached && cs.seqStart <= to) {
                cs.reached = true;
                fire = true;
            } else if (!forward && cs.reached && cs.seqStart > to) {
                cs.reached = false;
                fire = true;
            }
            if (fire && !silent && cs.onComplete) cs.onComplete();
        } else {
            // An unstarted child is left alone until forward time reaches it. Its start value is
            // thus read after earlier children have written theirs, which is what makes appended
            // tweens chain.
            if (!cs.started && (!forward || to < cs.seqStart)) continue;
            // Converts sequence time to the child's own: with start 1 and full length 0.5, time
            // 1.2 gives 0.2 and time 3 gives 0.5.
            float t = std::min(std::max(to - cs.seqStart, 0.0f), cs.seqFull);
            // A child already at this time is not written again, so a finished tween does not
            // overwrite a later one on the same property.
            if (cs.started && t == cs.time) continue;
            if (!ChildGoto(c, t, silent)) return false;
        }
        if (!s.Alive()) return true;
    }
    return true;
}

bool TweenManager::ChildGoto(std::uint32_t index, float time, bool silent) {
    Slot& s = At(index);
    if (!TargetAlive(s)) return false;
    if (!s.started) Startup(s);
    s.time = time;
    const float d = s.duration;
    int loop = s.loops - 1;
    float pos = 0.0f;
    if (d > 0.0f) {
        // With d = 0.5 and 3 loops, time 1.2 is loop 2 at 0.2. At time 1.5 the division gives 3,
        // and the limit turns that into the end of loop 2 instead of the start of a loop that does
        // not exist.
        loop = std::min(static_cast<int>(std::floor(time / d)), s.loops - 1);
        pos = std::min(std::max(time - static_cast<float>(loop) * d, 0.0f), d);
    }
    if (s.kind == Kind::Sequence) {
        if (!SequenceGoto(index, loop, pos, silent)) return false;
    } else {
        s.loop = loop;
        s.pos = pos;
        Apply(s, loop, pos);
    }
    const bool atEnd = time >= s.seqFull;
    // Leaving the end arms OnComplete again, so a child in a yoyo sequence reports each arrival at
    // its end.
    if (!atEnd) s.completeFired = false;
    if (silent) return true;
    if (s.onUpdate) s.onUpdate();
    if (atEnd && !s.completeFired) {
        s.completeFired = true;
        if (s.onComplete) s.onComplete();
    }
    return true;
}

// Turns a tween into a child driven by its sequence. Its delay becomes part of its start time:
// placed at 1.0 with delay 0.2, it starts at 1.2, and two loops of 0.5 stretch the sequence to at
// least 2.2. Endless loops are cut to one because the sequence needs a finite length.
void TweenManager::Place(std::uint32_t sequence, std::uint32_t child, float at) {
    Slot& q = At(sequence);
    Slot& c = At(child);
    at += c.delay;
    c.delay = c.elapsedDelay = 0.0f;
    c.delayDone = true;
    if (c.loops < 0) c.loops = 1;
    c.nested = true;
    c.playing = true;
    c.seqStart = at;
    c.seqFull = c.duration * static_cast<float>(c.loops);
    q.lastInsert = at;
    q.duration = std::max(q.duration, at + c.seqFull);
    q.children.push_back(child);
}

// The callback is stored as the slot's onComplete, which SequencePass calls. A negative time is
// moved to 0, and lastInsert is not changed.
void TweenManager::PlaceCallback(std::uint32_t sequence, float at, Tween::Callback callback) {
    std::uint32_t index = Create(Kind::Callback, false);
    Slot& c = At(index);
    Slot& q = At(sequence);
    c.onComplete = std::move(callback);
    c.nested = true;
    c.delayDone = true;
    c.seqStart = std::max(0.0f, at);
    q.duration = std::max(q.duration, c.seqStart);
    q.children.push_back(index);
}

// Moves all children by the same amount, which keeps their spacing and order and opens a gap at
// the front.
void TweenManager::Shift(std::uint32_t sequence, float by) {
    Slot& q = At(sequence);
    for (std::uint32_t c : q.children) At(c).seqStart += by;
    q.duration += by;
}

// ---- Ending ----

bool TweenManager::Complete(std::uint32_t index) {
    Slot& s = At(index);
    if (!s.Alive() || s.Nested() || s.loops < 0 || s.completeFired) return false;
    if (!TargetAlive(s)) {
        MarkDead(index, false);
        return false;
    }
    ++_depth;
    s.delayDone = true;
    if (!s.started) Startup(s);
    const int loop = s.loops - 1;
    const float pos = std::max(0.0f, s.duration);
    bool ok = true;
    if (s.kind == Kind::Sequence) {
        ok = SequenceGoto(index, loop, pos, false);
    } else {
        s.loop = loop;
        s.pos = pos;
        Apply(s, loop, pos);
    }
    if (!ok) {
        MarkDead(index, false);
    } else if (s.Alive()) {
        if (s.onUpdate) s.onUpdate();
        if (s.Alive()) Finish(index);
    }
    --_depth;
    return ok;
}

// Nested tweens are ignored, since their sequence controls them. If Complete refuses, as for
// endless loops, the tween is still killed and OnKill still runs.
void TweenManager::KillSlot(std::uint32_t index, bool complete) {
    Slot& s = At(index);
    if (!s.Alive() || s.Nested()) return;
    ++_depth;
    if (complete) Complete(index);
    if (s.Alive()) MarkDead(index, true);
    --_depth;
}

// The new generation makes handles stale before OnKill runs. The slot is only queued, because one
// of its own callbacks may be executing. Children die with their sequence, and their OnKill runs
// before the parent's.
void TweenManager::MarkDead(std::uint32_t index, bool fireOnKill) {
    Slot& s = At(index);
    if (!s.Alive()) return;
    s.state = Slot::State::Dead;
    ++s.generation;
    _dead.push_back(index);
    ++_depth;
    for (std::uint32_t c : s.children) MarkDead(c, fireOnKill);
    // A callback of a tween whose target is gone could reach into freed memory.
    if (fireOnKill && s.onKill && TargetAlive(s)) s.onKill();
    --_depth;
}

void TweenManager::Flush() {
    // With nothing dead, _active is not compacted either, so nested slots can stay in it for a
    // while. Loops over _active therefore have to test Nested().
    if (_dead.empty()) return;
    ++_depth;
    // Index loop: destroying a callback's captures may kill more tweens.
    for (std::size_t i = 0; i < _dead.size(); ++i) {
        std::uint32_t index = _dead[i];
        Slot& s = At(index);
        // Keep the generation (stale handles stay stale); a sequence's list of children goes
        // to the spares, for the next sequence whatever slot it gets.
        std::uint32_t generation = s.generation;
        std::vector<std::uint32_t> children = std::move(s.children);
        // Resetting the slot destroys its callbacks and their captures, which can run outside
        // code. _depth is raised around this loop so that an update started there does not flush
        // again.
        s = Slot{};
        s.generation = generation;
        if (children.capacity() > 0) {
            children.clear();
            _spareChildren.push_back(std::move(children));
        }
        _free.push_back(index);
    }
    _dead.clear();
    --_depth;
    std::erase_if(_active, [this](std::uint32_t i) {
        const Slot& s = At(i);
        return !s.Alive() || s.Nested();
    });
}

// Counts the tweens it ended. The raised _depth keeps _active from being compacted while callbacks
// run inside the loop. An empty target matches nothing.
int TweenManager::KillTarget(TweenTarget target, bool complete) {
    if (!target) return 0;
    int n = 0;
    ++_depth;
    // Index loop: callbacks may create tweens (not killed here: they came after the call).
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t index = _active[i];
        Slot& s = At(index);
        if (!s.Alive() || s.Nested() || s.targetId != target.Id()) continue;
        KillSlot(index, complete);
        ++n;
    }
    --_depth;
    return n;
}

bool TweenManager::IsTweening(TweenTarget target) const {
    if (!target) return false;
    for (std::uint32_t index : _active) {
        const Slot& s = At(index);
        // A tween whose object has died stays listed until it is next advanced, so the lifetime is
        // tested too. Paused and delayed tweens count as tweening.
        if (s.Alive() && !s.Nested() && s.targetId == target.Id() && TargetAlive(s)) return true;
    }
    return false;
}

// Covers both update groups. Tweens created by callbacks during the call lie beyond count and
// survive.
int TweenManager::KillAll(bool complete) {
    int n = 0;
    ++_depth;
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t index = _active[i];
        Slot& s = At(index);
        if (!s.Alive() || s.Nested()) continue;
        KillSlot(index, complete);
        ++n;
    }
    --_depth;
    return n;
}

}  // namespace engine
