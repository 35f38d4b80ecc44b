#pragma once

namespace game {

// The slots of a truck model whose part changes with the truck's level. Stored as numbers.
enum class TruckPartType : int { None = 0, UpContainer = 1, DownContainer = 2, Truck = 3, Wheel = 4 };

}  // namespace game
