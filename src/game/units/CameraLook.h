#pragma once
// Starts a tutorial look of the game camera at its own target (an enemy spawn area, a
// station): the tutorial steps and the enemy generators call Launch().
#include "game/base/BaseView.h"

namespace engine {
class Container;
class Transform;
}  // namespace engine

namespace game {

class GameCamera;

class CameraLook : public BaseView {
public:
    void Construct(engine::Container& container) override;
    // GameCamera::TutorialMoveTo(target, rotate = true).
    void Launch();
    engine::Transform* Target() const { return _target; }
    void SetTarget(engine::Transform* target) { _target = target; }

    // _target.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    engine::Transform* _target = nullptr;
    GameCamera* _gameCamera = nullptr;
    engine::Container* _container = nullptr;
};

}  // namespace game
