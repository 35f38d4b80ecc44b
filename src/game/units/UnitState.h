#pragma once
// What a unit is doing; selects the animator values (see BaseUnitView::SetState). Stored as
// a number.
#include <cstdint>

namespace game {

enum class UnitState : std::int32_t {
    Idle = 0,
    Moving = 1,
    MovingToCell = 2,
    Following = 3,
    Waiting = 4,
    Leaving = 5,
    VisitorSeat = 6,
    Attacking = 7,
    StartShooting = 8,
    StopShooting = 9,
    Die = 10,
    Respawn = 11,
};

}  // namespace game
