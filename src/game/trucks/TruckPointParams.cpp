/*
 * Turns the parameters listed in a station's level entry into live ones in the factory, and reads
 * them back for the state dump. Both ways go through EntryOf, so they agree on which entry counts.
 */
#include "game/trucks/TruckPointParams.h"

#include "game/economy/BasePointConfig.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameParamType.h"
#include "game/points/BasePointView.h"

namespace game {

namespace {
const PointLevelConfig* EntryOf(const BasePointView& point) {
    return point.Config() ? point.Config()->FindLevel(point.Level()) : nullptr;
}
}  // namespace

void TruckPointParams::Create(GameParamFactory* params, IGameParam& owner, const BasePointView& point) {
    if (!params) return;
    // A restarted level configures the station again: its old values go first.
    params->RemoveParams(&owner);
    if (const PointLevelConfig* entry = EntryOf(point))
        for (const ParamConfig& p : entry->Params) params->CreateParam(&owner, p.ParamType, p.BaseValue, false);
}

nlohmann::json TruckPointParams::Dump(const GameParamFactory* params, const IGameParam& owner, const BasePointView& point) {
    nlohmann::json out = nlohmann::json::object();
    // The entry gives the names and the factory the current values; without either the result is
    // an empty object.
    if (const PointLevelConfig* entry = EntryOf(point); entry && params)
        for (const ParamConfig& p : entry->Params) out[ToString(p.ParamType)] = params->GetParamValue(&owner, p.ParamType);
    return out;
}

}  // namespace game
