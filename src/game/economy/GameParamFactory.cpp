/*
 * Creates parameters from the pool, finds them by owner and type, and returns the unsaved ones.
 * Each parameter stands in a list and in the matching index, and the two must change together.
 */
#include "game/economy/GameParamFactory.h"

#include <algorithm>

namespace game {

GameParamFactory::GameParamFactory(GameParam::Pool& paramsPool) : _paramsPool(paramsPool) {
    // A level's worth, so a steady game never grows the tables.
    _index.reserve(512);
    _savedIndex.reserve(512);
}

GameParam* GameParamFactory::Find(const Index& index, const IGameParam* owner, GameParamType type) {
    auto it = index.find({owner, type});
    return it != index.end() ? it->second : nullptr;
}

GameParam& GameParamFactory::CreateParam(IGameParam* owner, GameParamType type, float value, bool saved) {
    Index& index = saved ? _savedIndex : _index;
    // One look-up both finds the key and reserves it with a null, which is replaced once the pool
    // has handed out the object.
    auto [it, added] = index.try_emplace({owner, type}, nullptr);
    if (!added) return *it->second;
    GameParam& param = *_paramsPool.Spawn(owner, type, value);
    it->second = &param;
    (saved ? _savedParams : _params).push_back(&param);
    return param;
}

GameParam* GameParamFactory::GetParam(const IGameParam* owner, GameParamType type) const {
    if (GameParam* p = Find(_savedIndex, owner, type)) return p;
    return Find(_index, owner, type);
}

float GameParamFactory::GetParamValue(const IGameParam* owner, GameParamType type) const {
    const GameParam* p = GetParam(owner, type);
    return p != nullptr ? p->Value : 0.0f;
}

void GameParamFactory::RemoveParams(const IGameParam* owner) {
    // Collected first, because RemoveParam erases from _params and would invalidate a loop running
    // over it.
    std::vector<GameParam*> owned;
    for (GameParam* p : _params)
        if (p->Owner == owner) owned.push_back(p);
    for (GameParam* p : owned) RemoveParam(p);
}

void GameParamFactory::RemoveParam(GameParam* param) {
    auto it = std::find(_params.begin(), _params.end(), param);
    if (it == _params.end()) return;  // saved, foreign or already returned: the pool must not get it twice
    _params.erase(it);
    // The key is rebuilt from the parameter, so Owner and Type must be unchanged since creation
    // and are read before the pool takes it back.
    _index.erase({param->Owner, param->Type});
    param->UpdatedEvent.Clear();
    _paramsPool.Despawn(param);
}

}  // namespace game
