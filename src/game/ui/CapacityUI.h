#pragma once
// A world-space "current/max" counter over a stack.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class CapacityUI : public engine::Component {
public:
    void SetParent(engine::Transform* parent);
    // "{0}/{1}" with both values as whole numbers (truncated).
    void SetValue(float current, float maxValue);
    // World position, and the label turned to _rotation.
    void SetPosition(const engine::Vec3& position);

    engine::Text* Label() const { return _text; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    engine::Text* _text = nullptr;
    engine::Quat _rotation = engine::math::Identity;
};

}  // namespace game
