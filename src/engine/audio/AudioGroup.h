#pragma once
// The volume groups of the mixer: each has its own volume and mute switch.
#include <string_view>

namespace engine {

enum class AudioGroup : int { Effects = 0, Music = 1, Count };

// "Effects" or "Music"; "Unknown" outside the range.
std::string_view AudioGroupName(AudioGroup group);

}  // namespace engine
