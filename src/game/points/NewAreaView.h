#pragma once
// A new area paid in one go: when the player steps into its zone, what every price still
// asks flies from the player (money capped by what the player has; goods one item each)
// after the collect delay, and each payment is credited to the price as it lands. Once
// paid, _body replaces _preBuy.
#include <deque>

#include "engine/core/Event.h"
#include "game/base/IInvoke.h"
#include "game/points/BasePointView.h"

namespace engine {
class ClipPlayer;
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class CollectableItem;
class CollectableItemsFactory;
class IStorage;
class InteractiveView;
class PointStorageView;
class PointsFactory;

class NewAreaView : public BasePointView, public IInvoke {
public:
    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void SetConfig(const BasePointConfig* config) override;
    // The base payment, then the label.
    bool Buy(GameParamType type, float value) override;
    void CompleteBuy(bool byPlayer) override;
    void UpdateInfo() override;
    void TearDown() override;

private:
    void OnZoneEnter(engine::Collider& other);
    void PayMoney();
    void OnArrived(CollectableItem* item, IStorage* from, IStorage* to);

    // Editor values.
    InteractiveView* _interactive = nullptr;
    PointStorageView* _pointStorageView = nullptr;
    engine::GameObject* _body = nullptr;
    engine::GameObject* _preBuy = nullptr;
    engine::ClipPlayer* _buyAnimation = nullptr;

    PointsFactory* _points = nullptr;
    CollectableItemsFactory* _items = nullptr;
    // Money amounts sent and not yet landed, in sending order.
    std::deque<float> _inFlight;
    engine::ScopedSubscription _enter, _transfers;
};

}  // namespace game
