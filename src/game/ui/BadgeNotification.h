#pragma once
// A notification dot on a heads-up element ("something to do here"). Whoever owns the
// feature gives it a condition; the UI factory redraws badges when things change.
//
//   badge->Condition = [&] { return upgrades.CanAffordAny(); };
//   ui.UpdateBadges(GamePlayElement::SkillsButton);
#include <functional>

#include "engine/scene/Component.h"
#include "game/ui/GamePlayElement.h"

namespace engine {
class GameObject;
}

namespace game {

class BadgeNotification : public engine::Component {
public:
    std::function<bool()> Condition;

    // Shows the dot while the condition holds; hidden without a condition.
    virtual void Redraw();

    GamePlayElement Type() const { return _type; }
    bool IsShown() const;

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    GamePlayElement _type = GamePlayElement::None;
    engine::GameObject* _dot = nullptr;
};

}  // namespace game
