#pragma once
#include <string>

#include "game/trucks/TruckPartType.h"

namespace game {

// The part a level puts into a slot: Mesh names the part's object below the truck model.
struct TruckPart {
    game::TruckPartType TruckPartType = game::TruckPartType::None;
    std::string Mesh;

    template <class V>
    void Visit(V& v) {
        v("TruckPartType", TruckPartType);
        v("Mesh", Mesh);
    }
};

}  // namespace game
