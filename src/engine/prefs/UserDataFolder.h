#pragma once
// The folder for the user's own data (preferences, saves): $XDG_DATA_HOME/stackade, or
// ~/.local/share/stackade. Empty when neither variable gives an absolute path; the folder is
// not created here (saving creates it).
#include <filesystem>

namespace engine {

std::filesystem::path UserDataFolder();

}  // namespace engine
