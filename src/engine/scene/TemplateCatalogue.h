#pragma once
// Templates by the exact type of their main component, built from a list of template ids:
//
//   TemplateCatalogue prefabs(library);
//   prefabs.Build(ids, "data/Prefabs.json");
//   const Template* level = prefabs.Find<LevelView>([&](const LevelView& l) { return l.Id() == 5; });
//   BulletView* bullet = prefabs.Copy<BulletView>(poolRoot, container, "", false);
//
// A type listed once has a single entry; as soon as a second template of the same type is
// listed, both move into a group in list order. Look-ups match the type exactly: a template
// whose main component is a subclass of T is not found under T. Predicates see the main
// component as the template sets it up (its fields; it belongs to no object).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

class TemplateLibrary;

class TemplateCatalogue {
public:
    explicit TemplateCatalogue(TemplateLibrary& library) : _library(library) {}

    // Replaces the contents. An empty id, a template that is refused and a template without
    // a main component are each reported with one error line (`source` names the list) and
    // left out; the rest is kept. With `refused` given, the error lines of refused templates
    // are added to it instead of being logged, once per template.
    void Build(const std::vector<std::string>& ids, const std::string& source = "template catalogue",
               std::vector<std::string>* refused = nullptr);

    // The single entry of the type, else the first of its group, else none.
    const Template* Find(std::string_view type) const;
    // The first template of the type whose main component passes the test.
    const Template* Find(std::string_view type, const std::function<bool(const Component&)>& test) const;
    // The group, a one-element list with the single entry, or an empty list.
    std::vector<const Template*> FindAll(std::string_view type) const;

    template <typename T>
    const Template* Find() const { return Find(NameOf<T>()); }
    template <typename T, typename Test>
    const Template* Find(Test&& test) const {
        return Find(NameOf<T>(), [&](const Component& c) {
            auto* t = dynamic_cast<const T*>(&c);
            return t && test(*t);
        });
    }
    template <typename T>
    std::vector<const Template*> FindAll() const { return FindAll(NameOf<T>()); }

    // Instantiates the template of T under `parent` and answers its main component.
    template <typename T>
    T* Copy(GameObject* parent, Container& container, std::optional<std::string> name = {},
            std::optional<bool> active = {}) const {
        const Template* t = Find<T>();
        GameObject* root = t ? t->Instantiate(parent, container, std::move(name), active) : nullptr;
        if (!root) return nullptr;
        return dynamic_cast<T*>(root->Components()[static_cast<std::size_t>(t->MainIndex())].get());
    }

    std::size_t TypeCount() const { return _single.size() + _groups.size(); }

private:
    template <typename T>
    std::string_view NameOf() const {
        const ComponentType* t = Registry().template Find<T>();
        return t ? std::string_view(t->name) : std::string_view();
    }
    const ComponentRegistry& Registry() const;

    TemplateLibrary& _library;
    std::map<std::string, const Template*, std::less<>> _single;
    std::map<std::string, std::vector<const Template*>, std::less<>> _groups;
};

}  // namespace engine
