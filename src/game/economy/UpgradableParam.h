#pragma once
// One upgradable parameter at its current level: the record of the player, staff and truck
// upgrade lists, and of their saved form.
#include "game/economy/GameParamType.h"
#include "game/economy/ParamValueConfig.h"

namespace game {

struct UpgradableParam {
    // Named after their types, as the saved text names them.
    ::game::GameParamType GameParamType = ::game::GameParamType::None;
    ::game::ParamValueConfig ParamValueConfig;

    template <class V>
    void Visit(V& v) {
        v("GameParamType", GameParamType);
        v("ParamValueConfig", ParamValueConfig);
    }

    bool operator==(const UpgradableParam& o) const {
        return GameParamType == o.GameParamType && ParamValueConfig.Level == o.ParamValueConfig.Level &&
               ParamValueConfig.Price == o.ParamValueConfig.Price && ParamValueConfig.Value == o.ParamValueConfig.Value;
    }
};

}  // namespace game
