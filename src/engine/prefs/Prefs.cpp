/*
 * Keeps the entries in a map in memory, filled once from the backend at construction and handed
 * back whole by Save. Int and float values pass through Print on the way in and Parse on the way
 * out, so the map holds nothing but text. Changes set a shared dirty flag, which decides whether
 * Save calls the backend.
 */
#include "engine/prefs/Prefs.h"

#include <charconv>

#include "engine/prefs/FilePrefsBackend.h"

namespace engine {

namespace {
// Succeeds only when the number uses up the whole text: as an int "12" gives 12, while "12px",
// "1.5", an empty text and a value out of range all fail.
template <typename N>
bool Parse(const std::string& text, N& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}
template <typename N>
std::string Print(N value) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);  // shortest text that reads back exactly
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}
}  // namespace

// Load goes through the member, since the parameter is already moved from; this relies on _backend
// being declared before _entries. The backend must not be null.
Prefs::Prefs(std::unique_ptr<IPrefsBackend> backend) : _backend(std::move(backend)), _entries(_backend->Load()) {}

Prefs::Prefs(const std::filesystem::path& file) : Prefs(std::make_unique<FilePrefsBackend>(file)) {}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? std::string(fallback) : it->second;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        _entries.emplace(std::string(key), std::string(value));
        _dirty = true;
    } else if (it->second != value) {
        // Writing an equal value leaves the flag alone, so repeating a setting causes no write.
        it->second.assign(value);
        _dirty = true;
    }
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    auto it = _entries.find(key);
    int v = 0;
    return it != _entries.end() && Parse(it->second, v) ? v : fallback;
}
void Prefs::SetInt(std::string_view key, int value) { SetString(key, Print(value)); }

float Prefs::GetFloat(std::string_view key, float fallback) const {
    auto it = _entries.find(key);
    float v = 0;
    return it != _entries.end() && Parse(it->second, v) ? v : fallback;
}
void Prefs::SetFloat(std::string_view key, float value) { SetString(key, Print(value)); }

bool Prefs::HasKey(std::string_view key) const { return _entries.find(key) != _entries.end(); }

void Prefs::DeleteKey(std::string_view key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return;
    _entries.erase(it);
    _dirty = true;
}

void Prefs::DeleteAll() {
    if (_entries.empty()) return;
    _entries.clear();
    _dirty = true;
}

bool Prefs::Save() {
    if (!_dirty) return true;
    if (!_backend->Save(_entries)) return false;
    _dirty = false;
    return true;
}

}  // namespace engine
