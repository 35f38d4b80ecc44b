#pragma once
// An on-screen joystick that appears where it is pressed. A press inside its area puts its
// centre there; dragging gives a direction whose length grows with the distance from the
// centre and is clamped to 1 at `radius` pixels; within the dead zone (a fraction of the
// radius) it reads zero; letting go reads zero.
//
// Screen positions are in pixels with the origin at the bottom left and y up, as everywhere
// in the engine (interface, camera); dragging towards the top of the screen gives Vertical() > 0.
#include "engine/math/Math.h"

namespace engine {

class FloatingJoystick {
public:
    explicit FloatingJoystick(float radius = 100.0f, float deadZone = 0.0f);

    float Radius() const { return _radius; }
    void SetRadius(float pixels);
    float DeadZone() const { return _deadZone; }
    // Clamped to [0, 1).
    void SetDeadZone(float fraction);

    // Where a press may start the joystick (a screen rectangle); anywhere when never set.
    void SetArea(Vec2 min, Vec2 max);
    void ClearArea() { _hasArea = false; }
    bool Contains(Vec2 screen) const;
    // The middle of the area (of the screen point 0,0 when there is none).
    Vec2 AreaCentre() const;

    // A disabled joystick ignores presses and lets go at once (input switched off).
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }

    // Answers whether the press was taken (enabled and inside the area).
    bool Press(Vec2 screen);
    void Drag(Vec2 screen);
    void Release();

    bool IsPressed() const { return _pressed; }
    Vec2 Direction() const { return _direction; }
    float Horizontal() const { return _direction.x; }
    float Vertical() const { return _direction.y; }

    // For drawing: the base (where the press landed) and the knob (follows the finger, held
    // within the radius).
    Vec2 Centre() const { return _centre; }
    Vec2 Knob() const { return _knob; }

private:
    void Refresh(Vec2 screen);

    float _radius;
    float _deadZone;
    bool _hasArea = false;
    Vec2 _areaMin{0.0f}, _areaMax{0.0f};
    bool _enabled = true;
    bool _pressed = false;
    Vec2 _centre{0.0f};
    Vec2 _knob{0.0f};
    Vec2 _direction{0.0f};
};

}  // namespace engine
