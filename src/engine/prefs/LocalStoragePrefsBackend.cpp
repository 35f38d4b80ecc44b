#ifdef __EMSCRIPTEN__
#include "engine/prefs/LocalStoragePrefsBackend.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>

#include "engine/log/Log.h"
#include "engine/prefs/AsideName.h"
#include "engine/prefs/FilePrefsBackend.h"

namespace engine {

namespace {
// Reading local storage throws when the page may not use it (privacy settings, sandboxed
// frames); every access is guarded. Answers 1 with *out set (to be freed) and *length its
// bytes (a stored NUL character is kept), 0 when the key is absent, -1 when the storage
// cannot be used.
// clang-format off
EM_JS(int, StackadeStorageGet, (const char* key, char** out, int* length), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        var n = lengthBytesUTF8(v);
        var p = _malloc(n + 1);
        stringToUTF8(v, p, n + 1);
        HEAPU32[out >> 2] = p;
        HEAP32[length >> 2] = n;
        return 1;
    } catch (e) {
        return -1;
    }
});

// Whether a key is stored (0 when the storage cannot be used).
EM_JS(int, StackadeStorageHas, (const char* key), {
    try {
        return window.localStorage.getItem(UTF8ToString(key)) === null ? 0 : 1;
    } catch (e) {
        return 0;
    }
});

// Moves the stored text from one key to another as the browser holds it, never through C
// text (which would cut it at a NUL character): 1 when the copy reads back equal and the
// old key is gone; 0 otherwise, with the old key left as it was.
EM_JS(int, StackadeStorageMove, (const char* from, const char* to), {
    try {
        var s = window.localStorage;
        var f = UTF8ToString(from), t = UTF8ToString(to);
        var v = s.getItem(f);
        if (v === null) return 0;
        s.setItem(t, v);
        if (s.getItem(t) !== v) {
            s.removeItem(t);
            return 0;
        }
        s.removeItem(f);
        return 1;
    } catch (e) {
        return 0;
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

// clang-format on

}  // namespace

LocalStoragePrefsBackend::LocalStoragePrefsBackend(std::string storageKey) : _key(std::move(storageKey)) {}

std::string LocalStoragePrefsBackend::Describe() const { return "local storage \"" + _key + "\""; }

IPrefsBackend::Entries LocalStoragePrefsBackend::Load() {
    _blocked = false;
    char* raw = nullptr;
    int length = 0;
    int found = StackadeStorageGet(_key.c_str(), &raw, &length);
    if (found < 0) {
        Log::Warning("preferences in {0}: the page may not use local storage; starting empty, nothing will be kept",
                     Describe());
        return {};
    }
    if (found == 0) return {};  // a first start
    std::string text(raw, static_cast<std::size_t>(length));
    std::free(raw);
    Entries entries;
    std::string error;
    if (!FilePrefsBackend::FromText(text, entries, error)) {
        SetAside(error);
        return {};
    }
    return entries;
}

void LocalStoragePrefsBackend::SetAside(const std::string& reason) {
    const std::string aside = AsideName(_key, [](const std::string& name) { return StackadeStorageHas(name.c_str()); });
    if (StackadeStorageMove(_key.c_str(), aside.c_str())) {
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
    _text.clear();
    FilePrefsBackend::AppendText(entries, _text);
    if (StackadeStorageSet(_key.c_str(), _text.c_str())) {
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
