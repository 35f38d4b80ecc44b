#pragma once
// Preferences in the browser's local storage (browser build only). The whole set is one JSON
// text, the same as the desktop's file, under one storage key: a write replaces every entry
// at once, and a write the browser refuses (storage full, storage switched off) leaves the
// previous set in place. Stored text that cannot be read is moved to "<key>.bad-<time>"
// and the store starts empty.
//
//   engine::Prefs prefs(std::make_unique<engine::LocalStoragePrefsBackend>());
#ifdef __EMSCRIPTEN__
#include <string>

#include "engine/prefs/IPrefsBackend.h"

namespace engine {

class LocalStoragePrefsBackend : public IPrefsBackend {
public:
    static constexpr const char* DefaultKey = "stackade.prefs";

    explicit LocalStoragePrefsBackend(std::string storageKey = DefaultKey);

    Entries Load() override;
    bool Save(const Entries& entries) override;
    std::string Describe() const override;

    const std::string& StorageKey() const { return _key; }

private:
    void SetAside(const std::string& reason);

    std::string _key;
    std::string _text;  // kept between writes, so a write every few seconds finds its memory
    bool _blocked = false;         // unreadable text that could not be set aside is never overwritten
    bool _saveRefusedSaid = false;  // a storage that refuses every write is reported once
};

}  // namespace engine
#endif
