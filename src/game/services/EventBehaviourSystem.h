#pragma once
// Hook for scripted live events; the game defines none yet.
namespace game {

class EventBehaviourSystem {
public:
    // Placeholder until its subsystem lands: bound so that the binding and tick order are final.
};

}  // namespace game
