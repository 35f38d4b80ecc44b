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
    const engine::Pointer& pointer = _input->GetPointer();
    const bool shown = Owner()->ActiveInHierarchy();
    if (!_dragging && shown && pointer.WasPressed() && pointer.IsHeld()) {
        const engine::UIRaycastHit hit = _ui->Raycast(pointer.Position());
        if (hit.graphic && hit.graphic->Owner() == Owner()) {
            _dragging = true;
            _last = pointer.Position();
            renderer.StartRotateCamera();
        }
    }
    if (!_dragging) return;
    if (!pointer.IsHeld() || !shown) {
        _dragging = false;
        renderer.StopRotateCamera();
        return;
    }
    const engine::Vec2 at = pointer.Position();
    const auto* graphic = Owner()->GetComponent<engine::Graphic>();
    const engine::Canvas* canvas = graphic ? graphic->GetCanvas() : nullptr;
    const float scale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    const float dx = (at.x - _last.x) / (scale > 0 ? scale : 1.0f);
    _last = at;
    if (dx != 0.0f) renderer.RotateRendererCamera(dx);
}

}  // namespace game
