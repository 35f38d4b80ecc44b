#pragma once
// Turns the on-screen joystick (or, on a keyboard, WASD and the arrows) into player movement,
// once a frame, at full speed or not at all.
//
//   input.InputOff();   // camera flights, death: the player stops, the joystick hides
//   input.InputOn();
//
// While a window is open no steering reaches the player, and a player still walking when a
// window opens is stopped: it would otherwise keep its last velocity behind the window.
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/base/ITickableSystem.h"

namespace engine {
class Container;
class Input;
}  // namespace engine

namespace game {

class PlayerView;
class WindowsSystem;

class PlayerInputSystem : public ITickableSystem {
public:
    engine::Event<> PointDown;
    engine::Event<> PointUp;

    // The window system, the player and the runtime's input (joystick and keys).
    void Construct(engine::Container& container);
    void Construct(WindowsSystem* windows, PlayerView* player, engine::Input* input);

    // Input blocked, the player stopped, the joystick put away.
    void InputOff();
    void InputOn();
    bool IsBlocked() const { return _blockInput; }
    bool IsPressed() const { return _pressed; }
    // The steering direction of the last frame that read it (before normalising).
    engine::Vec2 InputCurrent() const { return _inputCurrent; }

    void Tick(float deltaTime) override;

private:
    WindowsSystem* _windows = nullptr;
    PlayerView* _player = nullptr;
    engine::Input* _input = nullptr;
    engine::Vec2 _startInputJoystick{0.0f};
    engine::Vec2 _inputCurrent{0.0f};
    bool _pressed = false;
    bool _blockInput = false;
};

}  // namespace game
