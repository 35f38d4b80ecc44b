/*
 * Finds the button of a window's background, preferring the assigned one.
 */
#include "game/ui/WindowBack.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/ui/BaseButton.h"

namespace game {

void WindowBack::DescribeFields(engine::FieldVisitor& f) { f("_button", _button); }

// The fallback is looked up anew on each call and not stored in _button.
BaseButton* WindowBack::Button() const { return _button ? _button : Owner()->GetComponent<BaseButton>(); }

}  // namespace game
