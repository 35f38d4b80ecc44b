#pragma once
// The numeric parameters of a truck-side station's level (the truck generator's Timer, for
// one), made on every configuration so that they read as the balance says: nothing in the
// game uses them while no truck drives, but they are the station's own and the state dump
// lists them.
#include <nlohmann/json.hpp>

namespace game {

class BasePointView;
class GameParamFactory;
class IGameParam;

class TruckPointParams {
public:
    // Replaces the owner's parameters with those of `point`'s level entry (none without one).
    static void Create(GameParamFactory* params, IGameParam& owner, const BasePointView& point);
    // {"Timer": 30, ...}: the parameters of the owner's level entry with their values.
    static nlohmann::json Dump(const GameParamFactory* params, const IGameParam& owner, const BasePointView& point);
};

}  // namespace game
