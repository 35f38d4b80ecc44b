#pragma once
// The truck park: where a delivered truck would wait.
#include "game/trucks/TruckStationPoint.h"

namespace game {

class TruckParkPoint : public TruckStationPoint {};

}  // namespace game
