#pragma once
// Collider layers the stations listen to.
namespace game::layers {

constexpr int Player = 8;  // the player's body (its collect range is 11)
constexpr int Unit = 9;    // staff and visitors

}  // namespace game::layers
