#pragma once

namespace game {

// The two channels of the event bus.
enum class AppEventType : int { Analytics = 0, Tutorial = 1 };

}  // namespace game
