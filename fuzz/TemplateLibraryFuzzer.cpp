// A template compiled from any text by the game's registry, beside the shipped templates
// (which it may copy). A refusal is a DataError; anything else that escapes, or a crash, is
// a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/DataError.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/root/GameComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::ComponentRegistry& registry = [] () -> engine::ComponentRegistry& {
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        static engine::ComponentRegistry r;
        game::RegisterGameComponents(r);
        return r;
    }();
    // A new library for every input: nothing it refused or compiled carries over.
    engine::TemplateLibrary library(STACKADE_DATA_DIR, registry);
    try {
        library.Add("fuzz/Input", std::string(reinterpret_cast<const char*>(data), size));
    } catch (const engine::DataError&) {
    }
    return 0;
}
