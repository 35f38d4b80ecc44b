#pragma once
// Advertising front; no advertising back end is wired in this build.
namespace game {

class AdSystem {
public:
    // NOT BUILT YET: an advertising back end. Bound now so that the binding order is final.
};

}  // namespace game
