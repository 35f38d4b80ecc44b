#pragma once
// A buy spot: while the player stands in its zone, money drains from the player in growing
// steps at a quickening pace until the price is paid; then it switches on the stations
// grouped under it (every IBuyElement below its object, or the points of _baseList).
//
//   {"type": "BuyPointView", "_type": 7, "_zone": {"ref": "Zone"}, "_storageView": {"ref": "Storage"},
//    "_buyBody": {"ref": "Body"}, "_items": {"ref": "Line"}}
//
// Unbought: the buy body shows, the elements are blocked. Bought: the body hides, the
// elements run. Restored purchases give the elements Restore(), new ones Buy().
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/points/BasePointView.h"

namespace engine {
class ClipPlayer;
class Collider;
class GameObject;
class Image;
class ParticleSystem;
class RoutineRunner;
class Text;
}  // namespace engine

namespace game {

class GameFlags;
class IBuyElement;
class InteractiveView;
class LevelSystem;
class PointStorageView;
class PointsFactory;

class BuyPointView : public BasePointView {
public:
    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;

    void SetConfig(const BasePointConfig* config) override;
    void OnTryActivate() override;
    void OnTryDeactivate() override;
    void UpdateInfo() override;
    void CompleteBuy(bool byPlayer) override;
    void Block() override;
    void TearDown() override;

    bool PlayerInside() const { return _playerEnter; }
    // Still owed at the last step, and the last step's amount.
    float Delta() const { return _delta; }
    int CurrentValue() const { return _currentValue; }
    const std::vector<IBuyElement*>& BuyElements() const { return _buyElements; }

    void DumpState(nlohmann::json& entry) const override;

private:
    static engine::Routine Drain(BuyPointView* self);
    void OnLevelReady();
    void BlockAll();
    // The truck road to its second place, through the level's truck generator.
    void SwitchRoad();
    void RestoreAll();
    void BuyAll();
    void ShowBought();
    void OnZoneEnter(engine::Collider& other);
    void OnZoneExit(engine::Collider& other);

    // Editor values.
    engine::GameObject* _items = nullptr;
    engine::GameObject* _buyBody = nullptr;
    engine::Text* _text = nullptr;
    engine::Image* _fillImage = nullptr;
    engine::ClipPlayer* _showAnimation = nullptr;
    engine::ParticleSystem* _buyVfx = nullptr;
    PointStorageView* _storageView = nullptr;
    engine::ClipPlayer* _outline = nullptr;
    std::vector<engine::ClipPlayer*> _animations;
    bool _lateInit = false;
    bool _overrideBuyPoint = false;
    std::vector<BasePointView*> _baseList;
    bool _changeRoad = false;
    // The spot sells a weapon: buying it tells the guide (the flag BuyNewWeapon and its event).
    // Other spots (the ammunition line, a workshop) say nothing, or the guide would resume past
    // chores never done.
    bool _sellsWeapon = false;
    engine::GameObject* _visual = nullptr;
    // The buy spot's own trigger.
    InteractiveView* _zone = nullptr;

    LevelSystem* _levels = nullptr;
    PointsFactory* _points = nullptr;
    GameFlags* _flags = nullptr;
    engine::RoutineRunner* _routines = nullptr;

    float _delta = 0;
    int _currentValue = 0;
    bool _playerEnter = false;
    bool _tornDown = false;
    std::vector<IBuyElement*> _buyElements;
    engine::Tween _fillTween;
    engine::Tween _lateBlock;
    engine::ScopedSubscription _allInited, _loaded, _enter, _exit;
};

}  // namespace game
