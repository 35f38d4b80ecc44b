#pragma once
// The truck generator as a road-change buy spot sees it: moving the road to its second
// place, both when bought and when restored from the save.
namespace game {

class IRoadSwitch {
public:
    virtual ~IRoadSwitch() = default;
    virtual void ChangeRoad() = 0;
};

}  // namespace game
