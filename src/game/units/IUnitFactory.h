#pragma once
// The staff and visitor side of the unit factory: the staff system hires through it, the
// visitors' stations send and take back visitors through it. The factory itself lives with
// the enemies it also makes.
#include <vector>

namespace game {

class AIAssistant;
class AICustomer;
class AIMechanic;
class AIWorker;

class IUnitFactory {
public:
    virtual ~IUnitFactory() = default;
    virtual AIWorker* SpawnWorker() = 0;
    virtual AIMechanic* SpawnMechanic() = 0;
    virtual AIAssistant* SpawnAssistant() = 0;
    virtual const std::vector<AIWorker*>& GetAllWorkers() const = 0;
    virtual std::vector<AIMechanic*> GetAllMechanics() const = 0;
    virtual const std::vector<AIAssistant*>& GetAllAssistant() const = 0;
    // Every assistant back to its pool; the other kinds stay.
    virtual void RemoveAllAI() = 0;
    virtual AICustomer* SpawnCustomer() = 0;
    virtual const std::vector<AICustomer*>& GetAllCustomers() const = 0;
    // Deletes what it carries, then back to the pool.
    virtual void RemoveCustomer(AICustomer* customer) = 0;
};

}  // namespace game
