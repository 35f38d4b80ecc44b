/*
 * Wraps the list of staff upgrade parameters so that one Visit serves both writing and reading,
 * and Clear empties it when the map progress restarts.
 */
#pragma once
// The saved staff upgrade levels.
#include <vector>

#include "game/economy/UpgradableParam.h"

namespace game {

struct AIPoliceSystemData {
    std::vector<UpgradableParam> UpgradableParams;

    void Clear() { UpgradableParams.clear(); }

    template <class V>
    void Visit(V& v) {
        v("UpgradableParams", UpgradableParams);
    }

    bool operator==(const AIPoliceSystemData&) const = default;
};

}  // namespace game
