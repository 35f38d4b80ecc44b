#pragma once
// The arrow that rides on the player and points at a target on the ground plane. A scene
// singleton, ticked every frame of play.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "game/base/ITickableSystem.h"
#include "game/ui/ArrowState.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PlayerArrow : public engine::Component, public ITickableSystem {
public:
    void Init() override;
    void Show(engine::Transform* target);
    void Hide();
    // While shown: turns towards the target (height ignored), then moves to the player.
    void Tick(float deltaTime) override;

    void SetPlayer(engine::Transform* player) { _player = player; }
    ArrowState State() const { return _state; }
    engine::Transform* Target() const;
    engine::GameObject* Body() const { return _bodyArrow; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    engine::GameObject* _bodyArrow = nullptr;
    engine::Transform* _player = nullptr;
    ArrowState _state = ArrowState::None;
    engine::WeakRef<engine::GameObject> _target;  // level objects may go before the arrow hides
};

}  // namespace game
