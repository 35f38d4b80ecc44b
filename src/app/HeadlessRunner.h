#pragma once
#include "app/Options.h"

namespace app {

// Runs the real game with the fixed 1/60 s clock and no window; answers the exit code.
int RunHeadless(const Options& options);

}  // namespace app
