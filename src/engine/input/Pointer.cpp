#include "engine/input/Pointer.h"

namespace engine {

void Pointer::Down(Vec2 position) {
    _position = position;
    if (_held) return;  // a second down without an up (lost event): still one press
    _held = true;
    _pressed = true;
}

void Pointer::Up(Vec2 position) {
    _position = position;
    if (!_held) return;
    _held = false;
    _released = true;
}

}  // namespace engine
