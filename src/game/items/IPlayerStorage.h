#pragma once
// What the item factory needs of the player beyond being a holder: whether its carrying
// capacity is used up, and the effect that plays when money reaches it. The player view
// implements it and is bound in the container under this interface.
#include "game/items/IStorage.h"

namespace game {

class IPlayerStorage : public IStorage {
public:
    // True when the player carries at least its ItemCapacity of non-Soft items.
    virtual bool ItemIsFull() const = 0;
    virtual void PlayGetMoneyParticle() = 0;
};

}  // namespace game
