// The stackade executable: the desktop window, or with --headless the fixed clock and no window;
// in the browser build, the game in the page.
#include <cstdio>

#include "app/BrowserApp.h"
#include "app/Options.h"
#ifndef __EMSCRIPTEN__
#include "app/DesktopApp.h"
#include "app/HeadlessRunner.h"
#endif

int main(int argc, char** argv) {
    std::string error;
    auto options = app::ParseOptions(argc, argv, error);
    if (!options) {
        if (!error.empty()) std::fprintf(stderr, "stackade: %s\n", error.c_str());
        std::fprintf(stderr, "%s", app::UsageText());
        return error.empty() ? 0 : 2;
    }
#ifdef __EMSCRIPTEN__
    return app::RunBrowser(*options);
#else
    // In the browser the page shows a bad setting; here it is refused like a bad option, and
    // a preferences path that holds a folder, a device or a pipe before the game reads,
    // moves or writes anything there.
    if (!app::CheckOptions(*options, error)) {
        std::fprintf(stderr, "stackade: %s\n", error.c_str());
        return 2;
    }
    return options->headless ? app::RunHeadless(*options) : app::RunDesktop(*options);
#endif
}
