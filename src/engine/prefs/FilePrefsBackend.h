#pragma once
// Preferences in one file: a JSON object whose members are the keys and whose values are
// text. Writes are atomic: a temporary file in the same folder is written, flushed to disk
// and renamed over the old one, so a crash leaves either the old file or the new one.
// A regular file whose text is not such an object is renamed to "<name>.bad-<time>" and
// the store starts empty. Anything else at the path (a folder, a device, a pipe, a socket, a
// file the game may not read) is never opened for reading, moved or overwritten: the store
// starts empty and keeps nothing. Temporary files that interrupted writes left beside the
// file are removed when it is loaded.
#include <sys/stat.h>

#include <filesystem>

#include "engine/prefs/IPrefsBackend.h"

namespace engine {

class FilePrefsBackend : public IPrefsBackend {
public:
    explicit FilePrefsBackend(std::filesystem::path file);
    ~FilePrefsBackend() override = default;

    Entries Load() override;
    bool Save(const Entries& entries) override;
    std::string Describe() const override { return _file.string(); }

    const std::filesystem::path& File() const { return _file; }

    // Whether `file` can hold the preferences: absent (its folders are made by the first
    // write) or a regular file the game may read. Otherwise false with the reason in `error`
    // ("is a folder, not a file", ...); nothing at the path is opened or changed.
    static bool CheckPlace(const std::filesystem::path& file, std::string& error);

    // The JSON text for a set of entries, and back (false with a reason and a place when the
    // text is not a JSON object of text values).
    static std::string ToText(const Entries& entries);
    // The same text appended to `out`, for a buffer kept between writes.
    static void AppendText(const Entries& entries, std::string& out);
    static bool FromText(const std::string& text, Entries& out, std::string& error);

protected:
    // The last step of a write: puts the finished temporary file in place of the target.
    // Tests override it to fail the way a crash before the rename would.
    virtual bool Replace(const std::string& temp, const std::filesystem::path& target);

private:
    void SetAside(const std::string& reason, const struct stat& read);
    void RemoveStaleTemporaries() const;

    std::filesystem::path _file;
    std::filesystem::path _folder;  // _file's, worked out once
    std::string _tempPattern;       // "<file>.tmp-XXXXXX"
    // Kept between writes, so a write every few seconds finds its memory in place.
    std::string _text, _temp;
    bool _blocked = false;  // an unreadable file that could not be set aside is never overwritten
};

}  // namespace engine
