#pragma once
// A world-space bubble over a truck bay showing the kind of goods it asks for.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/economy/GameParamType.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

class GameResources;

class TruckBubble : public engine::Component {
public:
    void Construct(engine::Container& container) override;
    // Parents the bubble under `parent` (its local pose is kept).
    void Attach(engine::Transform* parent);
    // The sprite of that kind from the game resources.
    void SetImage(GameParamType type);
    void SetPosition(const engine::Vec3& position);
    // Local rotation from Euler degrees.
    void SetRotation(const engine::Vec3& eulerAngels);

    engine::Image* Image() const { return _image; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    engine::Image* _image = nullptr;
    const GameResources* _resources = nullptr;
};

}  // namespace game
