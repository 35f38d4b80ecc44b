#include "game/core/InvokeSystem.h"

#include <algorithm>
#include <utility>

namespace game {

std::vector<InvokeSystem::InvokeClass>& InvokeSystem::Calls() {
    // Room for more calls than a level keeps pending, so scheduling does not allocate in play.
    static std::vector<InvokeClass> calls = [] {
        std::vector<InvokeClass> v;
        v.reserve(256);
        return v;
    }();
    return calls;
}

void InvokeSystem::StartInvoke(InvokeCallback method, float time, bool checkExisting, IInvoke* owner) {
    auto& calls = Calls();
    if (checkExisting) {
        for (auto& c : calls)
            if (c.Callback.SameTarget(method)) return;
    }
    static unsigned long long serial = 0;
    calls.push_back({std::move(method), time, owner, ++serial});
}

namespace {
template <typename Pred>
void RemoveSelected(std::vector<InvokeSystem::InvokeClass>& calls, bool all, Pred pred) {
    if (all) {
        std::erase_if(calls, pred);
        return;
    }
    auto it = std::find_if(calls.begin(), calls.end(), pred);
    if (it != calls.end()) calls.erase(it);
}
}  // namespace

void InvokeSystem::CancelInvoke(const InvokeCallback& method, bool all) {
    RemoveSelected(Calls(), all, [&](const InvokeClass& c) { return c.Callback == method; });
}

void InvokeSystem::CancelInvoke(const IInvoke* owner, bool all) {
    RemoveSelected(Calls(), all, [&](const InvokeClass& c) { return c.Owner == owner; });
}

void InvokeSystem::Clear() { Calls().clear(); }

void InvokeSystem::Tick(float deltaTime) {
    auto& calls = Calls();
    // Walk by position over the entries present at the start: a callback may append calls
    // (they start counting next frame) or cancel others, so the fired entry is found again
    // by its serial before it is removed.
    const std::size_t count = calls.size();
    for (std::size_t i = 0; i < count && i < calls.size(); ++i) {
        calls[i].Time -= deltaTime;
        if (calls[i].Time > 0) continue;
        // Moved out, not copied: the entry stays matchable (target and method) while it runs.
        InvokeClass fired = std::move(calls[i]);
        fired.Callback();
        auto it = std::find_if(calls.begin(), calls.end(),
                               [&](const InvokeClass& c) { return c.Serial == fired.Serial; });
        if (it != calls.end()) calls.erase(it);
        return;
    }
}

}  // namespace game
