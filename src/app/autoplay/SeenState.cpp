/*
 * Forwards to the game's own reduced dump, adding and filtering nothing.
 */
#include "app/autoplay/SeenState.h"

#include "game/root/Game.h"

namespace app::autoplay {

nlohmann::json SeenState::Of(const game::Game& g) { return g.ShownDump(); }

}  // namespace app::autoplay
