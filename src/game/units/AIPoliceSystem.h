#pragma once
// The staff system: hires and upgrades workers and mechanics; staff arrive with the staff system.
namespace game {

class AIPoliceSystem {
public:
    void Init() {}
};

}  // namespace game
