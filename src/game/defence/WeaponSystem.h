#pragma once
// Weapon stations and shooting; they arrive with the defence.
namespace game {

class WeaponSystem {
public:
    // Placeholder until its subsystem lands: bound so that the binding and tick order are final.
};

}  // namespace game
