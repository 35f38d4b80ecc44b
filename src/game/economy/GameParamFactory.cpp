#include "game/economy/GameParamFactory.h"

#include <algorithm>

namespace game {

GameParamFactory::GameParamFactory(GameParam::Pool& paramsPool) : _paramsPool(paramsPool) {}

GameParam* GameParamFactory::Find(const std::vector<GameParam*>& list, const IGameParam* owner, GameParamType type) {
    for (GameParam* p : list)
        if (p->Owner == owner && p->Type == type) return p;
    return nullptr;
}

GameParam& GameParamFactory::CreateParam(IGameParam* owner, GameParamType type, float value, bool saved) {
    std::vector<GameParam*>& list = saved ? _savedParams : _params;
    if (GameParam* existing = Find(list, owner, type)) return *existing;
    GameParam& param = *_paramsPool.Spawn(owner, type, value);
    list.push_back(&param);
    return param;
}

GameParam* GameParamFactory::GetParam(const IGameParam* owner, GameParamType type) const {
    if (GameParam* p = Find(_savedParams, owner, type)) return p;
    return Find(_params, owner, type);
}

float GameParamFactory::GetParamValue(const IGameParam* owner, GameParamType type) const {
    const GameParam* p = GetParam(owner, type);
    return p != nullptr ? p->Value : 0.0f;
}

void GameParamFactory::RemoveParams(const IGameParam* owner) {
    std::vector<GameParam*> owned;
    for (GameParam* p : _params)
        if (p->Owner == owner) owned.push_back(p);
    for (GameParam* p : owned) RemoveParam(p);
}

void GameParamFactory::RemoveParam(GameParam* param) {
    auto it = std::find(_params.begin(), _params.end(), param);
    if (it == _params.end()) return;  // saved, foreign or already returned: the pool must not get it twice
    _params.erase(it);
    param->UpdatedEvent.Clear();
    _paramsPool.Despawn(param);
}

}  // namespace game
