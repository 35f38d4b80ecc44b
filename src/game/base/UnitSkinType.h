#pragma once
// The look of a unit. Stored in data as a number.
#include <cstdint>

namespace game {

enum class UnitSkinType : std::int32_t {
    None = 0,
    Assistant = 1,
    Businessman = 2,
    Cook = 3,
    Doctor = 4,
    Farmer = 5,
    Fireman = 6,
    Nurse = 7,
    Policeman = 8,
    Woodcutter = 9,
    Prisoner1 = 10,
    Prisoner2 = 11,
    Visitor = 12,
    PoliceMan = 13,
    PrisonerTutorial = 14,
    Civil = 15,
};

constexpr bool IsDefined(UnitSkinType t) { return t >= UnitSkinType::None && t <= UnitSkinType::Civil; }

}  // namespace game
