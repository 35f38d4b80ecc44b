#pragma once
// The pools of transient interface objects and the lists of the live ones: the world-space
// indicators (bubbles, progress and health bars, capacity counters, truck and order bubbles)
// under the world-space canvas, the floating messages and the flying currency icons under
// the interface root.
//
//   ProgressBarView* bar = ui.SpawnProgressBar(pos, &timer, true);  // back by itself when
//                                                                   // the timer is despawned
//   ui.SpawnMessage("Not enough money");
//   ui.SpawnResourceBubble(GameParamType::Soft, 25, {});             // from the pointer
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/pool/ScenePools.h"
#include "game/economy/GameParamType.h"
#include "game/ui/GamePlayElement.h"

namespace engine {
class Container;
class GameObject;
class Input;
class Transform;
}  // namespace engine

namespace game {

class BadgeNotification;
class Bubble;
class BubbleView;
class CapacityUI;
class GameProgress;
class HealthBarView;
class MessageUI;
class ProgressBarView;
class ResourceBubbleUI;
class SceneData;
class TruckBubble;
class WindowsSystem;

class UIFactory {
public:
    using Pool = engine::ScenePool<engine::Component>;

    void Construct(engine::Container& container);
    // Finds every badge under the interface root and redraws them all.
    void FindBadges();
    // The first badge of that kind, or all of them for None.
    void UpdateBadges(GamePlayElement kind = GamePlayElement::None);

    Bubble* SpawnBubble();
    void RemoveBubble(Bubble* bubble);
    ProgressBarView* SpawnProgressBar(const engine::Vec3& position, GameProgress* progress, bool updatable);
    void RemoveProgressBar(ProgressBarView* bar);
    HealthBarView* SpawnHealthBar(const engine::Vec3& position);
    void RemoveHealthBar(HealthBarView* bar);
    CapacityUI* SpawnCapacityUI();
    void RemoveCapacity(CapacityUI* capacity);
    TruckBubble* SpawnTruckBubble();
    void RemoveTruckBubble(TruckBubble* bubble);
    BubbleView* SpawnBubbleView(const engine::Vec3& position);
    void RemoveOrderUI(BubbleView* bubble);

    // Raises every live message by one step and adds this one at the bottom.
    MessageUI* SpawnMessage(const std::string& text);
    // Soft or Hard icons flying from `screenPosition` ((0, 0, 0): the pointer) to the
    // counter of that currency: count / Conversion of them, at least 1, at most Max.
    void SpawnResourceBubble(GameParamType kind, float count, engine::Vec3 screenPosition);

    const std::vector<Bubble*>& Bubbles() const { return _bubbles; }
    const std::vector<ProgressBarView*>& ProgressBars() const { return _progressBars; }
    const std::vector<HealthBarView*>& HealthBars() const { return _healthBars; }
    const std::vector<CapacityUI*>& Capacities() const { return _capacities; }
    const std::vector<TruckBubble*>& TruckBubbles() const { return _truckBubbles; }
    const std::vector<BubbleView*>& BubbleViews() const { return _bubbleViews; }
    const std::vector<MessageUI*>& Messages() const { return _messages; }
    const std::vector<ResourceBubbleUI*>& ResourceBubbles() const { return _resourceBubbles; }
    const std::vector<BadgeNotification*>& Badges() const { return _badges; }

private:
    template <typename T>
    T* Take(const char* type, engine::Transform* parent);
    template <typename T>
    void Give(const char* type, std::vector<T*>& list, T* item);
    engine::Transform* WorldCanvas() const;
    engine::Transform* InterfaceRoot() const;

    engine::ScenePools* _pools = nullptr;
    SceneData* _sceneData = nullptr;
    WindowsSystem* _windows = nullptr;
    const engine::Input* _input = nullptr;

    std::vector<Bubble*> _bubbles;
    std::vector<ProgressBarView*> _progressBars;
    std::vector<HealthBarView*> _healthBars;
    std::vector<CapacityUI*> _capacities;
    std::vector<TruckBubble*> _truckBubbles;
    std::vector<BubbleView*> _bubbleViews;
    std::vector<MessageUI*> _messages;
    std::vector<ResourceBubbleUI*> _resourceBubbles;
    std::vector<BadgeNotification*> _badges;
    // The factory's handler on each live object's despawn or finish event.
    std::map<const void*, engine::ScopedSubscription> _returns;
};

}  // namespace game
