#pragma once
// Everything the player does with pointer and keys, fed by whoever has the events (the
// window, the browser page, a test script) and read by the game during the frame:
//
//   input.PointerDown(x, y);  input.PointerMove(x, y);  input.PointerUp(x, y);
//   input.KeyDown(Key::S);    input.KeyUp(Key::S);
//   ... the frame runs, reading input.GetPointer(), input.GetKeyboard(), input.MoveDirection() ...
//   input.EndFrame();         // forgets this frame's presses and releases
//
// The primary pointer also drives the floating joystick. On a keyboard, WASD and the arrow
// keys steer as well: MoveDirection() is the joystick's direction while it is pressed,
// otherwise the keys' direction.
#include <string_view>

#include "engine/input/FloatingJoystick.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"

namespace engine {

class Input {
public:
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    void KeyDown(Key key) { _keyboard.Down(key); }
    void KeyUp(Key key) { _keyboard.Up(key); }
    // By name ("S", "Space", "ArrowLeft"); false for an unknown name.
    bool KeyDown(std::string_view name);
    bool KeyUp(std::string_view name);
    // The window lost the focus: nothing stays held.
    void ReleaseAll();
    void EndFrame();

    // Scripted steering through the same path as a finger: presses at the joystick area's
    // middle if not pressed yet, then moves to where the direction points. The direction's
    // length is taken as a fraction of the radius (1 = full tilt).
    void HoldJoystick(Vec2 direction);
    void ReleaseJoystick();

    const Pointer& GetPointer() const { return _pointer; }
    const Keyboard& GetKeyboard() const { return _keyboard; }
    FloatingJoystick& GetJoystick() { return _joystick; }
    const FloatingJoystick& GetJoystick() const { return _joystick; }

    // WASD and arrows as a direction (y up), length 1 or 0; zero when switched off.
    Vec2 KeyboardDirection() const;
    void SetKeysSteer(bool on) { _keysSteer = on; }
    bool KeysSteer() const { return _keysSteer; }
    Vec2 MoveDirection() const;
    // The joystick is pressed or a steering key is held.
    bool IsSteering() const;

private:
    Pointer _pointer;
    Keyboard _keyboard;
    FloatingJoystick _joystick;
    bool _keysSteer = true;
};

}  // namespace engine
