#pragma once
// What a station asks of the player standing in it: whether a collider is the player's
// body, and how many goods the player may carry.
#include "engine/physics/Collider.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameParamType.h"
#include "game/items/IPlayerStorage.h"

namespace game::station {

// The layer of the player's body collider (the collect range is on another layer, so a
// zone hears the player once).
constexpr int PlayerLayer = 8;

inline bool IsPlayer(const engine::Collider& c) { return c.Layer() == PlayerLayer; }

// The player's ItemCapacity, truncated; -1 when the player owns no such parameter.
inline int PlayerCapacity(const GameParamFactory* params, const IPlayerStorage* player) {
    const auto* owner = dynamic_cast<const IGameParam*>(player);
    const GameParam* p = params && owner ? params->GetParam(owner, GameParamType::ItemCapacity) : nullptr;
    return p ? static_cast<int>(p->Value) : -1;
}

}  // namespace game::station
