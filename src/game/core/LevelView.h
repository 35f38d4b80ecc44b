#pragma once
// The root of a level template: its id and where the player appears.
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace game {

class LevelView : public engine::Component {
public:
    int Id() const { return _id; }
    engine::Transform* PlayerSpawnPoint() const { return _playerSpawnPoint; }
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    int _id = 0;
    engine::Transform* _playerSpawnPoint = nullptr;
};

}  // namespace game
