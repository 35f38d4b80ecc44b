#pragma once
// Size of the drawing surface in pixels. The front end sets it at start and on every resize;
// headless runs keep the default phone portrait size. Global like the clock: one process
// shows one screen.
#include "engine/math/Math.h"

namespace engine {

class Screen {
public:
    static constexpr Vec2 DefaultSize{1080.0f, 1920.0f};

    static Vec2 Size() { return S(); }
    static float Width() { return S().x; }
    static float Height() { return S().y; }
    // Non-positive sizes are ignored (a minimised window reports 0 x 0).
    static void SetSize(Vec2 size) {
        if (size.x > 0 && size.y > 0) S() = size;
    }

private:
    static Vec2& S() {
        static Vec2 size = DefaultSize;
        return size;
    }
};

}  // namespace engine
