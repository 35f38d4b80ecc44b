#pragma once
// The upgrade pad of a weapon station. While the player stands on it, premium money (Hard)
// drains from the player in steps at a quickening pace until the price of the pad's level
// is paid; then the station's old look sinks into the ground, the station takes the next
// level's damage, fire rate and ammunition time, and the new look rises. The player steps
// on again to pay for the level after; at the last configured level the pad stays bought,
// shows "MAX" and takes nothing more.
//
//   {"type": "UpgradeWeaponPointView", "_type": 13, "_listener": {"ref": "Zone"},
//    "_storageView": {"ref": "Storage"}, "_text": {"ref": "Label/Text"}, "_outline": {"ref": "Zone"},
//    "_shootWeapon": {"ref": ".."}, "_upgradableWeapons": [{"ref": "Turret/Models/Level0"}, ...]}
//
// _upgradableWeapons holds one look per level (index = level). Each time the level has
// loaded, only the look of the pad's level shows, at its parent's origin, and the station
// is set to the pad's level (which a save may have restored).
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/points/BasePointView.h"

namespace engine {
class ClipPlayer;
class Collider;
class Image;
class RoutineRunner;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CollisionListener;
class FxFactory;
class LevelSystem;
class PointStorageView;
class PointsFactory;
class WeaponView;

class UpgradeWeaponPointView : public BasePointView {
public:
    void Construct(engine::Container& container) override;
    // The base fields and _text, _fillImage, _outline, _listener, _storageView,
    // _upgradableWeapons, _shootWeapon.
    void DescribeFields(engine::FieldVisitor& f) override;

    void SetConfig(const BasePointConfig* config) override;
    // The level's price with its currency icon ("MAX" past the last), and the fill image
    // moving to the level's paid share.
    void UpdateInfo() override;
    void TearDown() override;

    bool PlayerInside() const { return _playerEnter; }
    // Still owed at the last step, and the last step's amount.
    float Delta() const { return _delta; }
    int CurrentValue() const { return _currentValue; }
    WeaponView* Weapon() const { return _shootWeapon; }
    const std::vector<engine::Transform*>& Models() const { return _upgradableWeapons; }

    // "player_inside", and "label": the price text the pad shows.
    void DumpState(nlohmann::json& entry) const override;

private:
    static engine::Routine Spend(UpgradeWeaponPointView* self);
    void OnLevelLoaded();
    void Upgrade();
    void OnZoneEnter(engine::Collider& other);
    void OnZoneExit(engine::Collider& other);
    engine::Transform* Model(int level) const;
    int ConfiguredLevels() const;
    void KillModelTweens(bool finishSink);

    // Editor values.
    engine::Text* _text = nullptr;
    engine::Image* _fillImage = nullptr;
    engine::ClipPlayer* _outline = nullptr;
    CollisionListener* _listener = nullptr;
    PointStorageView* _storageView = nullptr;
    std::vector<engine::Transform*> _upgradableWeapons;
    WeaponView* _shootWeapon = nullptr;

    LevelSystem* _levels = nullptr;
    PointsFactory* _points = nullptr;
    FxFactory* _fx = nullptr;
    engine::RoutineRunner* _routines = nullptr;

    float _delta = 0;
    int _currentValue = 0;
    bool _playerEnter = false;
    // The level whose look shows and which the station was given; an upgrade runs once a level.
    int _shownLevel = -1;
    engine::Tween _fillTween, _sinkTween, _riseDelay, _riseTween;
    engine::ScopedSubscription _loaded, _enter, _exit;
};

}  // namespace game
