#pragma once

namespace game {

// Which upgrade system an upgrade row talks to. Stored as a number in templates.
enum class UpgradeItemType : int { None = 0, PlayerUpgrade = 1, PoliceUpgrade = 2, TruckUpgrade = 3 };

}  // namespace game
