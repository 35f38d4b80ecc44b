#pragma once
#include <string>
#include <vector>

#include "game/trucks/TruckPartType.h"

namespace game {

// One slot of a truck model: the names of the part objects (below the model) that can fill
// it. At most one of them shows at a time.
struct TruckSlot {
    game::TruckPartType TruckPartType = game::TruckPartType::None;
    std::vector<std::string> Parts;

    template <class V>
    void Visit(V& v) {
        v("TruckPartType", TruckPartType);
        v("Parts", Parts);
    }
};

}  // namespace game
