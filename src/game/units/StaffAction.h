#pragma once
// What a staff unit just did that a player would hear: raised by the staff system as
// OnStaffAction with the unit's position.
#include <cstdint>

namespace game {

enum class StaffAction : std::int32_t {
    BoxTaken = 0,              // a worker took a box at the line
    BoxPlaced = 1,             // a worker put a box into a weapon
    RepairStarted = 2,         // a mechanic set to work on a gate
    RepairEnded = 3,           // its job ended
    AssistantTaken = 4,        // the player picked up an assistant
    AssistantStartedWork = 5,  // an assistant reached its work spot
};

}  // namespace game
