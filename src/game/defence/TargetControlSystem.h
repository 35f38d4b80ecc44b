#pragma once
// Targets that weapons and enemies pick from; they arrive with the defence.
namespace game {

class TargetControlSystem {
public:
    // Placeholder until its subsystem lands: bound so that the binding and tick order are final.
};

}  // namespace game
