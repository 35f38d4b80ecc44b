#pragma once

namespace game {

// State of the straight-line conveyor glide (CollectableItem::MoveTo(target)).
enum class ItemState : int { None = 0, Move = 1, Stop = 2 };

}  // namespace game
