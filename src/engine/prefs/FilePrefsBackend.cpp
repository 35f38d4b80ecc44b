#include "engine/prefs/FilePrefsBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"
#include "engine/log/Log.h"
#include "engine/prefs/AsideName.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; failure here is not a failed write, the data is in place.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
bool ReadAll(int fd, std::string& out) {
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISREG(mode)) return "a file";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

// What mkstemp makes of "<prefix>XXXXXX": six letters or digits.
bool IsOurTemporary(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// "line L, column C" of a byte offset into the text.
std::string Place(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the document like json::parse but keeps the first error and its place instead of
// throwing, so a number out of range is reported with its place like a syntax error.
struct PlacedDomParser : nlohmann::detail::json_sax_dom_parser<json> {
    using nlohmann::detail::json_sax_dom_parser<json>::json_sax_dom_parser;
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& e) {
        byte = position;
        message = e.what();
        return false;
    }
    std::size_t byte = 0;
    std::string message;
};
}  // namespace

FilePrefsBackend::FilePrefsBackend(fs::path file)
    : _file(std::move(file)), _folder(_file.parent_path()), _tempPattern(_file.string() + ".tmp-XXXXXX") {}

std::string FilePrefsBackend::ToText(const Entries& entries) {
    std::string text;
    AppendText(entries, text);
    return text;
}

void FilePrefsBackend::AppendText(const Entries& entries, std::string& out) {
    // The layout of the JSON library's dump with an indent of two, which wrote these files
    // first; invalid UTF-8 is replaced rather than failing the save.
    if (entries.empty()) {
        out += "{}\n";
        return;
    }
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : entries) {
        if (!first) out += ",\n";
        first = false;
        out += "  ";
        JsonText::String(out, key);
        out += ": ";
        JsonText::String(out, value);
    }
    out += "\n}\n";
}

bool FilePrefsBackend::FromText(const std::string& text, Entries& out, std::string& error) {
    json j;
    PlacedDomParser sax(j);
    if (!json::sax_parse(text, &sax)) {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." without the tag.
        std::string what = sax.message;
        std::size_t cut = what.find("] ");
        if (cut != std::string::npos) what = what.substr(cut + 2);
        // A syntax error names its line and column already; an out-of-range number does not.
        if (what.find(" at line ") == std::string::npos) what = Place(text, sax.byte) + ": " + what;
        error = what;
        return false;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    Entries entries;
    for (auto& [k, v] : j.items()) {
        if (!v.is_string()) {
            error = "the value of \"" + k + "\" is not text";
            return false;
        }
        entries.emplace(k, v.get<std::string>());
    }
    out = std::move(entries);
    return true;
}

bool FilePrefsBackend::CheckPlace(const fs::path& file, std::string& error) {
    if (file.empty() || !file.has_filename()) {
        error = "names a folder, not a file";
        return false;
    }
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) {
            if (::access(file.c_str(), R_OK) == 0) return true;
            error = std::string("cannot be read (") + std::strerror(errno) + ")";
            return false;
        }
        error = std::string("is ") + KindOf(st.st_mode) + ", not a file";
        return false;
    }
    const int err = errno;
    if (err == ENOENT) return true;  // a first start (a dangling link is replaced by the first write)
    if (err == ENOTDIR) {
        // Some folder on the way is not one: name it.
        for (fs::path up = file.parent_path(); !up.empty() && up != up.root_path(); up = up.parent_path()) {
            if (::stat(up.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
                error = "its folder " + up.string() + " is " + KindOf(st.st_mode) + ", not a folder";
                return false;
            }
        }
    }
    error = std::string("cannot be looked at (") + std::strerror(err) + ")";
    return false;
}

