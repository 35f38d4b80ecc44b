/*
 * Turns press, drag and release positions into a direction and a knob position. A press fixes the
 * centre, and Refresh derives both results from the finger's offset to it; drags count only
 * between a press and a release.
 */
#include "engine/input/FloatingJoystick.h"

#include <algorithm>

namespace engine {

namespace {
// A zero radius would divide by zero; a pixel is the least that makes sense.
constexpr float MinRadius = 1.0f;
}

// Goes through the setters so the starting values are limited like later ones.
FloatingJoystick::FloatingJoystick(float radius, float deadZone) {
    SetRadius(radius);
    SetDeadZone(deadZone);
}

void FloatingJoystick::SetRadius(float pixels) { _radius = std::max(pixels, MinRadius); }

// Staying below 1 lets a full drag, of length 1, still pass the strict comparison in Refresh.
void FloatingJoystick::SetDeadZone(float fraction) { _deadZone = std::clamp(fraction, 0.0f, 0.999f); }

void FloatingJoystick::SetArea(Vec2 min, Vec2 max) {
    _areaMin = glm::min(min, max);
    _areaMax = glm::max(min, max);
    _hasArea = true;
}

bool FloatingJoystick::Contains(Vec2 p) const {
    if (!_hasArea) return true;
    return p.x >= _areaMin.x && p.x <= _areaMax.x && p.y >= _areaMin.y && p.y <= _areaMax.y;
}

Vec2 FloatingJoystick::AreaCentre() const { return _hasArea ? (_areaMin + _areaMax) * 0.5f : Vec2(0.0f); }

void FloatingJoystick::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) Release();
}

bool FloatingJoystick::Press(Vec2 screen) {
    if (!_enabled || !Contains(screen)) return false;
    _pressed = true;
    _centre = screen;
    Refresh(screen);
    return true;
}

// The area is not tested here, so a drag may leave it.
void FloatingJoystick::Drag(Vec2 screen) {
    if (_pressed) Refresh(screen);
}

void FloatingJoystick::Release() {
    _pressed = false;
    _knob = _centre;
    _direction = Vec2(0.0f);
}

void FloatingJoystick::Refresh(Vec2 screen) {
    // With radius 100, a drag of 150 pixels gives length 1.5, cut to 1, and the knob stops 100
    // pixels out.
    Vec2 v = (screen - _centre) / _radius;
    float length = glm::length(v);
    if (length > 1.0f) {
        v /= length;
        length = 1.0f;
    }
    _knob = _centre + v * _radius;
    // The dead zone silences only the direction; the knob still follows the finger.
    _direction = length > _deadZone ? v : Vec2(0.0f);
}

}  // namespace engine
