#pragma once
// A heads-up element other code finds by kind (the currency counters, the skills button).
// The window system can lift it above the windows (MoveToOverlay) and put it back.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/ui/GamePlayElement.h"

namespace engine {
class Transform;
class UIRect;
}  // namespace engine

namespace game {

class WindowsSystem;

class BaseGamePlayElement : public engine::Component {
public:
    // The windows system takes it in: it remembers the parent and the anchored position it
    // starts with.
    virtual void AttachTo(WindowsSystem* windows);
    // Back to the anchored position it started with.
    virtual void RestorePosition();

    GamePlayElement Type() const { return _type; }
    engine::Transform* StartParent() const { return _parent; }
    engine::Vec2 DefaultPosition() const { return _defaultPos; }

    void DescribeFields(engine::FieldVisitor& f) override;

protected:
    GamePlayElement _type = GamePlayElement::None;
    WindowsSystem* Windows = nullptr;
    engine::Transform* _parent = nullptr;
    engine::UIRect* _rect = nullptr;
    engine::Vec2 _defaultPos{0.0f};
};

}  // namespace game
