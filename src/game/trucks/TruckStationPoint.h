#pragma once
// A station along the truck road (park, loading, repair): part of a buy spot, it appears
// when the spot is bought or restored and hides while the spot is unbought. Trucks never
// come, so it does nothing beyond being there.
#include "engine/scene/GameObject.h"
#include "game/points/BasePointView.h"
#include "game/points/IBuyElement.h"

namespace game {

class TruckStationPoint : public BasePointView, public IBuyElement {
public:
    using BasePointView::Buy;

    void Buy() override {
        ForceBuy();
        Owner()->SetActive(true);
    }
    void Restore() override { Buy(); }
    void Block() override { Owner()->SetActive(false); }
};

}  // namespace game
