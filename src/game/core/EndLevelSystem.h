#pragma once
// End-of-level hooks; the victory flow lives in the level system.
namespace game {

class EndLevelSystem {
public:
    // NOT BUILT YET: end-of-level hooks. Bound now so that the binding and tick order are final.
};

}  // namespace game
