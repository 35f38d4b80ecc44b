#pragma once
// The player's upgrade levels; they arrive with the upgrade window.
namespace game {

class UpgradePlayerSystem {
public:
    void Init() {}
};

}  // namespace game
