#pragma once
// Most cases start with the player on the ground: the helicopter's landing is brought to its
// end at once and the player stands at the level's spawn point.
#include "engine/core/Container.h"
#include "engine/tween/Tween.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/defence/CopterView.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/units/PlayerView.h"

namespace testing_support {

inline void LandNow(engine::Container& c) {
    auto* waves = c.Resolve<game::EnemiesWaveSystem>();
    game::CopterView* copter = waves ? waves->Copter() : nullptr;
    if (copter && copter->GetPhase() == game::CopterView::Phase::Landing)
        engine::Tween::CompleteTarget(&copter->GetTransform());
    auto* player = c.Resolve<game::PlayerView>();
    auto* levels = c.Resolve<game::LevelSystem>();
    const game::LevelView* level = levels ? levels->CurrentLevel() : nullptr;
    if (player && level && level->PlayerSpawnPoint()) player->SetPosition(level->PlayerSpawnPoint()->Position());
}

}  // namespace testing_support
