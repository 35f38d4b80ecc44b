/*
 * Sets the text of the label its template binds; without a label nothing changes.
 */
#include "game/fx/TextFx.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"

namespace game {

void TextFx::DescribeFields(engine::FieldVisitor& f) { f("_text", _text); }

TextFx* TextFx::Init(const std::string& text) {
    if (_text) _text->SetText(text);
    return this;
}

}  // namespace game
