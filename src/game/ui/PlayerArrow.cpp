/*
 * Keeps an arrow on the player and turns it towards a target. Show and Hide set the state and the
 * body's visibility, and Tick works only in the Show state with a live target.
 */
#include "game/ui/PlayerArrow.h"

#include <glm/gtx/norm.hpp>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

void PlayerArrow::DescribeFields(engine::FieldVisitor& f) {
    f("_bodyArrow", _bodyArrow);
    f("_player", _player);
}

void PlayerArrow::Init() {
    // A Show that came before Init keeps its visible body.
    if (_state == ArrowState::None && _bodyArrow) _bodyArrow->SetActive(false);
}

void PlayerArrow::Show(engine::Transform* target) {
    _target = target ? target->Owner() : nullptr;
    if (_bodyArrow) _bodyArrow->SetActive(true);
    _state = ArrowState::Show;
}

void PlayerArrow::Hide() {
    if (_bodyArrow) _bodyArrow->SetActive(false);
    _target.Reset();
    _state = ArrowState::Hide;
}

engine::Transform* PlayerArrow::Target() const {
    engine::GameObject* o = _target.Get();
    return o ? &o->GetTransform() : nullptr;
}

void PlayerArrow::Tick(float) {
    if (_state != ArrowState::Show) return;
    engine::Transform* target = Target();
    if (!target) return;
    engine::Transform& self = GetTransform();
    engine::Vec3 look = target->Position();
    // Levelling the look point with the arrow keeps it from tilting up or down.
    look.y = self.Position().y;
    // A target straight above or below leaves no direction to turn to, so the old heading stays.
    if (glm::length2(look - self.Position()) > 1e-10f) self.LookAt(look);
    if (_player) self.SetPosition(_player->Position());
}

}  // namespace game
