#include "engine/ui/Button.h"

namespace engine {

void Button::SetInteractable(bool on) {
    _interactable = on;
    if (!on) _pressed = false;
}

bool Button::Click() {
    if (!IsClickable()) return false;
    OnClick.Raise();
    return true;
}

}  // namespace engine
