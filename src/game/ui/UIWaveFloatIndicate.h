#pragma once
// Pointers at the screen's edge towards what the player should not lose: the last enemy of a
// spawned group, and each rescued assistant until it starts working. A pointer shows only
// while its target is off screen; assistants' pointers hide while a wave runs.
#include <functional>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/base/ITickableSystem.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UIWaveFloatIndicate : public engine::Component, public ITickableSystem {
public:
    static constexpr float EdgeMargin = 70.0f;  // screen pixels kept between a pointer and the edge

    using Check = std::function<bool()>;

    // The camera whose screen the pointers are kept on, the player, and whether assistants
    // may be shown now (false during a wave).
    void Init(engine::Camera* camera, engine::Transform* player, Check canShowAssistants);
    using engine::Component::Init;  // the component hook keeps its name beside this one
    // `alive`: the enemy can still be hunted.
    void TrackEnemy(engine::Transform* enemy, Check alive);
    // `working`: the assistant has reached its work and needs no pointer any more.
    void TrackAssistant(engine::Transform* assistant, Check working);
    // Every wave is over: forget the assistants.
    void AllWavesEnded();

    void Tick(float deltaTime) override;

    bool EnemyPointerShown() const;
    int AssistantPointersShown() const;
    int AssistantsTracked() const { return static_cast<int>(_asistantTarget.size()); }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    // Places the pointer at the target's screen point kept inside the screen, turned towards
    // the player; hides it while the target is on screen.
    void Place(engine::GameObject* pointer, engine::Transform* target);
    bool OnScreen(const engine::Vec3& screen) const;

    engine::Camera* _camera = nullptr;
    engine::Transform* _player = nullptr;
    Check _canShowAsistants;
    engine::WeakRef<engine::GameObject> _enemyTarget;
    Check _enemyAlive;
    bool _lookEnemy = false;
    std::vector<engine::WeakRef<engine::GameObject>> _asistantTarget;
    std::vector<Check> _asistantWorking;
    std::vector<engine::GameObject*> _assistanceTraked;
    bool _lookAsistant = false;
    engine::GameObject* _enemyTrackedObject = nullptr;
    // The assistants' pointers, authored under the indicator (one per assistant a level can
    // rescue at once); a pointer is free while no assistant holds it.
    std::vector<engine::GameObject*> _asistantPointers;
};

}  // namespace game
