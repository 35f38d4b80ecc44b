/*
 * Loads a file's bytes into a string, or explains in the system's words why it could not. Both
 * entry points open through one helper, which refuses folders, so they agree on what counts as a
 * file.
 */
#include "engine/data/FileReader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {
// unique_ptr calls this only for a non-null handle, so fclose is never given null.
struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

File OpenFile(const std::string& path, std::string& why) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        why = std::strerror(errno);
        return nullptr;
    }
    // The C library opens a folder for reading on some systems; it has no bytes to give.
    struct stat st {};
    if (::fstat(fileno(f.get()), &st) == 0 && S_ISDIR(st.st_mode)) {
        why = std::strerror(EISDIR);
        return nullptr;
    }
    return f;
}
}  // namespace

bool FileReader::Read(const std::string& path, std::string& out, std::string& why) {
    File f = OpenFile(path, why);
    if (!f) return false;
    out.clear();
    char buf[1 << 14];
    std::size_t n = 0;
    // Cleared so that a failed read which sets no errno is reported as EIO, not as some earlier
    // error.
    errno = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.append(buf, n);
    if (std::ferror(f.get())) {
        why = std::strerror(errno ? errno : EIO);
        out.clear();
        return false;
    }
    return true;
}

bool FileReader::Readable(const std::string& path) {
    std::string why;
    return OpenFile(path, why) != nullptr;
}

}  // namespace engine
