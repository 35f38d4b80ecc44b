// The configuration records (project settings, balance, resources, texts) read from any
// text. A refusal is a DataError; anything else that escapes, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/data/DataError.h"
#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "game/economy/GameConfigs.h"

namespace {
template <class T>
void Read(const engine::JsonReader::Document& doc) {
    try {
        T asset;
        doc.ReadInto(asset);
        game::CheckEnumValues(asset, doc.file);
        if constexpr (std::is_same_v<T, game::GameBalanceConfigs>)
            game::GameConfigs::CheckBalance(asset.AuthoredBalance(), doc.file, "_defaultBalance");
    } catch (const engine::DataError&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetSink([](engine::Log::Level, std::string_view) {}), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        engine::JsonReader::Document doc = engine::JsonReader::Parse(text, "fuzz.json");
        Read<game::ProjectSettings>(doc);
        Read<game::GameBalanceConfigs>(doc);
        Read<game::GameResources>(doc);
        Read<game::Localization>(doc);
    } catch (const engine::DataError&) {
    }
    return 0;
}