IPrefsBackend::Entries FilePrefsBackend::Load() {
    _blocked = false;
    std::string why;
    if (!CheckPlace(_file, why)) {
        // Nothing that is not a readable file of ours is read, moved or replaced.
        _blocked = true;
        Log::Warning("preferences {0}: {1}; left as it is, nothing will be kept; starting empty", _file.string(), why);
        return {};
    }
    RemoveStaleTemporaries();
    // Non-blocking, so a pipe put in place after the check cannot hold up the start.
    int fd = ::open(_file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return {};  // a first start
        _blocked = true;
        Log::Warning("preferences {0}: cannot be opened ({1}); left as it is, nothing will be kept; starting empty",
                     _file.string(), std::strerror(errno));
        return {};
    }
    struct stat st {};
    std::string text;
    std::string failure;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        failure = "is not a file";
    } else if (!ReadAll(fd, text)) {
        failure = std::string("cannot be read (") + std::strerror(errno) + ")";
    }
    ::close(fd);
    if (!failure.empty()) {
        _blocked = true;
        Log::Warning("preferences {0}: {1}; left as it is, nothing will be kept; starting empty", _file.string(), failure);
        return {};
    }
    Entries entries;
    std::string error;
    if (!FromText(text, entries, error)) {
        SetAside(error, st);
        return {};
    }
    return entries;
}

void FilePrefsBackend::RemoveStaleTemporaries() const {
    const fs::path folder = _file.parent_path().empty() ? fs::path(".") : _file.parent_path();
    const std::string prefix = _file.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsOurTemporary(name, prefix)) continue;
        std::error_code kind;
        // Only plain files: a link or a folder of that name is not something a write of ours left.
        if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
        std::error_code gone;
        fs::remove(it->path(), gone);
    }
}

void FilePrefsBackend::SetAside(const std::string& reason, const struct stat& read) {
    const fs::path aside = AsideName(_file.string(), [](const std::string& name) {
        std::error_code ec;
        return fs::exists(fs::symlink_status(name, ec));
    });
    // Only the very file that was read is moved, never something put in its place since.
    struct stat now {};
    if (::stat(_file.c_str(), &now) != 0 || now.st_dev != read.st_dev || now.st_ino != read.st_ino ||
        !S_ISREG(now.st_mode)) {
        _blocked = true;
        Log::Warning("preferences {0}: {1}; it changed while being read and is left as it is; starting empty",
                     _file.string(), reason);
        return;
    }
    std::error_code ec;
    fs::rename(_file, aside, ec);
    if (!ec) {
        Log::Warning("preferences {0}: {1}; set aside as {2}, starting empty", _file.string(), reason,
                     aside.filename().string());
        return;
    }
    _blocked = true;
    Log::Warning("preferences {0}: {1}; it could not be set aside ({2}) and will not be overwritten; starting empty",
                 _file.string(), reason, ec.message());
}

bool FilePrefsBackend::Replace(const std::string& temp, const fs::path& target) {
    return std::rename(temp.c_str(), target.c_str()) == 0;
}

bool FilePrefsBackend::Save(const Entries& entries) {
    if (_blocked) return false;  // said once at load
    _text.clear();
    AppendText(entries, _text);
    const std::string& text = _text;
    const fs::path& folder = _folder;
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        Log::Warning("preferences {0}: not written, the folder cannot be made ({1})", _file.string(), ec.message());
        return false;
    }
    // Same folder as the target: rename is atomic only within one file system.
    _temp.assign(_tempPattern);
    const std::string& temp = _temp;
    int fd = ::mkstemp(_temp.data());
    if (fd < 0) {
        Log::Warning("preferences {0}: not written, no temporary file ({1})", _file.string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Warning("preferences {0}: not written ({1}); the previous file is kept", _file.string(), std::strerror(err));
        return false;
    }
    if (!Replace(temp, _file)) {
        err = errno;
        ::unlink(temp.c_str());
        Log::Warning("preferences {0}: not written, the new file could not replace the old one ({1}); the previous file is kept",
                     _file.string(), std::strerror(err));
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace engine
