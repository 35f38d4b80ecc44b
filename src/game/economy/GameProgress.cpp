#include "game/economy/GameProgress.h"

#include "engine/core/Format.h"

namespace game {

void GameProgress::Init(IGameProgress* owner, GameParamType type, float target, bool looped, bool updatable) {
    Owner = owner;
    _type = type;
    _target = target;
    _looped = looped;
    _updatable = updatable;
    _current = 0;
}

void GameProgress::Reinitialize(IGameProgress* owner, GameParamType type, float target, bool looped, bool updatable) {
    Init(owner, type, target, looped, updatable);
}

GameProgress& GameProgress::Play() {
    if (_state == GameProgressState::Completed || _state == GameProgressState::Paused) _state = GameProgressState::Active;
    PlayEvent.Raise();
    return *this;
}

GameProgress& GameProgress::Pause() {
    if (_state == GameProgressState::Active) _state = GameProgressState::Paused;
    return *this;
}

GameProgress& GameProgress::Reset() {
    _state = GameProgressState::Active;
    _current = 0;
    CheckProgress();
    UpdatedEvent.Raise();
    return *this;
}

void GameProgress::Tick(float deltaTime) {
    if (_state == GameProgressState::Active && _updatable) Change(deltaTime, true);
}

void GameProgress::Change(float delta, bool checkProgress) {
    _current += delta;
    UpdatedEvent.Raise();
    if (checkProgress) CheckProgress();
}

void GameProgress::CheckProgress() {
    if (_state != GameProgressState::Active) return;
    if (_current < _target) return;
    // A subscriber that resets or restarts the timer it is told about would complete it
    // again at once when the target is 0 or less, and so on down the stack: that next
    // completion waits for the next change (the next frame for a timer).
    if (_completing) return;
    if (_looped) {
        _current = 0;  // the overshoot is dropped, not carried into the next round
    } else {
        _current = _target;
        _state = GameProgressState::Completed;
    }
    _completing = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_completing};
    CompletedEvent.Raise();
}

void GameProgress::SetTarget(float target) {
    _current = 0;
    _target = target;
}

void GameProgress::SetState(GameProgressState state) {
    if (_state != state) _state = state;
}

void GameProgress::Despawned() {
    PlayEvent.Clear();
    UpdatedEvent.Clear();
    CompletedEvent.Clear();
    DespawnedEvent.Raise();
    DespawnedEvent.Clear();
}

std::string GameProgress::ToString() const { return engine::Format("{0} / {1}", _current, _target); }

}  // namespace game
