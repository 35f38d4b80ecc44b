#pragma once
// The persistent milestone flags, in the order they were set, without duplicates. Lives for
// the whole run of the application; the snapshot saves and restores the list.
#include <vector>

#include "game/base/GameFlag.h"

namespace game {

class GameFlags {
public:
    void Set(GameFlag flag, bool value);
    bool Has(GameFlag flag) const;
    void RemoveFlag(GameFlag flag) { Set(flag, false); }
    const std::vector<GameFlag>& GetAllFlags() const { return _flags; }

private:
    std::vector<GameFlag> _flags;
};

}  // namespace game
