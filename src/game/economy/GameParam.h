#pragma once
// A tunable number of a game object (a speed, a capacity, a price, the money balance),
// keyed by its owner and its type, with a change notification.
//
//   GameParam& speed = params.CreateParam(this, GameParamType::Speed, 3.5f, false);
//   speed.UpdatedEvent += [&] { agent.SetSpeed(speed.Value); };
//   speed.Change(+0.5f);   // raises UpdatedEvent
#include "engine/core/Event.h"
#include "game/economy/GameParamType.h"
#include "game/economy/IGameParam.h"
#include "engine/pool/Pool.h"

namespace game {

class GameParam {
public:
    using Pool = engine::Pool<GameParam>;

    // Writing these directly raises nothing.
    IGameParam* Owner = nullptr;
    GameParamType Type = GameParamType::None;
    float Value = 0;  // no range is enforced
    engine::Event<> UpdatedEvent;

    // Sets the three members without an event.
    void Init(IGameParam* owner, GameParamType type, float value);
    // Value += value, then UpdatedEvent, also for a change of 0.
    void Change(float value);
    void SetValue(float value, bool updateEvent);

    // Pool hand-out: owner, type and value only; subscribers are dropped on return instead
    // (see GameParamFactory::RemoveParam).
    void Reinitialize(IGameParam* owner, GameParamType type, float target);
};

}  // namespace game
