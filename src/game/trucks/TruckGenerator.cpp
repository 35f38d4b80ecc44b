/*
 * Ties a station to a road object that has a second place to go to. SetConfig makes the level's
 * parameters and, when the flag is already set, repeats the move; ChangeRoad sets that flag and
 * moves the road; TearDown drops the parameters. Construct comes first, since without it the flag
 * and the parameters are passed over.
 */
#include "game/trucks/TruckGenerator.h"

#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/base/GameFlag.h"
#include "game/core/GameFlags.h"
#include "game/economy/GameParamFactory.h"
#include "game/trucks/TruckPointParams.h"

namespace game {

void TruckGenerator::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _flags = c.Resolve<GameFlags>();
    _params = c.Resolve<GameParamFactory>();
}

void TruckGenerator::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_road", _road);
    f("_newRoadPoint", _newRoadPoint);
}

void TruckGenerator::SetConfig(const BasePointConfig* config) {
    // The base takes the configuration first, because Create looks up the level entry through this
    // point's Config and Level.
    BasePointView::SetConfig(config);
    TruckPointParams::Create(_params, *this, *this);
    if (_flags && _flags->Has(GameFlag::ChangeRoad)) ChangeRoad();
}

void TruckGenerator::TearDown() {
    if (_params) _params->RemoveParams(this);
    BasePointView::TearDown();
}

void TruckGenerator::ChangeRoad() {
    if (_flags && !_flags->Has(GameFlag::ChangeRoad)) _flags->Set(GameFlag::ChangeRoad, true);
    if (_road && _newRoadPoint) _road->GetTransform().SetPosition(_newRoadPoint->Position());
    ++_moves;
}

void TruckGenerator::DumpState(nlohmann::json& entry) const {
    if (_road) {
        const engine::Vec3 p = _road->GetTransform().Position();
        entry["road"] = {p.x, p.y, p.z};
    }
    bool moved = false;
    if (_road && _newRoadPoint) {
        // Compared by squared length, so 1e-4 stands for a distance below 0.01: 0.005 apart gives
        // 0.000025 and counts as moved.
        const engine::Vec3 d = _road->GetTransform().Position() - _newRoadPoint->Position();
        moved = d.x * d.x + d.y * d.y + d.z * d.z < 1e-4f;
    }
    entry["road_moved"] = moved;
    entry["params"] = TruckPointParams::Dump(_params, *this, *this);
}

}  // namespace game
