#pragma once
// One hit: the hit points it removes. A producer keeps one and hands the same object to
// every hit; receivers read Amount only.
#include <string>

#include "game/base/SideType.h"

namespace game {

class DamageData {
public:
    DamageData(int amount, bool inPercents) : _amount(amount), _inPercents(inPercents) {}
    DamageData(int amount, SideType side, bool inPercents) : _amount(amount), _side(side), _inPercents(inPercents) {}

    int Amount() const { return _amount; }
    SideType Side() const { return _side; }
    bool InPercents() const { return _inPercents; }

    // "DamageData: Amount - 5, SideType - None, InPercents - False"
    std::string ToString() const;

private:
    int _amount = 0;
    SideType _side = SideType::None;
    bool _inPercents = false;
};

}  // namespace game
