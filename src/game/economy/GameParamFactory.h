#pragma once
// The registry of parameters, keyed by (owner address, type). Two lists, both in insertion
// order: saved parameters live for the whole scene and are the persisted ones; the others
// live with their owner. A key occurs at most once per list; look-ups prefer the saved one.
//
//   GameParam& soft = params.CreateParam(&game, GameParamType::Soft, 100, true);
//   params.CreateParam(&game, GameParamType::Soft, 500, true);   // same object, still 100
//   float money = params.GetParamValue<GameSystem>(GameParamType::Soft);
//
// Look-ups by owner and type go through a hash index; those by owner class scan the list.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "game/economy/GameParam.h"

namespace game {

class GameParamFactory {
public:
    explicit GameParamFactory(GameParam::Pool& paramsPool);
    GameParamFactory(const GameParamFactory&) = delete;
    GameParamFactory& operator=(const GameParamFactory&) = delete;

    // Get-or-create in the list chosen by `saved`: an existing key is returned unchanged
    // (value ignored, no event), which lets a persistent owner run its set-up again.
    GameParam& CreateParam(IGameParam* owner, GameParamType type, float value, bool saved);

    // Saved list first, then the others; the first match in insertion order wins.
    GameParam* GetParam(const IGameParam* owner, GameParamType type) const;
    // The first parameter of that type whose owner is a T (subclasses included).
    template <class T>
    GameParam* GetParam(GameParamType type) const;
    // The matching parameter's value, or 0 when there is none.
    float GetParamValue(const IGameParam* owner, GameParamType type) const;
    template <class T>
    float GetParamValue(GameParamType type) const;

    // Every saved parameter whose owner is a T, in list order (a new list).
    template <class T>
    std::vector<GameParam*> GetSavedParams() const;
    const std::vector<GameParam*>& SavedParams() const { return _savedParams; }

    // Returns the owner's unsaved parameters to the pool; saved ones are never removed.
    void RemoveParams(const IGameParam* owner);
    // Returns an unsaved parameter to the pool and drops its subscribers, so an old listener
    // never hears the next owner's changes. A saved parameter, or one not registered here,
    // is left alone.
    void RemoveParam(GameParam* param);

private:
    struct Key {
        const IGameParam* owner;
        GameParamType type;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            // Addresses are aligned: their low bits say little. Fits a 32-bit size_t too (the page).
            const std::size_t a = std::hash<const IGameParam*>{}(k.owner);
            return (a ^ (a >> 4)) * 31u + static_cast<std::size_t>(k.type);
        }
    };
    using Index = std::unordered_map<Key, GameParam*, KeyHash>;
    static GameParam* Find(const Index& index, const IGameParam* owner, GameParamType type);
    template <class T>
    static GameParam* FindOf(const std::vector<GameParam*>& list, GameParamType type);

    GameParam::Pool& _paramsPool;
    std::vector<GameParam*> _params;
    std::vector<GameParam*> _savedParams;
    Index _index;
    Index _savedIndex;
};

template <class T>
GameParam* GameParamFactory::FindOf(const std::vector<GameParam*>& list, GameParamType type) {
    for (GameParam* p : list)
        if (p->Type == type && dynamic_cast<const T*>(p->Owner) != nullptr) return p;
    return nullptr;
}

template <class T>
GameParam* GameParamFactory::GetParam(GameParamType type) const {
    if (GameParam* p = FindOf<T>(_savedParams, type)) return p;
    return FindOf<T>(_params, type);
}

template <class T>
float GameParamFactory::GetParamValue(GameParamType type) const {
    const GameParam* p = GetParam<T>(type);
    return p != nullptr ? p->Value : 0.0f;
}

template <class T>
std::vector<GameParam*> GameParamFactory::GetSavedParams() const {
    std::vector<GameParam*> result;
    for (GameParam* p : _savedParams)
        if (dynamic_cast<const T*>(p->Owner) != nullptr) result.push_back(p);
    return result;
}

}  // namespace game
