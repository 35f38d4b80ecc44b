#pragma once
#include <vector>

#include "game/trucks/TruckPart.h"

namespace game {

// What a truck looks like at one level: the part in each slot (a slot not listed is empty)
// and whether its wheel hubs are yellow.
struct CarLevelConfig {
    int Level = 0;
    std::vector<TruckPart> TruckParts;
    bool YellowWheels = false;

    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("TruckParts", TruckParts);
        v("YellowWheels", YellowWheels);
    }
};

}  // namespace game
