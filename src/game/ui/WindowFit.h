#pragma once
// How large a window's panel may be shown: its full size where the screen has room, shrunk
// evenly where it has not (a tall upgrade window on a landscape desktop), so every row and
// button stays on the screen and keeps its proportions. The opening animation grows the
// panel to this scale, and the window system refits open windows when the screen turns.
namespace engine {
class UIRect;
}

namespace game {

class WindowFit {
public:
    // Interface units kept free round the panel when it has to shrink.
    static constexpr float Margin = 24.0f;

    // 1 when the panel fits inside its parent's rectangle, else the largest scale that fits
    // it with the margin round it; 1 for a panel without a parent rectangle or a size.
    static float RestScale(const engine::UIRect& panel);
};

}  // namespace game
