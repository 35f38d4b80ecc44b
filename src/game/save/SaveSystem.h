#pragma once
// Writes and restores the game's snapshot; the snapshot itself arrives with saving.
namespace game {

class SaveSystem {
public:
    void Init() {}
    void Load() {}
    void LoadPointsData() {}
    void Save() {}
    void DeleteAllSaves() {}
};

}  // namespace game
