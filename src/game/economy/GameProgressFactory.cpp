/*
 * Hands out pooled timers and counters, keeps them in a ticked and a saved list, and advances the
 * ticked one. Creation searches for the key before it spawns; removal unlists the object, lets it
 * notify, then returns it to the pool. A pointer must not be used after removal, as the pool may
 * reuse the object.
 */
#include "game/economy/GameProgressFactory.h"

#include <algorithm>

namespace game {

GameProgressFactory::GameProgressFactory(GameProgress::Pool& progressPool) : _progressPool(progressPool) {}

GameProgress* GameProgressFactory::Find(const std::vector<GameProgress*>& list, const IGameProgress* owner,
                                        GameParamType type) {
    for (GameProgress* p : list)
        if (p->Owner == owner && p->Type() == type) return p;
    return nullptr;
}

GameProgress& GameProgressFactory::CreateProgress(IGameProgress* owner, GameParamType type, float target, bool looped,
                                                  bool updatable, bool saved) {
    std::vector<GameProgress*>& list = saved ? _savedProgresses : _progresses;
    // Only the chosen list is searched, so one key can exist once in each list.
    if (GameProgress* existing = Find(list, owner, type)) return *existing;
    GameProgress& progress = *_progressPool.Spawn(owner, type, target, looped, updatable);
    list.push_back(&progress);
    return progress;
}

GameProgress* GameProgressFactory::GetProgress(const IGameProgress* owner, GameParamType type) const {
    if (GameProgress* p = Find(_progresses, owner, type)) return p;
    return Find(_savedProgresses, owner, type);
}

void GameProgressFactory::RemoveProgresses(const IGameProgress* owner) {
    // Collected first because RemoveProgress erases from the list being walked.
    std::vector<GameProgress*> owned;
    for (GameProgress* p : _progresses)
        if (p->Owner == owner) owned.push_back(p);
    for (GameProgress* p : owned) RemoveProgress(p);
}

void GameProgressFactory::RemoveProgress(GameProgress* progress) {
    auto it = std::find(_progresses.begin(), _progresses.end(), progress);
    if (it == _progresses.end()) return;  // saved, foreign or already returned: the pool must not get it twice
    // Out of the list first, so a despawn handler that removes it again finds nothing to do.
    _progresses.erase(it);
    // Clears the subscribers before the pool can reissue the object; Reinitialize leaves them in
    // place.
    progress->Despawned();
    _progressPool.Despawn(progress);
}

void GameProgressFactory::Tick(float deltaTime) {
    // An index stays valid when a completion handler creates a timer and the vector reallocates.
    for (std::size_t i = 0; i < _progresses.size(); ++i) _progresses[i]->Tick(deltaTime);
}

}  // namespace game
