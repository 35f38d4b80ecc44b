/*
 * Sorts loaded templates into two maps keyed by the type name of their main component and answers
 * look-ups from them. Build empties both maps and refills them through the library, while the
 * look-ups read the maps and load nothing. The maps hold bare pointers to templates the library
 * owns, so the library must outlive the catalogue's contents.
 */
#include "engine/scene/TemplateCatalogue.h"

#include <algorithm>

#include "engine/data/DataError.h"
#include "engine/log/Log.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

const ComponentRegistry& TemplateCatalogue::Registry() const { return _library.Registry(); }

void TemplateCatalogue::Build(const std::vector<std::string>& ids, const std::string& source,
                              std::vector<std::string>* refused) {
    _single.clear();
    _groups.clear();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].empty()) {
            Log::Error("{0}: [{1}]: empty entry, left out", source, i);
            continue;
        }
        const Template* t = nullptr;
        // Without a list TryLoad does the logging; with one, Load throws, its text goes to the
        // list and t stays null.
        if (!refused) {
            t = _library.TryLoad(ids[i]);
        } else {
            try {
                t = &_library.Load(ids[i]);
            } catch (const DataError& e) {
                // A template copied by several listed ones is refused with the same line each time.
                if (std::find(refused->begin(), refused->end(), e.what()) == refused->end())
                    refused->push_back(e.what());
            }
        }
        if (!t) continue;
        if (!t->MainType()) {
            Log::Error("{0}: top level: no main component (the root has none), left out of {1}", t->File(), source);
            continue;
        }
        const std::string& type = t->MainType()->name;
        // A type name sits in one of the two maps at most. With A, B and C of one type, A goes
        // into _single, B takes A out and forms the group {A, B}, and C is appended to give {A, B,
        // C}.
        if (auto g = _groups.find(type); g != _groups.end()) {
            g->second.push_back(t);
        } else if (auto s = _single.find(type); s != _single.end()) {
            _groups[type] = {s->second, t};
            _single.erase(s);
        } else {
            _single.emplace(type, t);
        }
    }
}

const Template* TemplateCatalogue::Find(std::string_view type) const {
    if (auto s = _single.find(type); s != _single.end()) return s->second;
    if (auto g = _groups.find(type); g != _groups.end() && !g->second.empty()) return g->second.front();
    return nullptr;
}

const Template* TemplateCatalogue::Find(std::string_view type,
                                        const std::function<bool(const Component&)>& test) const {
    for (const Template* t : FindAll(type))
        if (t->Main() && test(*t->Main())) return t;
    return nullptr;
}

std::vector<const Template*> TemplateCatalogue::FindAll(std::string_view type) const {
    if (auto g = _groups.find(type); g != _groups.end()) return g->second;
    if (auto s = _single.find(type); s != _single.end()) return {s->second};
    return {};
}

}  // namespace engine
