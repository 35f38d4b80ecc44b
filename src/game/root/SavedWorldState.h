#pragma once
// The stations, the staff and the truck upgrades as the snapshot keeps them: the part of the
// saved state that lives above the save system.
#include "game/save/ISavedState.h"

namespace engine {
class Container;
}

namespace game {

class AIPoliceSystem;
class PointsFactory;
class UpgradeTruckSystem;

class SavedWorldState : public ISavedState {
public:
    void Construct(engine::Container& container);

    void SaveState(Snapshot& snapshot) const override;
    // Records of another level carry its number as their region and find no station.
    void LoadState(const Snapshot& snapshot) override;
    void ClearState(Snapshot& snapshot) override;

private:
    PointsFactory* _points = nullptr;
    AIPoliceSystem* _staff = nullptr;
    UpgradeTruckSystem* _trucks = nullptr;
};

}  // namespace game
