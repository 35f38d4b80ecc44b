#pragma once
// What one frame draws of the 3D scene, gathered in a single walk over the active objects:
// every visible ShapeRenderer as a unit mesh with its world matrix and final colour, plus
// the particle systems and trails that have something to show. Screen-space canvases and
// what is below them are left out (models there are interface previews). No GL here, so it is
// tested without a window.
//
// Walking characters. An object with an active Animator whose float "Speed" is above 0 is
// posed while it moves (Speed is read as 0..1; above 1 counts as 1, the pose eases in and
// out over about a tenth of a second):
//   - the object itself bobs up and down once per step and leans a few degrees forward
//     (about its local X axis, through its origin: put the origin at the feet);
//   - descendants named "LegL", "LegR", "ArmL", "ArmR" swing about their own local X axis,
//     legs against each other and each arm against its leg. Put a limb object's origin at
//     the hip or shoulder with its shapes hanging below it (Center y < 0).
// The pose exists only in what is drawn: no Transform is changed. It advances with the
// scaled frame time, so a paused game holds it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Scene;
class ShapeRenderer;
class TrailRenderer;
}  // namespace engine

namespace render {

class LookPalette;

enum class MeshKind : std::uint8_t { Box = 0, Cylinder, Sphere, Cone, Plane, Capsule, Count };

struct ShapeItem {
    engine::Mat4 world{1.0f};  // the unit mesh to world
    engine::Vec4 color{1.0f};
    float emission = 0;
    // Capsules: how far each half of the unit sphere moves out along y (in its units).
    float stretch = 0;
    MeshKind mesh = MeshKind::Box;
    bool castShadows = true;

    // A point of the unit mesh in the world (capsule halves pushed apart as drawn).
    engine::Vec3 WorldPoint(engine::Vec3 unit) const;
    // The sphere around the drawn shape.
    engine::Vec3 Centre() const { return engine::Vec3(world[3]); }
    float BoundingRadius() const;
};

class DrawList {
public:
    // The walking pose, exposed for tests and tuning.
    static constexpr float StepCyclesPerSecond = 1.1f;  // at Speed 0; 1.6 at Speed 1
    static constexpr float LegSwingDegrees = 32.0f;
    static constexpr float ArmSwingDegrees = 26.0f;
    static constexpr float BobMetres = 0.06f;
    static constexpr float LeanDegrees = 5.0f;

    // Gathers the scene; deltaTime advances the walking poses.
    void Build(const engine::Scene& scene, const LookPalette& looks, float deltaTime);

    const std::vector<ShapeItem>& Shapes() const { return _shapes; }
    const std::vector<const engine::ParticleSystem*>& Particles() const { return _particles; }
    const std::vector<const engine::TrailRenderer*>& Trails() const { return _trails; }
    // Shape renderers walked this frame.
    int ShapeRendererCount() const { return _shapeRenderers; }

private:
    struct Walk {
        float phase = 0;
        float amount = 0;
        std::uint64_t frame = 0;
    };
    void Visit(const engine::GameObject* o, const engine::Mat4* pose);
    void AddShape(const engine::ShapeRenderer& s, const engine::Mat4& objectWorld, const engine::Mat4* pose);
    // The walk state of an animated object, advanced by this frame's time.
    Walk& AdvanceWalk(const engine::GameObject* o, float speed);

    const LookPalette* _looks = nullptr;
    float _dt = 0;
    std::uint64_t _frame = 0;
    std::vector<ShapeItem> _shapes;
    std::vector<const engine::ParticleSystem*> _particles;
    std::vector<const engine::TrailRenderer*> _trails;
    int _shapeRenderers = 0;
    std::unordered_map<unsigned, Walk> _walks;  // by object id
    // The walk state of the animated object being visited, for its limbs.
    const Walk* _currentWalk = nullptr;
};

}  // namespace render
