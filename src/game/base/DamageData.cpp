/*
 * Writes a hit out as one line of text for reading.
 */
#include "game/base/DamageData.h"

#include "engine/core/Format.h"

namespace game {

namespace {
const char* SideName(SideType s) {
    switch (s) {
        case SideType::None: return "None";
        case SideType::Player: return "Player";
        case SideType::Enemy: return "Enemy";
    }
    // Reached only by a number outside the enumeration; the side then prints as empty text.
    return "";
}
}  // namespace

std::string DamageData::ToString() const {
    return engine::Format("DamageData: Amount - {0}, SideType - {1}, InPercents - {2}", _amount, SideName(_side),
                          _inPercents);
}

}  // namespace game
