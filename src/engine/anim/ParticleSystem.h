#pragma once
// A particle effect simulated on the CPU: settings the game and its templates set, and the
// live particles a renderer draws. The particle array is allocated once for maxParticles
// and reused, so steady play allocates nothing; random choices go through engine::Random.
//
//   auto* fx = obj->AddComponent<ParticleSystem>();
//   fx->looping = false;  fx->rateOverTime = 0;  fx->bursts = {{0.0f, 12}};
//   fx->Play();   ... world.Step(dt) ...   for (auto& p : fx->Particles()) draw(p);
//
// Particle positions are in the system's local space with SimulationSpace::Local (the
// renderer applies the object's transform) and in world space with SimulationSpace::World.
// Play, Stop, Clear and IsAlive also act on the particle systems of active children, as the
// parts of one effect usually sit on child objects.
#include <span>
#include <vector>

#include "engine/anim/AnimComponent.h"
#include "engine/math/Math.h"

namespace engine {

class ParticleSystem : public AnimComponent {
public:
    // Numbered as the data writes them.
    enum class ShapeType { Sphere = 0, Hemisphere = 2, Cone = 4, Box = 5 };
    enum class SimulationSpace { Local = 0, World = 1 };
    enum class StopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

    // A value drawn uniformly between min and max for each particle.
    struct Range {
        float min = 0, max = 0;
        Range(float v = 0) : min(v), max(v) {}
        Range(float lo, float hi) : min(lo), max(hi) {}
        float Sample() const;
        // Written {"min": a, "max": b}; a constant writes both.
        template <class V>
        void Visit(V& v) {
            v("min", min);
            v("max", max);
        }
    };
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 0;
        template <class V>
        void Visit(V& v) {
            v("time", time);
            v("count", count);
        }
    };
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        Vec4 color{1.0f};
        float size = 1;
        float age = 0;
        float lifetime = 1;
        float startSize = 1;
    };

    // Main settings.
    float duration = 5;  // one cycle; at least 0.05 s
    bool looping = true;
    bool playOnAwake = true;  // start each time the object is enabled
    Range startLifetime{5};
    Range startSpeed{5};
    Range startSize{1};
    Vec4 startColor{1.0f};
    float gravityModifier = 0;  // times 9.81 m/s² downwards in world space
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1;
    int maxParticles = 1000;
    // Emission.
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<Burst> bursts;
    // Shape, in the system's local space; particles leave along +Z for cone and box.
    ShapeType shape = ShapeType::Cone;
    float radius = 1;
    float angle = 25;  // cone half-angle, degrees
    Vec3 boxSize{1.0f};
    // Over the lifetime (off: colour and size stay at their start values).
    bool colorOverLifetime = false;
    Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool sizeOverLifetime = false;
    float endSizeMultiplier = 0;

    // Starts a cycle from time 0 unless already playing; live particles are kept.
    void Play(bool withChildren = true);
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting, bool withChildren = true);
    // Removes every live particle; emission goes on if playing.
    void Clear(bool withChildren = true);
    // Emits particles now, playing or not.
    void Emit(int count);

    // Started and not stopped; a finished one-shot stays playing until its particles die.
    bool IsPlaying() const;
    bool IsEmitting() const;
    // Emitting or holding live particles.
    bool IsAlive(bool withChildren = true) const;
    float Time() const { return _time; }  // seconds into the current cycle

    int ParticleCount() const { return _count; }
    std::span<const Particle> Particles() const { return {_particles.data(), static_cast<std::size_t>(_count)}; }

    void Tick(float deltaTime) override;

    // unscaledTime, then every setting above by its name (ranges as {"min", "max"},
    // bursts as [{"time", "count"}]).
    void DescribeFields(FieldVisitor& f) override;

protected:
    void OnActivated() override { _awakePending = true; }

private:
    template <typename F>
    void ForEachInTree(F&& f);
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    bool AliveSelf() const;
    void EnsurePool();
    void EmitOne();
    void EmitBursts(float from, float to);

    std::vector<Particle> _particles;
    int _count = 0;
    bool _playing = false;
    bool _emitting = false;
    bool _awakePending = false;
    float _time = 0;
    float _emitDebt = 0;  // fraction of a particle owed to the rate
};

}  // namespace engine
