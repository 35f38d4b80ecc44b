#pragma once
// Internal to the tween module: the pooled storage of one tween. Game code never needs it.
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine {

enum class TweenManager::Kind : std::uint8_t {
    Sequence,
    Interval,  // nothing but time (delayed calls)
    Callback,  // a point on a sequence's timeline
    Float,
    FloatRef,
    Vec2,
    Vec3,
    Vec4,
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,
    RotationQuat,
    LocalRotationQuat,
    Jump,
    LocalJump,
    Shake,
};

struct alignas(64) TweenManager::Slot {
    enum class State : std::uint8_t { Free, Alive, Dead };

    using Getter = std::variant<std::monostate, std::function<float()>, std::function<Vec2()>,
                                std::function<Vec3()>, std::function<Vec4()>>;
    using Setter = std::variant<std::monostate, std::function<void(float)>, std::function<void(Vec2)>,
                                std::function<void(Vec3)>, std::function<void(Vec4)>>;

    // Laid out for the frame loop: a tween advancing on its own reads the first four cache
    // lines only (header, values, lifetimes and setter, OnUpdate and custom ease).
    std::uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Interval;
    bool nested = false;  // placed in a sequence, which plays it
    bool started = false;
    bool delayDone = false;
    bool playing = true;
    bool unscaled = false;
    bool manual = false;
    bool relative = false;
    bool completeFired = false;
    bool reached = false;  // callbacks: passed on the timeline
    bool fadeOut = true;
    bool hasTargetLife = false;
    bool hasSubjectLife = false;
    std::uint8_t axes = 7;  // components a transform tween writes: bit 0 x, 1 y, 2 z
    RotateMode rotateMode = RotateMode::Fast;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float easeParam = EaseDefaultParam;
    float easePeriod = EaseDefaultParam;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsedDelay = 0.0f;
    float pos = 0.0f;  // within the current loop
    int loops = 1;     // -1: endless
    int loop = 0;

    Vec4 from{0.0f};
    Vec4 change{0.0f};
    Transform* transform = nullptr;
    float* floatRef = nullptr;
    float power = 0.0f;  // jump height
    int count = 0;       // jumps, or shake vibrato
    float randomness = 0.0f;
    std::uint32_t seed = 0;

    LifeToken targetLife;   // the target's (SetTarget or the transform's object)
    LifeToken subjectLife;  // the animated transform's object, whatever the target
    Setter set;
    Tween::Callback onUpdate;
    Tween::EaseFunction customEase;

    // Read when starting, ending or inside a sequence.
    Vec4 to{0.0f};
    float seqStart = 0.0f;  // span on the parent's timeline
    float seqFull = 0.0f;
    float time = 0.0f;  // played part of that span
    std::vector<std::uint32_t> children;  // as a sequence
    float lastInsert = 0.0f;
    float renderPos = 0.0f;  // last eased position on its own timeline
    const void* targetId = nullptr;
    Getter get;
    Tween::Callback onComplete;
    Tween::Callback onKill;

    bool Alive() const { return state == State::Alive; }
    bool Nested() const { return nested; }
    // Timing settings freeze once the tween has started or joined a sequence.
    bool Locked() const { return started || Nested(); }
};

inline TweenManager::Slot& TweenManager::At(std::uint32_t index) const {
    return _chunks[index >> ChunkShift][index & (ChunkSize - 1)];
}

// Private access for the helper functions in Tween.cpp and Sequence.cpp.
struct TweenInternals {
    using Slot = TweenManager::Slot;
    using Kind = TweenManager::Kind;
    static Slot* Resolve(TweenManager* m, const Tween& t) { return m ? m->Resolve(t) : nullptr; }
    static std::uint32_t Create(TweenManager& m, Kind kind) { return m.Create(kind, true); }
    static Tween Handle(TweenManager& m, std::uint32_t index) { return m.Handle(index); }
    static Tween CreateTransform(TweenManager& m, Kind kind, Transform* t, const Vec4& to, float duration,
                                 std::uint8_t axes) {
        return m.CreateTransform(kind, t, to, duration, axes);
    }
};

}  // namespace engine
