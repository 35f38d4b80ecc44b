#include "engine/prefs/FilePrefsBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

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
}  // namespace

FilePrefsBackend::FilePrefsBackend(fs::path file) : _file(std::move(file)) {}

std::string FilePrefsBackend::ToText(const Entries& entries) {
    json j = json::object();
    for (auto& [k, v] : entries) j[k] = v;
    // Invalid UTF-8 cannot be written as JSON; it is replaced rather than failing the save.
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool FilePrefsBackend::FromText(const std::string& text, Entries& out, std::string& error) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." without the tag.
        std::string what = e.what();
        std::size_t cut = what.find("] ");
        error = cut == std::string::npos ? what : what.substr(cut + 2);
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

IPrefsBackend::Entries FilePrefsBackend::Load() {
    _blocked = false;
    std::error_code ec;
    if (!fs::exists(_file, ec)) {
        if (ec) Log::Warning("preferences {0}: cannot be looked at ({1}); starting empty", _file.string(), ec.message());
        return {};  // a first start
    }
    std::ifstream in(_file, std::ios::binary);
    std::ostringstream buf;
    if (in) buf << in.rdbuf();
    if (!in || in.bad()) {
        SetAside("cannot be read");
        return {};
    }
    Entries entries;
    std::string error;
    if (!FromText(buf.str(), entries, error)) {
        SetAside(error);
        return {};
    }
    return entries;
}

void FilePrefsBackend::SetAside(const std::string& reason) {
    fs::path aside = _file;
    aside += ".bad-" + Stamp();
    std::error_code ec;
    for (int i = 2; fs::exists(aside, ec); ++i) {
        aside = _file;
        aside += ".bad-" + Stamp() + "-" + std::to_string(i);
    }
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

bool FilePrefsBackend::Replace(const fs::path& temp, const fs::path& target) {
    return std::rename(temp.c_str(), target.c_str()) == 0;
}

bool FilePrefsBackend::Save(const Entries& entries) {
    if (_blocked) return false;  // said once at load
    const std::string text = ToText(entries);
    const fs::path folder = _file.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        Log::Warning("preferences {0}: not written, the folder cannot be made ({1})", _file.string(), ec.message());
        return false;
    }
    // Same folder as the target: rename is atomic only within one file system.
    std::string temp = _file.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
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
