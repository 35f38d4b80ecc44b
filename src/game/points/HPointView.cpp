/*
 * Shows and hides an interactive zone as the player enters and leaves it. Init subscribes to the
 * zone's trigger events, and OnDestroy drops both subscriptions.
 */
#include "game/points/HPointView.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "game/points/InteractiveView.h"
#include "game/points/PointLayers.h"

namespace game {

void HPointView::DescribeFields(engine::FieldVisitor& f) { f.Ref("_interactiveView", _interactiveView); }

void HPointView::Init() {
    if (!_interactiveView) return;
    _enter = _interactiveView->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) {
        // Other layers can raise the same event, so without this check a passing unit would pop
        // the sign up.
        if (c.Layer() == layers::Player) _interactiveView->ActivateInTween();
    });
    _exit = _interactiveView->OnTriggerExitAction.Subscribe([this](engine::Collider& c) {
        if (c.Layer() == layers::Player) _interactiveView->DeactivateInTween();
    });
}

void HPointView::OnDestroy() {
    _enter.Reset();
    _exit.Reset();
}

}  // namespace game
