#pragma once
// Where the preferences are kept: a file on the desktop, the browser's local storage later.
// A backend reads and writes the whole set of entries at once.
#include <map>
#include <string>

namespace engine {

class IPrefsBackend {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    virtual ~IPrefsBackend() = default;
    // Every stored entry. Stored data that cannot be read is set aside by the backend (never
    // deleted), reported in one warning line, and the answer is empty.
    virtual Entries Load() = 0;
    // Replaces what is stored by `entries`. On failure (reported in one warning line) what was
    // stored before is intact.
    virtual bool Save(const Entries& entries) = 0;
    // Where the entries are kept, for messages.
    virtual std::string Describe() const = 0;
};

}  // namespace engine
