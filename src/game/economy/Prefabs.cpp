/*
 * Reads a list of template ids from JSON at construction and, as a separate later step, builds the
 * look-up by type from it. The constructor only gathers ids and notes empty entries, so
 * CachePrefabs has to run before templates can be found.
 */
#include "game/economy/Prefabs.h"

#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"

namespace game {

Prefabs::Prefabs(engine::TemplateLibrary& library, const std::string& dataDir)
    : _library(library), _catalogue(library), _file(dataDir + "/" + File) {
    auto doc = engine::JsonReader::LoadFile(_file);
    auto reader = doc.Reader();
    auto list = reader.Member("_prefabs");
    if (!list.Value().is_array()) list.Fail("expected an array of template ids, found " + list.KindName());
    for (std::size_t i = 0; i < list.Value().size(); ++i) {
        auto entry = list.Element(i);
        if (entry.IsNull() || (entry.Value().is_string() && entry.Value().get<std::string>().empty())) {
            _hasNullEntries = true;
            continue;
        }
        std::string id;
        entry.ReadInto(id);
        _ids.push_back(std::move(id));
    }
    // A key other than "_prefabs" fails the load, so a misspelt field is not silently ignored.
    for (auto it = reader.Value().begin(); it != reader.Value().end(); ++it)
        if (it.key() != "_prefabs") reader.Member(it.key()).Fail("unknown field");
}

void Prefabs::CachePrefabs() {
    if (_hasNullEntries) engine::Log::Error("Prefabs asset has null entries");
    std::vector<std::string> refused;
    // Build collects refusals instead of stopping at the first, so two refused files give two
    // lines in one error.
    _catalogue.Build(_ids, _file, &refused);
    if (refused.empty()) return;
    std::string lines;
    for (const std::string& line : refused) lines += (lines.empty() ? "" : "\n") + line;
    throw engine::DataError(lines);
}

}  // namespace game
