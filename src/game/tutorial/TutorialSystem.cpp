#include "game/tutorial/TutorialSystem.h"

#include "engine/core/Container.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameFlags.h"
#include "game/core/InvokeSystem.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/economy/ProjectSettings.h"

namespace game {

TutorialSystem::~TutorialSystem() { InvokeSystem::CancelInvoke(this, true); }

void TutorialSystem::Construct(engine::Container& c) {
    _levels = c.Resolve<LevelSystem>();
    _projectSettings = c.Resolve<ProjectSettings>();
    _flags = c.Resolve<GameFlags>();
    _waves = c.Resolve<EnemiesWaveSystem>();
    if (_levels) {
        _levelLoaded = _levels->OnLoadedLevel.Subscribe([this] { OnLevelLoaded(); });
        _playLevel = _levels->OnPlayLevel.Subscribe([this] { OnPlayLevel(); });
    }
    if (_waves) _waveEnd = _waves->OnWaveEnd.Subscribe([this] { OnWaveEnd(); });
    if (auto* events = c.Resolve<AppEventProvider>()) Listen(*events);
}

void TutorialSystem::Listen(AppEventProvider& events) {
    _events = events.OnTutorialEvent.Subscribe([this](GameEvents gameEvent, const EventArgs& args) {
        // Outside a running tutorial only the save-loaded signal matters (it decides where
        // the tutorial resumes).
        if (gameEvent == GameEvents::SaveLoaded || IsPlaying) OnAction(gameEvent, args);
    });
}

void TutorialSystem::OnLevelLoaded() {
    const LevelView* level = _levels->CurrentLevel();
    if ((level && level->Id() == 1) || (_projectSettings && _projectSettings->DevBuild)) _levels->PlayLevel();
}

// Listening only while the first weapon is still to be fed. Once the waves come, each wave's
// end leaves an assistant to pick up (the guide unlocks them further on).
void TutorialSystem::OnPlayLevel() {
    IsPlaying = _flags && !_flags->Has(GameFlag::CanSpawnEnemies);
    if (_flags && !IsPlaying) _flags->Set(GameFlag::UnlockAsistant, true);
}

void TutorialSystem::OnAction(GameEvents gameEvent, const EventArgs&) {
    if (gameEvent != GameEvents::PutInWeapon || !_flags || _flags->Has(GameFlag::CanSpawnEnemies)) return;
    _flags->Set(GameFlag::CanSpawnEnemies, true);
    _flags->Set(GameFlag::UnlockAsistant, true);
    IsPlaying = false;
    if (_waves) _waves->ContinueSpawn();
}

// The wave system sets up the next delay after raising OnWaveEnd; the schedule goes on from
// the next frame.
void TutorialSystem::OnWaveEnd() {
    if (!_flags || (_flags->Has(GameFlag::BuyHelper) && _flags->Has(GameFlag::AsistantStartWorking))) return;
    InvokeSystem::StartInvoke(InvokeCallback::Of(this, &TutorialSystem::ContinueWaves), 0.0f, true, this);
}

void TutorialSystem::ContinueWaves() {
    if (_waves) _waves->ContinueSpawn();
}

}  // namespace game
