/*
 * Carries the player upgrade list between the live system and the snapshot's JSON text, with Visit
 * naming its one member.
 */
#pragma once
// The saved player upgrade levels.
#include <vector>

#include "game/economy/UpgradableParam.h"

namespace game {

struct UpgradePlayerData {
    std::vector<UpgradableParam> UpgradableParams;

    void Clear() { UpgradableParams.clear(); }

    template <class V>
    void Visit(V& v) {
        v("UpgradableParams", UpgradableParams);
    }

    bool operator==(const UpgradePlayerData&) const = default;
};

}  // namespace game
