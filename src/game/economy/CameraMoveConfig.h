#pragma once
#include "game/economy/Ease.h"

namespace game {

// A scripted camera flight: its curve, duration (s), the field of view at the target
// (degrees) and, for tutorial looks, the wait before flying back (s).
struct CameraMoveConfig {
    game::Ease Ease = game::Ease::Unset;
    float CameraMoveTime = 0;
    float CameraFOV = 0;
    float BackDelay = 0;

    template <class V>
    void Visit(V& v) {
        v("Ease", Ease);
        v("CameraMoveTime", CameraMoveTime);
        v("CameraFOV", CameraFOV);
        v("BackDelay", BackDelay);
    }
};

}  // namespace game
