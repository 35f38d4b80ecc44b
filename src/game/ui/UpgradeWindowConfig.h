#pragma once
#include "game/ui/UpgradeWindowType.h"

namespace engine {
class GameObject;
}

namespace game {

// One page of the upgrade window: its kind and the object holding its rows.
struct UpgradeWindowConfig {
    ::game::UpgradeWindowType UpgradeWindowType = ::game::UpgradeWindowType::None;
    engine::GameObject* Body = nullptr;
};

}  // namespace game
