/*
 * Scans the sprites in order, so the first of duplicate names wins.
 */
#include "game/economy/GameResources.h"

namespace game {

const Sprite& GameResources::GetSprite(std::string_view key) const {
    for (const Sprite& s : _sprites)
        if (s.Name == key) return s;
    return _placeholder;
}

}  // namespace game
