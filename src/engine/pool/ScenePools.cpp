/*
 * Owns pools in a map keyed by name and lends out raw pointers to them.
 */
#include "engine/pool/ScenePools.h"

namespace engine {

ScenePools::Pool* ScenePools::Add(const std::string& name, std::unique_ptr<Pool> pool) {
    auto& slot = _pools[name];
    // Reusing a name destroys the old pool here, so pointers to it dangle.
    slot = std::move(pool);
    return slot.get();
}

ScenePools::Pool* ScenePools::Find(const std::string& name) const {
    auto it = _pools.find(name);
    return it == _pools.end() ? nullptr : it->second.get();
}

void ScenePools::RefillAll() {
    for (auto& [name, pool] : _pools) pool->Refill();
}

}  // namespace engine
