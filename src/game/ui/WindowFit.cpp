/*
 * Works out one scale for both axes, so that a panel too big for its parent shrinks without
 * distortion.
 */
#include "game/ui/WindowFit.h"

#include <algorithm>

#include "engine/ui/UIRect.h"

namespace game {

float WindowFit::RestScale(const engine::UIRect& panel) {
    const engine::UIRect* parent = panel.ParentRect();
    const engine::Vec2 size = panel.Size();
    if (!parent || size.x <= 0 || size.y <= 0) return 1.0f;
    const engine::Vec2 space = parent->Size();
    // A panel that just fits keeps full size; the margin counts only once it must shrink.
    if (size.x <= space.x && size.y <= space.y) return 1.0f;
    const engine::Vec2 room = space - engine::Vec2(2.0f * Margin);
    if (room.x <= 0 || room.y <= 0) return 1.0f;
    // The tighter axis wins. A 400 by 1000 panel in 800 by 600 has room 752 by 552, giving 1.88
    // and 0.552, so 0.552.
    return std::min({1.0f, room.x / size.x, room.y / size.y});
}

}  // namespace game
