/*
 * Names a damage stage for GateView's dump; with no default case, compilers can warn when an
 * enumerator is missed.
 */
#include "game/defence/GateCrushState.h"

namespace game {

const char* GateCrushStateName(GateCrushState state) {
    switch (state) {
        case GateCrushState::Good: return "Good";
        case GateCrushState::Normal: return "Normal";
        case GateCrushState::Broked: return "Broked";
        case GateCrushState::Empty: return "Empty";
    }
    return "";
}

}  // namespace game
