#include "render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "render/LookPalette.h"

namespace render {

namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;
using engine::math::Deg2Rad;
using engine::math::Pi;

// The pose eases in and out at this rate (amount per second), so starting and stopping
// does not snap the limbs.
constexpr float PoseEaseRate = 8.0f;

enum class Limb { None, LegL, LegR, ArmL, ArmR };

Limb LimbOf(const std::string& name) {
    if (name.size() != 4) return Limb::None;
    if (name == "LegL") return Limb::LegL;
    if (name == "LegR") return Limb::LegR;
    if (name == "ArmL") return Limb::ArmL;
    if (name == "ArmR") return Limb::ArmR;
    return Limb::None;
}

Mat4 RotateX(float degrees) { return glm::rotate(Mat4(1.0f), degrees * Deg2Rad, Vec3(1, 0, 0)); }

// A correction applied in an object's own frame: world' = pose * world * local * world^-1.
Mat4 InFrame(const Mat4* pose, const Mat4& world, const Mat4& local) {
    Mat4 m = world * local * glm::inverse(world);
    return pose ? *pose * m : m;
}

}  // namespace

Vec3 ShapeItem::WorldPoint(Vec3 unit) const {
    if (mesh == MeshKind::Capsule && unit.y != 0) unit.y += unit.y > 0 ? stretch : -stretch;
    return Vec3(world * Vec4(unit, 1.0f));
}

float ShapeItem::BoundingRadius() const {
    // Of the unit shapes, the cube's corners lie farthest out (sqrt(3)/2), a cylinder's rims
    // at sqrt(2)/2, a ball's surface at 1/2; a capsule is longer by its body.
    float x = glm::length(Vec3(world[0])), y = glm::length(Vec3(world[1])) * (1 + 2 * stretch),
          z = glm::length(Vec3(world[2]));
    float reach = mesh == MeshKind::Sphere || mesh == MeshKind::Capsule       ? 0.5f
                  : mesh == MeshKind::Cylinder || mesh == MeshKind::Cone ? 0.7072f
                                                                          : 0.8661f;
    return reach * std::max({x, y, z});
}

void DrawList::Build(const engine::Scene& scene, const LookPalette& looks, float deltaTime) {
    _looks = &looks;
    _dt = std::max(deltaTime, 0.0f);
    ++_frame;
    _shapes.clear();
    _particles.clear();
    _trails.clear();
    _shapeRenderers = 0;
    _currentWalk = nullptr;
    for (const engine::GameObject* o : scene.Roots()) Visit(o, nullptr);
    // Characters gone from the scene (or hidden) forget their stride.
    for (auto it = _walks.begin(); it != _walks.end();)
        it = it->second.frame == _frame ? std::next(it) : _walks.erase(it);
}

DrawList::Walk& DrawList::AdvanceWalk(const engine::GameObject* o, float speed) {
    Walk& w = _walks[o->Id()];
    w.frame = _frame;
    float target = engine::math::Clamp01(speed);
    w.amount = engine::math::MoveTowards(w.amount, target, PoseEaseRate * _dt);
    if (w.amount > 0) {
        float cycles = StepCyclesPerSecond + 0.5f * w.amount;
        w.phase = std::fmod(w.phase + 2 * Pi * cycles * _dt, 2 * Pi);
    } else {
        w.phase = 0;  // the next walk starts from standing
    }
    return w;
}

