#pragma once
// An eating table as its visitors see it: the pile their coins jump onto, the record of
// every coin left there, and the collection the player's standing in its money zone runs.
#include <vector>

#include "engine/core/Event.h"

namespace game {

class AICustomer;
class CollectableItem;
class PointStorageView;

class ICustomerTable {
public:
    virtual ~ICustomerTable() = default;
    // A collection of the pile ended.
    engine::Event<> StopCollectMoney;

    virtual PointStorageView* Storage() const = 0;
    // Every coin left since the last finished collection, shown on the pile or not.
    virtual std::vector<CollectableItem*>& CashList() = 0;
    // The most coins the pile shows.
    virtual int MaxSoft() const = 0;
    // A collection is running.
    virtual bool CollectCash() const = 0;
    virtual void SetCollectCash(bool value) = 0;
    virtual bool CollectMoney() const = 0;
    // The player stands in the money zone.
    virtual bool PlayerEnter() const = 0;
    // Collects the pile into the player's money (nothing unless the player stands there).
    virtual void GetReward() = 0;
    virtual void AddCustomer(AICustomer& customer) = 0;
};

}  // namespace game
