#include "engine/core/WeakRef.h"

namespace engine::detail {

namespace {
// Never freed: handles and lifetimes in static storage may outlive any static table.
std::vector<std::uint32_t>& FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>();
    return *free;
}
}  // namespace

std::vector<std::uint32_t>& LifeSlots::Gens() {
    static auto* gens = new std::vector<std::uint32_t>();
    return *gens;
}

std::uint32_t LifeSlots::Acquire() {
    auto& free = FreeSlots();
    if (!free.empty()) {
        const std::uint32_t slot = free.back();
        free.pop_back();
        return slot;
    }
    auto& gens = Gens();
    gens.push_back(0);
    return static_cast<std::uint32_t>(gens.size() - 1);
}

void LifeSlots::Release(std::uint32_t slot) { FreeSlots().push_back(slot); }

}  // namespace engine::detail
