#pragma once

namespace game {

// The pages of the upgrade window. Stored as numbers in templates.
enum class UpgradeWindowType : int {
    None = 0,
    Player = 1,
    Room1 = 2,
    Room2 = 3,
    Room3 = 4,
    Workers = 5,
    Assistants = 6,
    Mechanics = 7,
    Weapon = 8,
};

const char* ToString(UpgradeWindowType type);

}  // namespace game
