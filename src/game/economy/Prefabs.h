#pragma once
// The catalogue of template objects, keyed by the exact type of each template's main
// component (data/Prefabs.json lists the template ids):
//
//   const engine::Template* level = prefabs.LoadPrefab<LevelView>([&](const LevelView& l) { return l.Id() == 2; });
//   auto* bubble = prefabs.CopyPrefab<Bubble>(parent, container, "Bubble", true);
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/TemplateCatalogue.h"
#include "engine/scene/TemplateLibrary.h"

namespace game {

class Prefabs {
public:
    static constexpr const char* File = "Prefabs.json";

    // Reads the id list; a missing or malformed file throws engine::DataError.
    Prefabs(engine::TemplateLibrary& library, const std::string& dataDir);

    // Builds the look-up from the listed ids, loading every listed template and every one
    // they copy. Empty entries are reported once with "Prefabs asset has null entries" and
    // left out. Refused templates throw one engine::DataError whose text has one line per
    // refused file: a game cannot start on them.
    void CachePrefabs();
    void Initialize() { CachePrefabs(); }

    template <typename T, typename Test>
    const engine::Template* LoadPrefab(Test&& test) const {
        return _catalogue.Find<T>(std::forward<Test>(test));
    }
    template <typename T>
    const engine::Template* GetPrefab() const { return _catalogue.Find<T>(); }
    template <typename T>
    std::vector<const engine::Template*> LoadAllPrefabs() const { return _catalogue.FindAll<T>(); }
    template <typename T>
    T* CopyPrefab(engine::GameObject* parent, engine::Container& container, std::optional<std::string> name = {},
                  std::optional<bool> activate = {}) const {
        return _catalogue.Copy<T>(parent, container, std::move(name), activate);
    }

    // By the registered name of the main component's type ("CollectableItem").
    const engine::Template* Find(std::string_view type) const { return _catalogue.Find(type); }

    const std::vector<std::string>& Ids() const { return _ids; }
    // The list's file, for messages.
    const std::string& FileName() const { return _file; }
    engine::TemplateLibrary& Library() const { return _library; }

private:
    engine::TemplateLibrary& _library;
    engine::TemplateCatalogue _catalogue;
    std::string _file;
    std::vector<std::string> _ids;
    bool _hasNullEntries = false;
};

}  // namespace game
