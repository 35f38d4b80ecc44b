#pragma once

namespace game {

// How an item travels when it is spawned or re-parented.
enum class ItemBehaviorType : int {
    None = 0,
    Jump = 1,       // spawn drop: world jump from the holder to a random spot on the ground
    LocalMove = 2,  // straight local move, 0.5 s
    Move = 3,       // straight world move, 0.3 s
    MoveJump = 4,   // local jump arc into the slot: the normal transfer
    Scale = 5,      // appears in place
};

}  // namespace game
