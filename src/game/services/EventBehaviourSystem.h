#pragma once
// Hook for scripted live events; the game defines none yet.
namespace game {

class EventBehaviourSystem {
public:
    // NOT BUILT YET: scripted live events. Bound now so that the binding order is final.
};

}  // namespace game
