#pragma once
// The state dump's entry of one staff unit: kind, state, position and carried items.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace game {

class CollectableItemsFactory;
class IStorage;

class StaffDump {
public:
    static nlohmann::json Entry(const char* kind, const char* state, const engine::Vec3& position,
                                const CollectableItemsFactory* items, const IStorage* carried);
};

}  // namespace game
