/*
 * Routes pointer and key events into a pointer, a keyboard and a joystick, and reads one steering
 * direction back out of them. Scripted steering calls the same pointer methods as real events, so
 * pointer and joystick change together. EndFrame belongs after the frame's readers, because it
 * clears the press and release marks.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::PointerDown(float x, float y) {
    // Read before Down, which sets the held flag. A second down without an up then moves the
    // pointer but does not press the joystick again.
    bool wasHeld = _pointer.IsHeld();
    _pointer.Down({x, y});
    if (!wasHeld) _joystick.Press({x, y});
}

void Input::PointerMove(float x, float y) {
    _pointer.Move({x, y});
    if (_pointer.IsHeld()) _joystick.Drag({x, y});
}

void Input::PointerUp(float x, float y) {
    _pointer.Up({x, y});
    _joystick.Release();
}

bool Input::KeyDown(std::string_view name) {
    Key k = KeyFromName(name);
    if (k == Key::Unknown) return false;
    _keyboard.Down(k);
    return true;
}

bool Input::KeyUp(std::string_view name) {
    Key k = KeyFromName(name);
    if (k == Key::Unknown) return false;
    _keyboard.Up(k);
    return true;
}

void Input::ReleaseAll() {
    // Goes through PointerUp, at the last known position, so that the joystick is let go as well.
    if (_pointer.IsHeld()) PointerUp(_pointer.Position().x, _pointer.Position().y);
    _keyboard.ReleaseAll();
}

void Input::EndFrame() {
    _pointer.EndFrame();
    _keyboard.EndFrame();
}

void Input::HoldJoystick(Vec2 direction) {
    if (!_joystick.IsPressed()) {
        if (_pointer.IsHeld()) PointerUp(_pointer.Position().x, _pointer.Position().y);
        Vec2 c = _joystick.AreaCentre();
        PointerDown(c.x, c.y);
        if (!_joystick.IsPressed()) return;  // disabled
    }
    // A direction of (0.5, 0) with a radius of 80 aims 40 to the right of the centre.
    Vec2 target = _joystick.Centre() + direction * _joystick.Radius();
    PointerMove(target.x, target.y);
}

void Input::ReleaseJoystick() {
    if (_pointer.IsHeld()) PointerUp(_pointer.Position().x, _pointer.Position().y);
}

Vec2 Input::KeyboardDirection() const {
    if (!_keysSteer) return Vec2(0.0f);
    auto held = [this](Key a, Key b) { return _keyboard.IsHeld(a) || _keyboard.IsHeld(b); };
    Vec2 d(0.0f);
    if (held(Key::D, Key::Right)) d.x += 1;
    if (held(Key::A, Key::Left)) d.x -= 1;
    if (held(Key::W, Key::Up)) d.y += 1;
    if (held(Key::S, Key::Down)) d.y -= 1;
    float length = glm::length(d);
    // W and D give (1, 1), scaled to about (0.71, 0.71). Opposite keys cancel to length 0, which
    // must not be divided by.
    return length > 0 ? d / length : d;  // diagonals are no faster
}

Vec2 Input::MoveDirection() const { return _joystick.IsPressed() ? _joystick.Direction() : KeyboardDirection(); }

bool Input::IsSteering() const { return _joystick.IsPressed() || KeyboardDirection() != Vec2(0.0f); }

}  // namespace engine
