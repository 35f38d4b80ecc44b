#include "game/units/PlayerInputSystem.h"

#include "engine/core/Container.h"
#include "engine/input/Input.h"
#include "game/ui/WindowsSystem.h"
#include "game/units/PlayerView.h"

namespace game {

namespace {
// Below this the stick counts as centred.
constexpr float DeadLength = 0.00001f;
}  // namespace

void PlayerInputSystem::Construct(engine::Container& c) {
    Construct(c.Resolve<WindowsSystem>(), c.Resolve<PlayerView>(), c.Resolve<engine::Input>());
}

void PlayerInputSystem::Construct(WindowsSystem* windows, PlayerView* player, engine::Input* input) {
    _windows = windows;
    _player = player;
    _input = input;
}

void PlayerInputSystem::InputOff() {
    _blockInput = true;
    if (_player) _player->Stop();
    if (_input) _input->GetJoystick().SetEnabled(false);
}

void PlayerInputSystem::InputOn() {
    if (_input) _input->GetJoystick().SetEnabled(true);
    _blockInput = false;
}

void PlayerInputSystem::Tick(float) {
    if (_blockInput || !_input) return;
    if (_windows && _windows->IsWindowOpened()) {
        if (_player) {
            if (_player->State() == UnitState::Moving) _player->Stop();
            _player->MoveUnit(engine::Vec2(0.0f));
        }
        return;
    }
    const engine::Pointer& pointer = _input->GetPointer();
    // Both in one frame: a finger lifted and put down again is still on the screen (the old
    // touch ends first); one that tapped is off it (the tap ends last).
    const bool retouched = pointer.WasPressed() && pointer.WasReleased() && pointer.IsHeld();
    if (retouched) {
        _pressed = false;
        PointUp.Raise();
    }
    if (pointer.WasPressed()) {
        _pressed = true;
        _startInputJoystick = pointer.Position();
        PointDown.Raise();
    }
    if (pointer.WasReleased() && !retouched) {
        _pressed = false;
        PointUp.Raise();
    }
    _inputCurrent = _pressed ? _input->GetJoystick().Direction() : _input->KeyboardDirection();
    const float length = glm::length(_inputCurrent);
    const engine::Vec2 direction = length > DeadLength ? _inputCurrent / length : engine::Vec2(0.0f);
    if (_player) _player->MoveUnit(direction);
}

}  // namespace game
