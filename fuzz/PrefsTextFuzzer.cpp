// The preferences file's text: read from anything, written back, read again to the same
// entries; the number helpers answer for every stored value. A refusal is an error text;
// an exception or a crash is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetSink([](engine::Log::Level, std::string_view) {}), true);
    (void)quiet;
    engine::Prefs::Entries entries;
    std::string error;
    if (!engine::FilePrefsBackend::FromText(std::string(reinterpret_cast<const char*>(data), size), entries, error))
        return 0;
    engine::Prefs::Entries again;
    if (!engine::FilePrefsBackend::FromText(engine::FilePrefsBackend::ToText(entries), again, error) || again != entries)
        std::abort();  // what was read must survive a save unchanged
    engine::Prefs prefs(std::make_unique<engine::MemoryPrefsBackend>(entries));
    for (const auto& [key, value] : prefs.All()) {
        (void)prefs.GetInt(key, 7);
        (void)prefs.GetFloat(key, 7.0f);
    }
    return 0;
}
