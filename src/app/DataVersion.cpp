/*
 * Walks the data folder, sorts the relative paths it found, then folds each path and its file's
 * bytes into one 64-bit hash printed as hex.
 */
#include "app/DataVersion.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/data/FileReader.h"

namespace app {

std::string DataVersion(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        // Only a fonts folder directly under the root is skipped; a deeper one is hashed like the
        // rest.
        if (it.depth() == 0 && it->is_directory(ec) && it->path().filename() == "fonts") {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), dataDir, ec));
    }
    if (ec) return "unreadable";
    // Directory order is unspecified, and the hash depends on order.
    std::sort(files.begin(), files.end());
    // FNV-1a: plenty to tell two data folders apart, and the same on every platform.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
    };
    std::string bytes, why;
    for (const fs::path& rel : files) {
        const std::string name = rel.generic_string();
        // The extra byte is the terminating zero, which marks where the name ends and the contents
        // begin.
        mix(name.c_str(), name.size() + 1);
        // A file that cannot be read adds its name alone.
        if (engine::FileReader::Read((fs::path(dataDir) / rel).string(), bytes, why)) mix(bytes.data(), bytes.size());
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

}  // namespace app
