#pragma once
// The fields of the game's state dump that the autoplay player and the per-second trace read
// (what the screen shows: money, waves, stations, gates, the player, the staff, windows, the
// guide), without what neither looks at (sounds, the save, settings, items on the ground):
// the whole dump at every look was most of a headless run's time.
#include <nlohmann/json.hpp>

namespace game {
class Game;
}

namespace app::autoplay {

class SeenState {
public:
    // Those fields: game::Game::ShownDump, the part of the whole dump they are.
    static nlohmann::json Of(const game::Game& game);
};

}  // namespace app::autoplay
