#pragma once
// Something that units belong to or gather at: a seat, a cell, the player.
#include <cstdint>

namespace game {

enum class UnitOwnerType : std::int32_t { None = 0, SeatPoint = 1, CellPoint = 2, Policeman = 3 };

class IUnitOwner {
public:
    virtual ~IUnitOwner() = default;
    virtual game::UnitOwnerType UnitOwnerType() const = 0;
};

}  // namespace game
