/*
 * Turns a page type into the name used in logs and dumps.
 */
#include "game/ui/UpgradeWindowType.h"

namespace game {

const char* ToString(UpgradeWindowType type) {
    // Indexed by the enum's number, so the order must match it; a new page also raises the 9
    // below.
    static const char* const names[] = {"None",    "Player",     "Room1",     "Room2", "Room3",
                                        "Workers", "Assistants", "Mechanics", "Weapon"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < 9 ? names[i] : "Unknown";
}

}  // namespace game
