#pragma once
// A value running from 0 up to a target: by itself with the frame time (a timer, ticked by
// GameProgressFactory) or by explicit Change calls (a counter). It reports updates and
// completion; a looped one restarts at 0 on completion.
//
//   GameProgress& shot = progresses.CreateProgress(this, GameParamType::Timer, 0.5f, true, true, false);
//   shot.CompletedEvent += [this] { Fire(); };
//   shot.Pause();          // until there is something to shoot at
//   ...
//   shot.Play();
//
// At most one completion happens per change: a step several targets long completes once and
// the part beyond the target is discarded. A completion never nests inside another of the
// same timer: a zero target reset from its own CompletedEvent completes on the next change.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "game/economy/GameParamType.h"
#include "game/economy/IGameProgress.h"
#include "engine/pool/Pool.h"

namespace game {

enum class GameProgressState : std::int32_t {
    None = 0,
    Active = 1,
    Completed = 2,
    Paused = 3,
};

class GameProgress {
public:
    using Pool = engine::Pool<GameProgress>;

    IGameProgress* Owner = nullptr;
    engine::Event<> PlayEvent;
    engine::Event<> UpdatedEvent;
    engine::Event<> CompletedEvent;
    engine::Event<> DespawnedEvent;

    // Sets the members and current = 0; the state is not changed.
    void Init(IGameProgress* owner, GameParamType type, float target, bool looped, bool updatable);

    // Completed or Paused become Active; PlayEvent is raised in every case.
    GameProgress& Play();
    // Active becomes Paused; any other state is kept.
    GameProgress& Pause();
    // Active from 0, completion test, then UpdatedEvent (a target of 0 or less completes
    // before that event).
    GameProgress& Reset();

    // Advances an active timer; counters (not updatable) ignore it.
    void Tick(float deltaTime);
    // current += delta, UpdatedEvent, then the completion test when asked. A timer that is
    // not Active still counts and reports, but never completes.
    void Change(float delta, bool checkProgress);
    void CheckProgress();
    // current = 0 and a new target; no event, no state change.
    void SetTarget(float target);
    void SetState(GameProgressState state);
    // Drops the Play, Updated and Completed subscribers, raises DespawnedEvent, then drops
    // its subscribers too. Called when the timer goes back to the pool.
    void Despawned();

    GameParamType Type() const { return _type; }
    GameProgressState State() const { return _state; }
    bool IsActive() const { return _state == GameProgressState::Active; }
    bool IsCompleted() const { return _state == GameProgressState::Completed; }
    bool IsPaused() const { return _state == GameProgressState::Paused; }
    bool IsLooped() const { return _looped; }
    bool IsUpdatable() const { return _updatable; }
    float CurrentValue() const { return _current; }
    float TargetValue() const { return _target; }
    float LeftValue() const { return _target - _current; }
    // 0 while current is exactly 0; otherwise current / target (infinite over a zero target).
    float ProgressValue() const { return _current == 0.0f ? 0.0f : _current / _target; }
    // "current / target".
    std::string ToString() const;

    // Pool hand-out: keeps the state the timer had when it was returned, so an owner that
    // needs a definite state calls Reset, Play or Pause after creating it.
    void Reinitialize(IGameProgress* owner, GameParamType type, float target, bool looped, bool updatable);

private:
    GameProgressState _state = GameProgressState::Active;
    GameParamType _type = GameParamType::None;
    float _target = 0;
    float _current = 0;
    bool _looped = false;
    bool _updatable = false;
    bool _completing = false;  // CompletedEvent is being raised
};

}  // namespace game
