/*
 * Builds one unit's JSON record for the state dump, tallying the items the factory lists for the
 * given storage by type name.
 */
#include "game/units/StaffDump.h"

#include <cmath>

#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"

namespace game {

nlohmann::json StaffDump::Entry(const char* kind, const char* state, const engine::Vec3& position,
                                const CollectableItemsFactory* items, const IStorage* carried) {
    // Keeps two decimals: 1.237 becomes 1.24.
    auto round = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    nlohmann::json byKind = nlohmann::json::object();
    if (items && carried)
        for (const CollectableItem* item : items->GetParentItems(carried)) {
            const std::string name = ToString(item->Type());
            // A name not seen yet counts as 0, so two items of one type go 0, 1, 2.
            byKind[name] = byKind.value(name, 0) + 1;
        }
    return {{"kind", kind},
            {"state", state},
            {"pos", {round(position.x), round(position.y), round(position.z)}},
            {"items", byKind}};
}

}  // namespace game
