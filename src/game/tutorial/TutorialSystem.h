#pragma once
// The scripted guide of the first minutes. The event bus hands it tutorial events while it
// plays.
//
// Until the guide's steps arrive this stand-in does the parts of it that the game cannot go
// on without: it starts play on the first level (or in a development build); it holds the
// waves of a new game back until the player has loaded a weapon (the guide grants
// CanSpawnEnemies when the first weapon is fed, PutInWeapon); and after each wave it lets the
// schedule go on (the guide's continue steps), which the wave system otherwise waits for
// until the helpers work on their own (BuyHelper and AsistantStartWorking).
#include "engine/core/Event.h"
#include "game/base/EventArg.h"
#include "game/base/GameEvents.h"
#include "game/base/IInvoke.h"

namespace engine {
class Container;
}

namespace game {

class AppEventProvider;
class EnemiesWaveSystem;
class GameFlags;
class LevelSystem;
struct ProjectSettings;

class TutorialSystem : public IInvoke {
public:
    bool IsPlaying = false;

    TutorialSystem() = default;
    TutorialSystem(const TutorialSystem&) = delete;
    TutorialSystem& operator=(const TutorialSystem&) = delete;
    ~TutorialSystem() override;

    void Construct(engine::Container& container);
    // Takes the tutorial channel of the event bus (Construct does it with the bound bus).
    void Listen(AppEventProvider& events);
    void Init() {}
    void OnAction(GameEvents gameEvent, const EventArgs& args);

private:
    void OnLevelLoaded();
    void OnPlayLevel();
    void OnWaveEnd();
    void ContinueWaves();

    LevelSystem* _levels = nullptr;
    const ProjectSettings* _projectSettings = nullptr;
    GameFlags* _flags = nullptr;
    EnemiesWaveSystem* _waves = nullptr;
    engine::ScopedSubscription _levelLoaded, _playLevel, _waveEnd, _events;
};

}  // namespace game
