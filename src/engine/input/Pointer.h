#pragma once
// The primary pointer (mouse button 0 or the first finger): where it is, whether it is held,
// and whether it went down or up during the current frame. Positions are in pixels with the
// origin at the bottom left and y up, like the interface and the camera; front ends flip the
// y that windows and browsers report.
#include "engine/math/Math.h"

namespace engine {

class Pointer {
public:
    void Down(Vec2 position);
    void Move(Vec2 position) { _position = position; }
    void Up(Vec2 position);
    void EndFrame() { _pressed = _released = false; }

    Vec2 Position() const { return _position; }
    bool IsHeld() const { return _held; }
    // A press and its release may both fall in one frame (a quick tap): both are reported.
    bool WasPressed() const { return _pressed; }
    bool WasReleased() const { return _released; }

private:
    Vec2 _position{0.0f};
    bool _held = false;
    bool _pressed = false;
    bool _released = false;
};

}  // namespace engine
