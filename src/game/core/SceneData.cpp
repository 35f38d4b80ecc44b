/*
 * Passes the seven members of SceneData to a visitor, each under its own name. A member added to
 * the class needs a line here to be visited.
 */
#include "game/core/SceneData.h"

#include "engine/scene/FieldVisitor.h"

namespace game {

void SceneData::DescribeFields(engine::FieldVisitor& f) {
    f("_ui", _ui);
    f("_windowsOverlay", _windowsOverlay);
    f("_worldSpaceCanvas", _worldSpaceCanvas);
    f("_resourceBubbleSetups", _resourceBubbleSetups);
    f("_maxText", _maxText);
    f("_mainCanvas", _mainCanvas);
    f("_itemFocusOffset", _itemFocusOffset);
}

}  // namespace game
