/*
 * Keeps the added adapters in order and passes events to them whether or not Connect has
 * succeeded; a Connect that finds one unready changes nothing.
 */
#include "game/services/AnalyticsSystem.h"

namespace game {

void AnalyticsSystem::AddAdapter(std::unique_ptr<IAnalyticsAdapter> adapter) {
    if (adapter) _adapters.push_back(std::move(adapter));
}

void AnalyticsSystem::Connect() {
    for (auto& a : _adapters)
        if (!a->Ready()) return;
    _connected = true;
    OnConnected.Raise();
}

void AnalyticsSystem::SendEvent(GameEvents gameEvent, const EventArgs& args) {
    for (auto& a : _adapters) a->SendEvent(gameEvent, args);
}

}  // namespace game
