#include "engine/ui/Button.h"

namespace engine {

void Button::SetInteractable(bool on) {
    if (_interactable && !on) CancelPresses();
    _interactable = on;
}

bool Button::Click() {
    if (!IsClickable()) return false;
    OnClick.Raise();
    return true;
}

}  // namespace engine
