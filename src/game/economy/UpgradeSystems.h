#pragma once
// The three upgrade systems by the kind of row that talks to them. The systems live in
// higher folders than the windows that show them; the composition root fills this in.
#include "game/economy/IUpgradeSystem.h"
#include "game/economy/UpgradeItemType.h"

namespace game {

class UpgradeSystems {
public:
    void Set(UpgradeItemType kind, IUpgradeSystem* system) {
        if (const int i = Index(kind); i >= 0) _systems[i] = system;
    }
    // None for UpgradeItemType::None and for a kind not set.
    IUpgradeSystem* Get(UpgradeItemType kind) const {
        const int i = Index(kind);
        return i >= 0 ? _systems[i] : nullptr;
    }

private:
    static int Index(UpgradeItemType kind) {
        const int i = static_cast<int>(kind) - 1;
        return i >= 0 && i < 3 ? i : -1;
    }
    IUpgradeSystem* _systems[3] = {nullptr, nullptr, nullptr};
};

}  // namespace game
