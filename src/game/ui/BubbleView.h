#pragma once
// A world-space order bubble: the icon of the wanted kind and "have/need" beside it
// (visitors' orders at tables and trucks).
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/economy/GameParamType.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GameResources;

class BubbleView : public engine::Component {
public:
    void Construct(engine::Container& container) override;
    // Pool re-issue: parents it under `parent` at world `position`.
    void Attach(engine::Transform* parent, const engine::Vec3& position);
    void SetPosition(const engine::Vec3& position);
    void SetOrder(GameParamType type);
    // "{0}/{1}" with whole numbers.
    void SetCount(float have, float need);

    engine::Image* Icon() const { return _icon; }
    engine::Text* Count() const { return _count; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    engine::Image* _icon = nullptr;
    engine::Text* _count = nullptr;
    const GameResources* _resources = nullptr;
};

}  // namespace game
