/*
 * Holds the version string as one inline constant that all including files share.
 */
#pragma once

namespace game {
inline constexpr const char* Version = "0.1.0";
}
