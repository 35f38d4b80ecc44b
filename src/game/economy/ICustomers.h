#pragma once
// The live visitors as the player's upgrades see them: a bought walking speed reaches the
// ones already walking at once.
namespace game {

class ICustomers {
public:
    virtual ~ICustomers() = default;
    virtual void SetCustomersSpeed(float speed) = 0;
};

}  // namespace game
