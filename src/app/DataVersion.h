#pragma once
// A short fingerprint of a data folder (every file's path and bytes), stored in recordings so
// that a replay on other data says why it went elsewhere. The fonts/ folder is left out: the
// font changes no step of the game, and the page ships it baked (an atlas, not the TTF).
#include <string>

namespace app {

// Sixteen hexadecimal digits; "unreadable" when the folder cannot be read.
std::string DataVersion(const std::string& dataDir);

}  // namespace app
