/*
 * Registers a station's level parameters with the game's parameter factory and shows or hides its
 * object with the buy spot. Construct must come before SetConfig, since the parameters are created
 * through the factory it resolves.
 */
#include "game/trucks/TruckStationPoint.h"

#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/scene/GameObject.h"
#include "game/economy/GameParamFactory.h"
#include "game/trucks/TruckPointParams.h"

namespace game {

void TruckStationPoint::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _params = c.Resolve<GameParamFactory>();
}

void TruckStationPoint::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    TruckPointParams::Create(_params, *this, *this);
}

void TruckStationPoint::TearDown() {
    // The parameters are registered under this object, so they go before the base tears the view
    // down.
    if (_params) _params->RemoveParams(this);
    BasePointView::TearDown();
}

void TruckStationPoint::DumpState(nlohmann::json& entry) const {
    entry["params"] = TruckPointParams::Dump(_params, *this, *this);
}

void TruckStationPoint::Buy() {
    ForceBuy();
    Owner()->SetActive(true);
}

void TruckStationPoint::Block() { Owner()->SetActive(false); }

}  // namespace game
