#pragma once
// The station that owns the compound's truck road. Once the buy spot with the road-change
// option is bought the road moves to its second place (_newRoadPoint) and stays there on
// every later load, because the ChangeRoad flag is saved. No truck ever drives on it.
//
//   {"type": "TruckGenerator", "_type": 15, "_road": {"ref": "Road"}, "_newRoadPoint": {"ref": "SecondPlace"}}
#include "engine/math/Math.h"
#include "game/economy/IGameParam.h"
#include "game/points/BasePointView.h"
#include "game/points/IRoadSwitch.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameFlags;
class GameParamFactory;

class TruckGenerator : public BasePointView, public IRoadSwitch, public IGameParam {
public:
    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    // Its level's parameters; a road already moved in an earlier game moves again at once.
    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;
    // Sets the flag (once) and moves the road.
    void ChangeRoad() override;

    engine::GameObject* Road() const { return _road; }
    void DumpState(nlohmann::json& entry) const override;

private:
    engine::GameObject* _road = nullptr;
    engine::Transform* _newRoadPoint = nullptr;
    GameFlags* _flags = nullptr;
    GameParamFactory* _params = nullptr;
    int _moves = 0;
};

}  // namespace game
