#pragma once
// The analytics front: forwards every analytics event with its payload to each adapter.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/services/IAnalyticsAdapter.h"

namespace game {

class AnalyticsSystem {
public:
    engine::Event<> OnConnected;

    void AddAdapter(std::unique_ptr<IAnalyticsAdapter> adapter);
    // Raises OnConnected once every adapter is ready (the file adapter is ready at once).
    void Connect();
    void SendEvent(GameEvents gameEvent, const EventArgs& args);
    bool Connected() const { return _connected; }

private:
    std::vector<std::unique_ptr<IAnalyticsAdapter>> _adapters;
    bool _connected = false;
};

}  // namespace game
