#pragma once
// The arrow that hovers over a target (the tutorial's pointer). A scene singleton, ticked
// every frame of play. Its object is the arrow: author it inactive, Show activates it.
#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/base/ITickableSystem.h"
#include "game/ui/ArrowState.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class TargetArrow : public engine::Component, public ITickableSystem {
public:
    // A zero offset takes the offset of the first tutorial-target marker under the target
    // (zero without one).
    void Show(engine::Transform* target, const engine::Vec3& offset = engine::Vec3(0.0f));
    void Hide();
    // While shown: follows the target with the offset.
    void Tick(float deltaTime) override;

    ArrowState State() const { return _state; }
    engine::Vec3 Offset() const { return _offset; }
    engine::Transform* Target() const;

private:
    void Follow();

    ArrowState _state = ArrowState::None;
    engine::WeakRef<engine::GameObject> _target;
    engine::Vec3 _offset{0.0f};
};

}  // namespace game
