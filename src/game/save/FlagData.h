#pragma once
// The saved flags, in the order they were set.
#include <vector>

#include "game/base/GameFlag.h"

namespace game {

struct FlagData {
    std::vector<GameFlag> Flags;

    template <class V>
    void Visit(V& v) {
        v("Flags", Flags);
    }

    bool operator==(const FlagData&) const = default;
};

}  // namespace game
