/*
 * Stores a parameter's value before raising UpdatedEvent, so listeners read the new number.
 */
#include "game/economy/GameParam.h"

namespace game {

void GameParam::Init(IGameParam* owner, GameParamType type, float value) {
    Owner = owner;
    Type = type;
    Value = value;
}

void GameParam::Change(float value) {
    Value += value;
    UpdatedEvent.Raise();
}

void GameParam::SetValue(float value, bool updateEvent) {
    Value = value;
    // Raised even when the new value equals the old one.
    if (updateEvent) UpdatedEvent.Raise();
}

void GameParam::Reinitialize(IGameParam* owner, GameParamType type, float target) { Init(owner, type, target); }

}  // namespace game
