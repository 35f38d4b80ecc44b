// The headless runner's input scripts read from any text. A refusal is an error text; an
// exception or a crash is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Script.h"
#include "engine/log/Log.h"

namespace {
// The reader takes a path: every input goes through one file in a folder of its own.
std::string ScratchFile() {
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base && *base ? base : "/tmp") + "/stackade-fuzz-script.XXXXXX";
    if (!mkdtemp(folder.data())) std::abort();
    static std::string made = folder;
    std::atexit([] {
        std::remove((made + "/script.jsonl").c_str());
        ::rmdir(made.c_str());
    });
    return folder + "/script.jsonl";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = [] {
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        return ScratchFile();
    }();
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    std::string error;
    (void)app::LoadScript(file, error);
    return 0;
}
