#pragma once
// The loading station: where a truck would be loaded.
#include "game/trucks/TruckStationPoint.h"

namespace game {

class TruckTaskPoint : public TruckStationPoint {};

}  // namespace game
