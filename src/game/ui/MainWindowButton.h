#pragma once
// A heads-up button; the SkillsButton kind opens the skills window.
#include "game/ui/BaseGamePlayElement.h"

namespace game {

class BaseButton;

class MainWindowButton : public BaseGamePlayElement {
public:
    using BaseGamePlayElement::Init;
    void AttachTo(WindowsSystem* windows) override;

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    BaseButton* _button = nullptr;
};

}  // namespace game
