#pragma once
// A processing machine: takes the raw items of its input store one at a time, runs its
// machine clip, and puts a product into its output store; the player entering the output
// zone collects every product at once. A player standing in the input zone hands over the
// carried raw items of the input's kind, one after the other.
//
// The machine clip drives the cycle with two cues: "ConveyorCycleStart" (the raw item is
// consumed) and "ConveyorCycleComplete" (the product comes out). The first cycle waits
// Timer seconds (the configuration's level-0 Timer) before the machine looks for the next
// raw item; later cycles follow at once.
//
//   {"type": "ConveyorPointView", "_inputPoint": {"ref": "In"}, "_outputPoint": {"ref": "Out"},
//    "_inputStorage": {"ref": "In/Store"}, "_outputStorage": {"ref": "Out/Store"},
//    "_outputSpawnPoint": {"ref": "Machine/Hatch"}, "_outputTransitPoint": {"ref": "Out/Chute"},
//    "_conveyorAnimation": {"ref": "Machine"}}
#include "engine/core/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "game/base/IAnimationEventsListener.h"
#include "game/base/IInvoke.h"
#include "game/economy/IGameProgress.h"
#include "game/points/BasePointView.h"

namespace engine {
class ClipPlayer;
class Collider;
class Routine;
class RoutineRunner;
class Transform;
}  // namespace engine

namespace game {

class AnimationEventsSender;
class CollectableItem;
class CollectableItemsFactory;
class GameProgress;
class InteractiveView;
class PointStorageView;

class ConveyorPointView : public BasePointView,
                          public IAnimationEventsListener,
                          public IGameProgress,
                          public IInvoke {
public:
    // The cue names of the machine clip.
    static constexpr const char* CycleStartCue = "ConveyorCycleStart";
    static constexpr const char* CycleCompleteCue = "ConveyorCycleComplete";
    // The machine clip played for each raw item.
    static constexpr const char* CycleClip = "Cycle";
    // Between two raw items handed over by the player.
    static constexpr float FeedInterval = 0.15f;

    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;
    void ExecuteEvent(AnimationEventType eventType) override;

    PointStorageView* InputStorage() const { return _inputStorage; }
    PointStorageView* OutputStorage() const { return _outputStorage; }
    CollectableItem* CurrentItem() const { return _currentItem; }
    GameProgress* Cycle() const { return _cycle; }

    void DumpState(nlohmann::json& entry) const override;

private:
    void ProcessStep();
    void OnInputEnter(engine::Collider& other);
    void OnOutputEnter(engine::Collider& other);
    static engine::Routine Feed(ConveyorPointView* self);
    bool InputLanded() const;

    // Editor values.
    InteractiveView* _inputPoint = nullptr;
    InteractiveView* _outputPoint = nullptr;
    PointStorageView* _inputStorage = nullptr;
    PointStorageView* _outputStorage = nullptr;
    engine::Transform* _outputSpawnPoint = nullptr;
    engine::Transform* _outputTransitPoint = nullptr;
    engine::ClipPlayer* _conveyorAnimation = nullptr;

    CollectableItemsFactory* _items = nullptr;
    engine::RoutineRunner* _routines = nullptr;
    engine::RoutineHandle _feeding;
    bool _playerInInput = false;
    bool _busy = false;

    AnimationEventsSender* _animationEventsSender = nullptr;
    GameProgress* _cycle = nullptr;
    float _count = 0;
    CollectableItem* _currentItem = nullptr;
    engine::Subscription _cycleDone, _arrival, _inputExit;
    engine::ScopedSubscription _inputEnter, _outputEnter, _cues;
};

}  // namespace game
