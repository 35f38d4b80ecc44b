/*
 * Simulates particles in a pool sized by maxParticles, with the live ones packed into the first
 * _count slots. Tick settles a pending start, then ages, moves and retires live particles, and
 * emits last, so new particles first move on the following step. Play and Stop only set state that
 * Tick acts on, for this system alone or for those on the owner and its active descendants. A
 * one-shot stops emitting at the end of its cycle but counts as playing until its last particle
 * dies.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kMinDuration = 0.05f;  // a cycle of no length would loop for ever in one step

// Visits every particle system on `o` and its active descendants, depth first.
template <typename F>
bool VisitTree(const GameObject* o, F& f) {
    // A visitor that returns true ends the whole walk, and that result is passed up to the caller.
    for (auto& c : o->Components())
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()))
            if (f(*ps)) return true;
    // An inactive or destroyed child hides its whole subtree; the object the walk starts from is
    // not tested.
    for (const GameObject* ch : o->Children())
        if (ch->ActiveSelf() && !ch->IsDestroyed() && VisitTree(ch, f)) return true;
    return false;
}

// Uniform over the sphere's surface: bands of equal height in z have equal area, whereas two
// uniform angles would crowd the poles.
Vec3 RandomDirection() {
    float z = Random::Look().Range(-1.0f, 1.0f);
    float phi = Random::Look().Range(0.0f, 2 * math::Pi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}
}  // namespace

void ParticleSystem::DescribeFields(FieldVisitor& f) {
    AnimComponent::DescribeFields(f);
    f("duration", duration);
    f("looping", looping);
    f("playOnAwake", playOnAwake);
    f("startLifetime", startLifetime);
    f("startSpeed", startSpeed);
    f("startSize", startSize);
    f("startColor", startColor);
    f("gravityModifier", gravityModifier);
    f.Enum("simulationSpace", simulationSpace);
    f("simulationSpeed", simulationSpeed);
    f("maxParticles", maxParticles);
    f("rateOverTime", rateOverTime);
    f("bursts", bursts);
    f.Enum("shape", shape);
    f("radius", radius);
    f("angle", angle);
    f("boxSize", boxSize);
    f("colorOverLifetime", colorOverLifetime);
    f("endColor", endColor);
    f("sizeOverLifetime", sizeOverLifetime);
    f("endSizeMultiplier", endSizeMultiplier);
}

// A constant range draws no random number, so making one variable shifts the sequence for later
// draws.
float ParticleSystem::Range::Sample() const { return min == max ? min : Random::Look().Range(min, max); }

template <typename F>
void ParticleSystem::ForEachInTree(F&& f) {
    // Returning false keeps the walk going, so every system in reach gets the call.
    auto visit = [&](ParticleSystem& ps) {
        f(ps);
        return false;
    };
    if (Owner())
        VisitTree(Owner(), visit);
    else
        f(*this);
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) return PlaySelf();
    ForEachInTree([](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(StopBehavior behavior, bool withChildren) {
    if (!withChildren) return StopSelf(behavior);
    ForEachInTree([behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        _count = 0;
        return;
    }
    ForEachInTree([](ParticleSystem& ps) { ps._count = 0; });
}

void ParticleSystem::PlaySelf() {
    _awakePending = false;
    // This also covers a one-shot that has finished emitting but still has live particles: it is
    // not restarted.
    if (_playing) return;
    _playing = true;
    _emitting = true;
    _time = 0;
    _emitDebt = 0;
}

// With StopEmitting the live particles stay, and Tick keeps moving them while _count is above 0.
void ParticleSystem::StopSelf(StopBehavior behavior) {
    _awakePending = false;
    _playing = false;
    _emitting = false;
    if (behavior == StopBehavior::StopEmittingAndClear) _count = 0;
}

// Between activation and the first Tick a pending start already counts, so a newly enabled effect
// does not look finished.
bool ParticleSystem::IsPlaying() const { return _playing || (_awakePending && playOnAwake); }
bool ParticleSystem::IsEmitting() const { return _emitting || (_awakePending && playOnAwake); }
bool ParticleSystem::AliveSelf() const { return IsEmitting() || _count > 0; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren || !Owner()) return AliveSelf();
    auto alive = [](const ParticleSystem& ps) { return ps.AliveSelf(); };
    return VisitTree(Owner(), alive);
}

// Does nothing while the capacity is unchanged. A smaller maxParticles drops the particles past
// the new end, and a negative one gives an empty pool. Resizing can move the array, which
// invalidates spans from Particles().
void ParticleSystem::EnsurePool() {
    auto cap = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (_particles.size() == cap) return;
    _particles.resize(cap);
    _count = std::min(_count, static_cast<int>(cap));
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // A full pool drops the new particle silently, before any random number is drawn.
    if (_count >= static_cast<int>(_particles.size())) return;
    Vec3 pos{0.0f}, dir{0.0f, 0.0f, 1.0f};
    switch (shape) {
        case ShapeType::Sphere:
        case ShapeType::Hemisphere: {
            dir = RandomDirection();
            if (shape == ShapeType::Hemisphere) dir.z = std::abs(dir.z);
            // Volume grows with the cube of the radius, so the cube root evens out the density: a
            // draw of 0.125 lands at half the radius.
            pos = dir * (radius * std::cbrt(Random::Look().Value()));  // uniform in the volume
            break;
        }
        case ShapeType::Cone: {
            // From a disc of `radius`, tilted outwards by up to `angle` at the rim; from a
            // point (radius 0) anywhere inside the cone.
            float phi = Random::Look().Range(0.0f, 2 * math::Pi);
            // The square root spreads points evenly over the disc's area. The same u sets the
            // tilt: a draw of 0.25 gives u = 0.5, so half the radius and, at angle 25, a tilt of
            // 12.5 degrees.
            float u = std::sqrt(Random::Look().Value());
            float tilt = angle * math::Deg2Rad * u;
            pos = Vec3(std::cos(phi), std::sin(phi), 0.0f) * (radius * u);
            dir = Vec3(std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt));
            break;
        }
        case ShapeType::Box: {
            // One draw per statement: the order of a call's arguments differs between compilers.
            const float x = Random::Look().Range(-0.5f, 0.5f);
            const float y = Random::Look().Range(-0.5f, 0.5f);
            const float z = Random::Look().Range(-0.5f, 0.5f);
            pos = Vec3(x, y, z) * boxSize;
            break;
        }
    }
    // The slot may hold a dead particle's data, so every field has to be written below.
    Particle& p = _particles[static_cast<std::size_t>(_count++)];
    float speedValue = startSpeed.Sample();
    // World particles take the owner's transform once, here, and do not follow it later.
    if (simulationSpace == SimulationSpace::World && Owner()) {
        const Transform& t = Owner()->GetTransform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(dir) * speedValue;
    } else {
        p.position = pos;
        p.velocity = dir * speedValue;
    }
    p.lifetime = startLifetime.Sample();
    p.startSize = p.size = startSize.Sample();
    p.color = startColor;
    p.age = 0;
}

void ParticleSystem::EmitBursts(float from, float to) {
    // Half-open [from, to): consecutive steps partition a cycle, so each burst fires once.
    for (const Burst& b : bursts)
        if (b.time >= from && b.time < to)
            for (int i = 0; i < b.count; ++i) EmitOne();
}

void ParticleSystem::Tick(float deltaTime) {
    if (_awakePending) {
        _awakePending = false;
        if (playOnAwake) PlaySelf();
    }
    // Particles from Emit are still simulated when the system is not playing.
    if (!_playing && _count == 0) return;
    EnsurePool();
    const float dt = deltaTime * std::max(simulationSpeed, 0.0f);

    Vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local particles need the world's downward pull turned into the object's frame, or a rotated
    // object would make them fall sideways.
    if (simulationSpace == SimulationSpace::Local && Owner())
        gravity = Owner()->GetTransform().InverseTransformDirection(gravity);
    for (int i = 0; i < _count;) {
        Particle& p = _particles[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and i stays put so that it gets its own update
            // this step.
            p = _particles[static_cast<std::size_t>(--_count)];  // order is not kept
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
        // Colour blends from the current startColor setting, so changing that affects live
        // particles; size uses the start value stored in each one.
        if (colorOverLifetime) p.color = glm::mix(startColor, endColor, t);
        if (sizeOverLifetime) p.size = p.startSize * glm::mix(1.0f, endSizeMultiplier, t);
        ++i;
    }

    if (_emitting) {
        const float cycle = std::max(duration, kMinDuration);
        _emitDebt += rateOverTime * dt;
        float end = _time + dt;
        // Splits the step at cycle ends. With a looping duration of 1, _time 0.9 and dt 0.3,
        // bursts in [0.9, 1) fire first, then those in [0, 0.2), and _time ends at 0.2.
        for (;;) {
            EmitBursts(_time, std::min(end, cycle));
            if (end < cycle) break;
            if (!looping) {
                _emitting = false;
                break;
            }
            end -= cycle;
            _time = 0;
        }
        _time = _emitting ? end : cycle;
        // Only whole particles are emitted and the rest carries over: a rate of 10 with dt 0.25
        // owes 2.5, so two come out and 0.5 waits.
        if (_emitDebt >= 1) {
            int n = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(n);
            for (int i = 0; i < n; ++i) EmitOne();
        }
    }
    // Tested after emission, so particles from a one-shot's final step keep it playing.
    if (_playing && !_emitting && _count == 0) _playing = false;
}

}  // namespace engine
