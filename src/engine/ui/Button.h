#pragma once
// A clickable element. The event system presses it when a pointer goes down on one of its
// raycast-target graphics (on its object or below it) and clicks it when the same pointer
// comes up over it again. A button that is not interactable still catches the pointer
// (what lies below it is not clicked) but does nothing.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {

class Button : public Component {
public:
    Event<> OnClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Active, enabled and interactable.
    bool IsClickable() const { return _interactable && IsActiveAndEnabled(); }
    // Held down by a pointer that went down on it.
    bool IsPressed() const { return _pressCount > 0; }

    // Clicks it as a pointer would (scripts, tests); answers whether OnClick was raised.
    bool Click();

    void OnDisable() override { CancelPresses(); }

    // _interactable.
    void DescribeFields(FieldVisitor& f) override;

private:
    friend class UIEventSystem;
    // Presses held while the button turns off are void even if it comes back before the
    // release: the epoch tells them apart.
    void CancelPresses() {
        _pressCount = 0;
        ++_pressEpoch;
    }

    bool _interactable = true;
    int _pressCount = 0;
    unsigned _pressEpoch = 0;
};

}  // namespace engine
