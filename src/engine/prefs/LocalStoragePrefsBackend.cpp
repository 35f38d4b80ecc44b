#ifdef __EMSCRIPTEN__
#include "engine/prefs/LocalStoragePrefsBackend.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>

#include "engine/log/Log.h"
#include "engine/prefs/FilePrefsBackend.h"

namespace engine {

namespace {
// Reading local storage throws when the page may not use it (privacy settings, sandboxed
// frames); every access is guarded. Answers 1 with *out set (to be freed), 0 when the key is
// absent, -1 when the storage cannot be used.
// clang-format off
EM_JS(int, StackadeStorageGet, (const char* key, char** out), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        HEAPU32[out >> 2] = p;
        return 1;
    } catch (e) {
        return -1;
    }
});

// Answers 1 when stored; 0 when the browser refused (quota, storage switched off).
EM_JS(int, StackadeStorageSet, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, StackadeStorageRemove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

LocalStoragePrefsBackend::LocalStoragePrefsBackend(std::string storageKey) : _key(std::move(storageKey)) {}

std::string LocalStoragePrefsBackend::Describe() const { return "local storage \"" + _key + "\""; }

IPrefsBackend::Entries LocalStoragePrefsBackend::Load() {
    _blocked = false;
    char* raw = nullptr;
    int found = StackadeStorageGet(_key.c_str(), &raw);
    if (found < 0) {
        Log::Warning("preferences in {0}: the page may not use local storage; starting empty, nothing will be kept",
                     Describe());
        return {};
    }
    if (found == 0) return {};  // a first start
    std::string text(raw);
    std::free(raw);
    Entries entries;
    std::string error;
    if (!FilePrefsBackend::FromText(text, entries, error)) {
        SetAside(text, error);
        return {};
    }
    return entries;
}

void LocalStoragePrefsBackend::SetAside(const std::string& text, const std::string& reason) {
    std::string aside = _key + ".bad-" + Stamp();
    char* existing = nullptr;
    for (int i = 2; StackadeStorageGet(aside.c_str(), &existing) == 1; ++i) {
        std::free(existing);
        existing = nullptr;
        aside = _key + ".bad-" + Stamp() + "-" + std::to_string(i);
    }
    if (StackadeStorageSet(aside.c_str(), text.c_str())) {
        StackadeStorageRemove(_key.c_str());
        Log::Warning("preferences in {0}: {1}; set aside as \"{2}\", starting empty", Describe(), reason, aside);
        return;
    }
    _blocked = true;
    Log::Warning("preferences in {0}: {1}; it could not be set aside (storage full?) and will not be overwritten; "
                 "starting empty",
                 Describe(), reason);
}

bool LocalStoragePrefsBackend::Save(const Entries& entries) {
    if (_blocked) return false;  // said once at load
    const std::string text = FilePrefsBackend::ToText(entries);
    if (StackadeStorageSet(_key.c_str(), text.c_str())) {
        _saveRefusedSaid = false;
        return true;
    }
    if (!_saveRefusedSaid) {
        Log::Warning("preferences in {0}: not written, the browser refused the write (storage full or switched off); "
                     "the previous entries are kept",
                     Describe());
        _saveRefusedSaid = true;
    }
    return false;
}

}  // namespace engine
#endif
