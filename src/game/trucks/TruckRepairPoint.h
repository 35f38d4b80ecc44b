#pragma once
// The repair station: where a truck would be mended.
#include "game/trucks/TruckStationPoint.h"

namespace game {

class TruckRepairPoint : public TruckStationPoint {};

}  // namespace game
