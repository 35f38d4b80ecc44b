#pragma once
#include "app/Options.h"

namespace app {

// Opens the game window and plays until it is closed; answers the exit code.
int RunDesktop(const Options& options);

}  // namespace app
