/*
 * Carries the truck upgrade list in the snapshot, which writes it as an inner JSON text of its
 * own.
 */
#pragma once
// The saved truck upgrade levels.
#include <vector>

#include "game/economy/UpgradableParam.h"

namespace game {

struct UpgradeTruckData {
    std::vector<UpgradableParam> UpgradableParams;

    void Clear() { UpgradableParams.clear(); }

    template <class V>
    void Visit(V& v) {
        v("UpgradableParams", UpgradableParams);
    }

    bool operator==(const UpgradeTruckData&) const = default;
};

}  // namespace game
