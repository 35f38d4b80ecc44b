#include "engine/prefs/UserDataFolder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path UserDataFolder() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) return p / "stackade";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::filesystem::path p(home);
        if (p.is_absolute()) return p / ".local" / "share" / "stackade";
    }
    return {};
}

}  // namespace engine
