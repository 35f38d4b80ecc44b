#pragma once
// Advertising front; no advertising back end is wired in this build.
namespace game {

class AdSystem {
public:
    // Placeholder until its subsystem lands: bound so that the binding and tick order are final.
};

}  // namespace game
