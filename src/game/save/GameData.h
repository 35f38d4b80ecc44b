#pragma once
// The saved core parameters of the game system, in the order it created them.
#include <vector>

#include "game/save/GameParamsData.h"

namespace game {

struct GameData {
    int Level = 0;  // always written as 0 and never read: the level is one of the parameters
    std::vector<GameParamsData> Params;

    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Params", Params);
    }

    bool operator==(const GameData&) const = default;
};

}  // namespace game
