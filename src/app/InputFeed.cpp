/*
 * Hands one event to the part of the engine or game that takes it, after giving it to the recorder
 * if there is one. Only clicks and teleports can be refused, with the reason in `why`; the other
 * kinds answer true.
 */
#include "app/InputFeed.h"

#include "app/Recorder.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIEventSystem.h"
#include "game/root/Game.h"

namespace app {

bool InputFeed::Apply(const InputEvent& e, std::string& why) {
    // Recording comes before the event acts, so a click the game then refuses is in the recording
    // too and meets the same refusal path in a replay.
    if (_recorder) _recorder->Add(e);
    engine::Runtime& rt = _game.GetRuntime();
    engine::Input& input = rt.GetInput();
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::Screen: engine::Screen::SetSize({e.x, e.y}); break;
        case K::PointerDown: rt.PointerDown(e.x, e.y); break;
        case K::PointerMove: rt.PointerMove(e.x, e.y); break;
        case K::PointerUp: rt.PointerUp(e.x, e.y); break;
        // A press over the interface is dropped there; otherwise a held pointer is let go at x, y.
        // With neither, nothing happens.
        case K::PointerCancel:
            // No click may come of a cancelled touch.
            if (rt.UI().IsPressOverUI())
                rt.UI().CancelPresses();
            else if (input.GetPointer().IsHeld())
                rt.PointerUp(e.x, e.y);
            break;
        case K::KeyDown: input.KeyDown(e.text); break;
        case K::KeyUp: input.KeyUp(e.text); break;
        case K::KeyPress:
            // Down and up at once still counts as pressed this frame.
            input.KeyDown(e.text);
            input.KeyUp(e.text);
            break;
        case K::ReleaseAll:
            input.ReleaseAll();
            rt.UI().CancelPresses();
            break;
        case K::Joystick: input.HoldJoystick({e.x, e.y}); break;
        case K::ReleaseJoystick: input.ReleaseJoystick(); break;
        case K::Click: return _game.Click(e.text, why);
        case K::Teleport: return _game.Teleport(e.x, e.y, why);
    }
    return true;
}

}  // namespace app
