#include "game/tutorial/TutorialSystem.h"

#include "engine/core/Container.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/economy/ProjectSettings.h"

namespace game {

void TutorialSystem::Construct(engine::Container& c) {
    _levels = c.Resolve<LevelSystem>();
    _projectSettings = c.Resolve<ProjectSettings>();
    if (_levels) _levelLoaded = _levels->OnLoadedLevel.Subscribe([this] { OnLevelLoaded(); });
}

void TutorialSystem::OnLevelLoaded() {
    const LevelView* level = _levels->CurrentLevel();
    if ((level && level->Id() == 1) || (_projectSettings && _projectSettings->DevBuild)) _levels->PlayLevel();
}

}  // namespace game
