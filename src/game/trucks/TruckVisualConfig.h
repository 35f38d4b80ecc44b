#pragma once
// The preview model of one truck kind. Truck names the model's object below the renderer's
// models; Roof an object below the model shown with it (optional). Material is the paint:
// every shape of the model that the template colours pure white takes it, except in the
// parts of the Wheel slot, whose white shapes are the hubs (grey, or yellow at a level with
// YellowWheels); other shapes keep their own colours. A kind not bought yet is all black.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/economy/GameParamType.h"
#include "game/trucks/CarLevelConfig.h"
#include "game/trucks/TruckSlot.h"

namespace game {

struct TruckVisualConfig {
    GameParamType Type = GameParamType::None;
    engine::Vec4 Material{1.0f};
    std::string Truck;
    std::string Roof;
    std::vector<TruckSlot> TruckSlots;
    std::vector<CarLevelConfig> CarLevelConfigs;

    const CarLevelConfig* FindLevel(int level) const {
        for (const CarLevelConfig& c : CarLevelConfigs)
            if (c.Level == level) return &c;
        return nullptr;
    }

    template <class V>
    void Visit(V& v) {
        v("Type", Type);
        v("Material", Material);
        v("Truck", Truck);
        v("Roof", Roof);
        v("TruckSlots", TruckSlots);
        v("CarLevelConfigs", CarLevelConfigs);
    }
};

}  // namespace game
