#pragma once
// A text language; its number is the index of the translation in every text entry.
#include <cstdint>

namespace game {

enum class Language : std::int32_t {
    None = -1,
    Ru = 0,
    En = 1,
};

constexpr bool IsDefined(Language l) { return l >= Language::None && l <= Language::En; }

}  // namespace game
