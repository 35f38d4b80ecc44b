#pragma once
// The dimmed background of a pop-up window. A tap on it counts as a tap on the window's
// close button (the window wires that up).
#include "engine/scene/Component.h"

namespace game {

class BaseButton;

class WindowBack : public engine::Component {
public:
    // _button, or the BaseButton on this object.
    BaseButton* Button() const;

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    BaseButton* _button = nullptr;
};

}  // namespace game
