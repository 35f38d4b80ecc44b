#include "game/trucks/TruckRendererUI.h"

#include "engine/core/Container.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEventSystem.h"
#include "game/trucks/TruckRenderer.h"

namespace game {

void TruckRendererUI::Construct(engine::Container& c) {
    Construct(c.Resolve<engine::Input>(), c.Resolve<engine::UIEventSystem>());
}

void TruckRendererUI::Poll(TruckRenderer& renderer) {
    if (!_input || !_ui) return;
    // The interface takes a press on it away from the game's pointer, so the press is the
    // event system's; the pointer still follows the finger.
    const engine::Graphic* pressed = _ui->PressedGraphic();
    const bool held = pressed && pressed->Owner() == Owner() && Owner()->ActiveInHierarchy();
    const engine::Vec2 at = _input->GetPointer().Position();
    if (!_dragging && held) {
        _dragging = true;
        _last = at;
        renderer.StartRotateCamera();
    }
    if (!_dragging) return;
    if (!held) {
        _dragging = false;
        renderer.StopRotateCamera();
        return;
    }
    const engine::Canvas* canvas = pressed->GetCanvas();
    const float scale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    const float dx = (at.x - _last.x) / (scale > 0 ? scale : 1.0f);
    _last = at;
    if (dx != 0.0f) renderer.RotateRendererCamera(dx);
}

}  // namespace game
