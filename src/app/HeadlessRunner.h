#pragma once
#include <string>

#include "app/Options.h"

namespace game {
class Game;
}

namespace app {

// Sends the game's sound into a WAV file at `path` (--record-sound); false with the reason on
// standard error.
bool AttachRecorder(game::Game& game, const std::string& path);

// Runs the real game with the fixed 1/60 s clock and no window; answers the exit code.
int RunHeadless(const Options& options);

}  // namespace app
