#pragma once
// Key-value preferences: text values by text keys, with int and float helpers. Changes stay
// in memory until Save() writes them out through the backend (a file on the desktop).
//
//   Prefs prefs(UserDataFolder() / "prefs.json");
//   prefs.SetString("snapshot", text);
//   prefs.Save();
//
// Numbers are stored as text; GetInt/GetFloat answer the fallback when the stored text is
// not such a number.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/IPrefsBackend.h"

namespace engine {

class Prefs {
public:
    using Entries = IPrefsBackend::Entries;

    // Loads at once.
    explicit Prefs(std::unique_ptr<IPrefsBackend> backend);
    explicit Prefs(const std::filesystem::path& file);

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // Copies into the stored text in place: a value no longer than the one before needs no
    // new memory.
    void SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every entry out when something changed since the last write (or load); false
    // when the write failed, in which case the changes stay pending for the next Save.
    bool Save();
    bool HasUnsavedChanges() const { return _dirty; }

    const Entries& All() const { return _entries; }
    IPrefsBackend& Backend() const { return *_backend; }

private:
    std::unique_ptr<IPrefsBackend> _backend;
    Entries _entries;
    bool _dirty = false;
};

}  // namespace engine
