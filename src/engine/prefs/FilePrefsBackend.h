#pragma once
// Preferences in one file: a JSON object whose members are the keys and whose values are
// text. Writes are atomic: a temporary file in the same folder is written, flushed to disk
// and renamed over the old one, so a crash leaves either the old file or the new one.
// A file that cannot be read is renamed to "<name>.bad-<time>" and the store starts empty.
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

    // The JSON text for a set of entries, and back (false with a reason and a place when the
    // text is not a JSON object of text values).
    static std::string ToText(const Entries& entries);
    static bool FromText(const std::string& text, Entries& out, std::string& error);

protected:
    // The last step of a write: puts the finished temporary file in place of the target.
    // Tests override it to fail the way a crash before the rename would.
    virtual bool Replace(const std::filesystem::path& temp, const std::filesystem::path& target);

private:
    void SetAside(const std::string& reason);

    std::filesystem::path _file;
    bool _blocked = false;  // an unreadable file that could not be set aside is never overwritten
};

}  // namespace engine