void DrawList::Visit(const engine::GameObject* o, const Mat4* pose) {
    if (!o->ActiveSelf()) return;
    const Walk* outerWalk = _currentWalk;
    Mat4 storage;
    const Mat4& world = o->GetTransform().LocalToWorld();

    // Limbs of the character being walked.
    if (_currentWalk && _currentWalk->amount > 0) {
        Limb limb = LimbOf(o->Name());
        if (limb != Limb::None) {
            float s = std::sin(_currentWalk->phase) * _currentWalk->amount;
            float angle = limb == Limb::LegL   ? LegSwingDegrees * s
                          : limb == Limb::LegR ? -LegSwingDegrees * s
                          : limb == Limb::ArmL ? -ArmSwingDegrees * s
                                               : ArmSwingDegrees * s;
            storage = InFrame(pose, world, RotateX(angle));
            pose = &storage;
        }
    }

    // The body's pose first, so that shapes on the animated object itself move with it.
    for (const auto& c : o->Components()) {
        auto* a = c->Enabled() ? dynamic_cast<const engine::Animator*>(c.get()) : nullptr;
        if (!a) continue;
        static const int SpeedId = engine::Animator::StringToHash("Speed");
        Walk& w = AdvanceWalk(o, a->GetFloat(SpeedId));
        _currentWalk = &w;
        if (w.amount > 0) {
            float bob = BobMetres * w.amount * std::fabs(std::cos(w.phase));
            Mat4 local = glm::translate(Mat4(1.0f), Vec3(0, bob, 0)) * RotateX(LeanDegrees * w.amount);
            storage = InFrame(pose, world, local);
            pose = &storage;
        }
        break;
    }
    for (const auto& c : o->Components()) {
        if (!c->Enabled()) continue;
        const engine::Component* comp = c.get();
        if (auto* s = dynamic_cast<const engine::ShapeRenderer*>(comp)) {
            if (s->Visible()) AddShape(*s, world, pose);
        } else if (auto* p = dynamic_cast<const engine::ParticleSystem*>(comp)) {
            if (p->ParticleCount() > 0) _particles.push_back(p);
        } else if (auto* t = dynamic_cast<const engine::TrailRenderer*>(comp)) {
            if (t->PointCount() > 0) _trails.push_back(t);
        } else if (auto* canvas = dynamic_cast<const engine::Canvas*>(comp);
                   canvas && canvas->EffectiveMode() == engine::Canvas::RenderMode::ScreenSpace) {
            // Below a screen-space canvas positions are pixels: a model there is a preview in
            // the interface (ModelViewPass draws it), not part of the world.
            _currentWalk = outerWalk;
            return;
        }
    }
    for (const engine::GameObject* child : o->Children()) Visit(child, pose);
    _currentWalk = outerWalk;
}

void DrawList::AddShape(const engine::ShapeRenderer& s, const Mat4& objectWorld, const Mat4* pose) {
    ++_shapeRenderers;
    ShapeItem item;
    item.color = s.GetColor();
    if (const Look* look = _looks->Find(s.Look())) {
        item.color *= look->color;
        item.emission = look->emission;
    }
    if (item.color.w <= 0.0f) return;
    item.castShadows = s.CastShadows();
    Mat4 base = objectWorld * glm::translate(Mat4(1.0f), s.Center()) * glm::mat4_cast(s.Rotation());
    if (pose) base = *pose * base;
    Vec3 size = s.Size();
    auto add = [&](MeshKind mesh, const Mat4& m) {
        item.mesh = mesh;
        item.world = m;
        _shapes.push_back(item);
    };
    using Shape = engine::ShapeRenderer::Shape;
    switch (s.GetShape()) {
        case Shape::Box: add(MeshKind::Box, glm::scale(base, size)); break;
        case Shape::Cylinder: add(MeshKind::Cylinder, glm::scale(base, size)); break;
        case Shape::Sphere: add(MeshKind::Sphere, glm::scale(base, size)); break;
        case Shape::Cone: add(MeshKind::Cone, glm::scale(base, size)); break;
        case Shape::Plane: add(MeshKind::Plane, glm::scale(base, Vec3(size.x, 1.0f, size.z))); break;
        case Shape::Capsule: {
            // Round ends of the narrower half-width, the body between them stretched.
            float diameter = std::min(std::fabs(size.x), std::fabs(size.z));
            float body = std::max(std::fabs(size.y) - diameter, 0.0f);
            if (diameter <= 0) break;
            item.stretch = 0.5f * body / diameter;
            add(MeshKind::Capsule, glm::scale(base, Vec3(size.x, body > 0 ? diameter : size.y, size.z)));
            break;
        }
    }
}

}  // namespace render
