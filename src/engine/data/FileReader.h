#pragma once
// Reads a whole file into memory through the C library. The page carries no iostreams (their
// locale machinery is a large part of a download), so every file the game, the renderer and
// the front ends read goes through here:
//
//   std::string text, why;
//   if (!FileReader::Read(path, text, why)) throw DataError(path + ": cannot open the file (" + why + ")");
#include <string>

namespace engine {

class FileReader {
public:
    // The file's bytes into `out` (replaced); false with the system's reason in `why` ("No
    // such file or directory", "Is a directory") when it cannot be opened or read through.
    static bool Read(const std::string& path, std::string& out, std::string& why);
    // Whether a file (not a folder) of that name can be opened for reading.
    static bool Readable(const std::string& path);
};

}  // namespace engine
