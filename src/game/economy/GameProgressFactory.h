#pragma once
// The registry of timers and counters, keyed by (owner address, type) like the parameters,
// and the frame advance of every running timer.
//
//   GameProgress& t = progresses.LoopedTimer(this, GameParamType::Timer, 3.0f);
//   t.CompletedEvent += [this] { Save(); };
//   ...
//   progresses.RemoveProgresses(this);   // when the owner goes away
//
// The game creates every timer unsaved; the saved list (never ticked, never removed) exists
// for symmetry with GameParamFactory.
#include <vector>

#include "game/base/ITickableSystem.h"
#include "game/economy/GameProgress.h"

namespace game {

class GameProgressFactory : public ITickableSystem {
public:
    explicit GameProgressFactory(GameProgress::Pool& progressPool);
    GameProgressFactory(const GameProgressFactory&) = delete;
    GameProgressFactory& operator=(const GameProgressFactory&) = delete;

    // Get-or-create in the list chosen by `saved`: an existing key is returned unchanged
    // (target, flags and state untouched, no event).
    GameProgress& CreateProgress(IGameProgress* owner, GameParamType type, float target, bool looped, bool updatable,
                                 bool saved);
    // The usual kinds, by name. A looped timer ticks and starts again at 0 on completion; a
    // timer ticks once up to its target; a counter does not tick (it is moved by hand).
    GameProgress& LoopedTimer(IGameProgress* owner, GameParamType type, float seconds) {
        return CreateProgress(owner, type, seconds, true, true, false);
    }
    GameProgress& Timer(IGameProgress* owner, GameParamType type, float seconds) {
        return CreateProgress(owner, type, seconds, false, true, false);
    }
    GameProgress& Counter(IGameProgress* owner, GameParamType type, float target) {
        return CreateProgress(owner, type, target, false, false, false);
    }

    // Ticked list first, then the saved one (the opposite order to the parameters).
    GameProgress* GetProgress(const IGameProgress* owner, GameParamType type) const;
    // The first timer of that type whose owner is a T (subclasses included).
    template <class T>
    GameProgress* GetProgress(GameParamType type) const;

    // Removes every ticked timer of the owner with RemoveProgress.
    void RemoveProgresses(const IGameProgress* owner);
    // Despawned (subscribers dropped), back to the pool, out of the ticked list. A timer that
    // is not in the ticked list is left alone.
    void RemoveProgress(GameProgress* progress);

    // Ticks the list by index, re-reading its length at every step: a timer created during
    // the walk is ticked in the same frame; a removal shifts the later timers down, so the one
    // that moves into the current index waits until the next frame.
    void Tick(float deltaTime) override;

    const std::vector<GameProgress*>& Progresses() const { return _progresses; }

private:
    static GameProgress* Find(const std::vector<GameProgress*>& list, const IGameProgress* owner, GameParamType type);
    template <class T>
    static GameProgress* FindOf(const std::vector<GameProgress*>& list, GameParamType type);

    GameProgress::Pool& _progressPool;
    std::vector<GameProgress*> _progresses;
    std::vector<GameProgress*> _savedProgresses;
};

template <class T>
GameProgress* GameProgressFactory::FindOf(const std::vector<GameProgress*>& list, GameParamType type) {
    for (GameProgress* p : list)
        if (p->Type() == type && dynamic_cast<const T*>(p->Owner) != nullptr) return p;
    return nullptr;
}

template <class T>
GameProgress* GameProgressFactory::GetProgress(GameParamType type) const {
    if (GameProgress* p = FindOf<T>(_progresses, type)) return p;
    return FindOf<T>(_savedProgresses, type);
}

}  // namespace game
