#pragma once
// A station along the truck road (park, loading, repair): part of a buy spot, it appears
// when the spot is bought or restored and hides while the spot is unbought. Trucks never
// come, so it does nothing beyond being there.
#include "game/economy/IGameParam.h"
#include "game/points/BasePointView.h"
#include "game/points/IBuyElement.h"

namespace game {

class GameParamFactory;

class TruckStationPoint : public BasePointView, public IBuyElement, public IGameParam {
public:
    using BasePointView::Buy;

    void Construct(engine::Container& container) override;
    // The numeric parameters of its level, as every station has them.
    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;
    void DumpState(nlohmann::json& entry) const override;

    void Buy() override;
    void Restore() override { Buy(); }
    void Block() override;

private:
    GameParamFactory* _params = nullptr;
};

}  // namespace game
