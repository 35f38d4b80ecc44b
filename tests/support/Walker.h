#pragma once
// A person's walk through the first level, written as script lines: the joystick pushed
// from corner to corner at full speed, let go at each stop.
#include <algorithm>
#include <cmath>
#include <sstream>

namespace testing_support {

// The guide holds each wave back until its chore is done (a weapon bought, the survivor taken
// to the workshop ...). Runs that walk their own way through the first level play without it:
// their first wave still waits for the first fed weapon, and the later ones follow on their own.
inline constexpr const char* Unguided = "--set SkipTutorial=true ";

struct Spot {
    double x, z;
};

// Where a player stands to use each station of the first level, and the corners of the way
// round the ammunition line (its belt and machine are solid).
namespace level1 {
constexpr Spot Landing{0, -6}, North{0, 2}, LinePad{-6, 4}, LineStock{-6, 5.9}, LineEast{-3.6, 6}, LineNorth{-3.6, 8.6},
    WestWeapon{-5, 11.4}, EastWeapon{5, 11.4}, EastWay{0, 9}, Store{6, 4}, EastWeaponPad{5, 12.75}, GateRepair{0, 17},
    // Out through the gate to where the first assistant waits; the east road to the workshop's
    // door and its premium store.
    OutsideGate{0, 22.6}, EastRoad{9, 9}, WorkshopDoor{12.4, 8.3}, PremiumStore{15.4, 8.8};
}  // namespace level1

class Walker {
public:
    static constexpr double WalkSpeed = 5;   // the player's speed, metres a second
    static constexpr double SpeedUp = 0.15;  // lost while the walk blends in from a standstill (0.3 s)

    // `minStay`: the shortest a person lingers at a stop.
    Walker(std::ostringstream& s, double t, Spot at, double minStay = 0) : _s(s), _t(t), _at(at), _minStay(minStay) {}
    double Now() const { return _t; }
    template <typename... S>
    void WalkTo(S... corners) {
        bool fromStill = true;
        for (Spot p : {corners...}) {
            const double dx = p.x - _at.x, dz = p.z - _at.z, d = std::hypot(dx, dz);
            if (d < 1e-6) continue;
            _s << R"({"t": )" << _t << R"(, "joystick": [)" << dx / d << ", " << dz / d << "]}\n";
            _t += d / WalkSpeed + (fromStill ? SpeedUp : 0.0);
            fromStill = false;
            _at = p;
        }
        _s << R"({"t": )" << _t << R"(, "release": true})" << "\n";
    }
    void Stay(double seconds) { _t += std::max(seconds, _minStay); }
    void Key(const char* key) { _s << R"({"t": )" << _t << R"(, "key": ")" << key << "\"}\n"; }

private:
    std::ostringstream& _s;
    double _t;
    Spot _at;
    double _minStay;
};

namespace level1 {
// From the landing: the line bought with the starting money, the stack filled at its end and
// carried round the belt to the west weapon.
inline void BuyTheLineAndFeedTheWestWeapon(Walker& w) {
    w.WalkTo(North, LinePad);
    w.Stay(4);
    w.WalkTo(LineStock);
    w.Stay(3);
    w.WalkTo(LineEast, LineNorth, WestWeapon);
    w.Stay(2);
}
}  // namespace level1

}  // namespace testing_support
