/*
 * Passes the level's id and spawn point to a visitor by name.
 */
#include "game/core/LevelView.h"

#include "engine/scene/FieldVisitor.h"

namespace game {

void LevelView::DescribeFields(engine::FieldVisitor& f) {
    f("_id", _id);
    f("_playerSpawnPoint", _playerSpawnPoint);
}

}  // namespace game
