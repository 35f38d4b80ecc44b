#pragma once
// End-of-level hooks; the victory flow lives in the level system.
namespace game {

class EndLevelSystem {
public:
    // Placeholder until its subsystem lands: bound so that the binding and tick order are final.
};

}  // namespace game
