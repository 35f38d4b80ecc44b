#pragma once
// State that systems above the save keep in the snapshot (the stations, the staff, the truck
// upgrades). The save system gathers and applies every one bound under this interface
// without knowing the systems behind it.
namespace game {

class Snapshot;

class ISavedState {
public:
    virtual ~ISavedState() = default;
    // Writes the live state into its parts of the snapshot.
    virtual void SaveState(Snapshot& snapshot) const = 0;
    // Applies its parts to the level just loaded.
    virtual void LoadState(const Snapshot& snapshot) = 0;
    // The map progress starts again: its parts and the live state go back to their start
    // (what outlives a map, such as the truck upgrades, stays).
    virtual void ClearState(Snapshot& snapshot) = 0;
};

}  // namespace game
