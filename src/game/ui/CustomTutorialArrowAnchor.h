#pragma once
// Tells the guide's screen arrow how to sit on the button that carries it.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

class CustomTutorialArrowAnchor : public engine::Component {
public:
    engine::Vec2 Anchor{0.0f};
    engine::Vec3 Scale{1.0f};
    engine::Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};

    void DescribeFields(engine::FieldVisitor& f) override;
};

}  // namespace game
