#include "game/root/SavedWorldState.h"

#include <vector>

#include "engine/core/Container.h"
#include "game/points/BasePointView.h"
#include "game/points/PointsFactory.h"
#include "game/save/Snapshot.h"
#include "game/trucks/UpgradeTruckSystem.h"
#include "game/units/AIPoliceSystem.h"

namespace game {

void SavedWorldState::Construct(engine::Container& c) {
    _points = c.Resolve<PointsFactory>();
    _staff = c.Resolve<AIPoliceSystem>();
    _trucks = c.Resolve<UpgradeTruckSystem>();
}

void SavedWorldState::SaveState(Snapshot& s) const {
    if (_points) {
        // Refilled in place: the list keeps its memory from one save to the next.
        std::vector<PointData>& list = s.PointsData.Points;
        list.clear();
        for (const BasePointView* p : _points->GetPoints())
            list.push_back({p->Region(), p->ID(), p->Level(), p->IsBought(), p->Type(), p->GetRemainingMoney()});
    }
    if (_staff) s.PoliceSystemData.UpgradableParams = _staff->UpgradableParams();
    if (_trucks) s.UpgradeTruckData.UpgradableParams = _trucks->UpgradableParams();
}

void SavedWorldState::LoadState(const Snapshot& s) {
    if (_points)
        for (const PointData& d : s.PointsData.Points)
            if (BasePointView* p = _points->GetPoint(d.Id, d.Type, d.Region)) p->LoadSave(d);
    if (_staff) _staff->LoadSave(s.PoliceSystemData.UpgradableParams);
    if (_trucks) _trucks->LoadSave(s.UpgradeTruckData.UpgradableParams);
}

void SavedWorldState::ClearState(Snapshot& s) {
    // The next save gathers the stations again: the live ones carry the finished level's
    // number, which no station of the next level matches.
    s.PointsData.Points.clear();
    s.PoliceSystemData.Clear();
    if (_staff) {
        _staff->ClearUpgrades();
        _staff->Reinitialize();
    }
}

}  // namespace game
