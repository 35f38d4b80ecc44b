#pragma once
// The sprite catalogue: icons looked up by name, or by an enumeration value's name
// (GetSprite(GameParamType::Soft) is the sprite named "Soft"). A failed look-up answers the
// placeholder sprite.
#include <concepts>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/economy/Sprite.h"

namespace game {

class GameResources {
public:
    const Sprite& GetSprite(std::string_view key) const;
    // Needs ToString(type) for the enumeration (GameParamType has it).
    template <class T>
        requires std::is_enum_v<T>
    const Sprite& GetSprite(T type) const {
        return GetSprite(std::string_view(ToString(type)));
    }

    const std::vector<Sprite>& Sprites() const { return _sprites; }
    const Sprite& Placeholder() const { return _placeholder; }

    template <class V>
    void Visit(V& v) {
        v("_sprites", _sprites);
        v("_placeholder", _placeholder);
    }

private:
    std::vector<Sprite> _sprites;
    Sprite _placeholder;
};

}  // namespace game
