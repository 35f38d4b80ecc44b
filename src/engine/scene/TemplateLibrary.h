#pragma once
// Loads object templates from a data folder by id (the path without ".json", e.g.
// "stations/BuyPoint" for DATA/stations/BuyPoint.json), checks them completely, compiles
// them once and keeps them. Every fault is refused at load with a DataError of one line
// naming the file and the place in it:
//   data/levels/level1.json: children[2].components[0].BuyPointView._price: expected a number, found a text
//
// The format (docs/templates.md has a longer walk-through). A file is one object:
//
//   {
//     "main": "BuyPointView",            // optional, top level only: the catalogue key
//     "name": "BuyPoint",                // default: the last part of the id (children: "Object")
//     "active": true,                    // default true
//     "position": [0, 0, 0],             // local; default 0
//     "rotation": [0, 90, 0],            // local Euler degrees; default 0
//     "scale": [1, 1, 1],                // local; default 1
//     "components": [
//       {"type": "BuyPointView", "_price": 100, "_type": 7,
//        "_zone": {"ref": "Zone"},                                  // first component of the field's type
//        "_label": {"ref": "Zone/Label", "component": "TextView"},  // that exact type
//        "_dependencyList": [{"ref": "Gun1"}, null]}               // a list of references
//     ],
//     "children": [ {...object...}, {"template": "stations/Gun", ...} ]
//   }
//
// Component fields are those the component lists in DescribeFields, by editor name; fields
// not written keep the component's defaults. Values: true/false, numbers, texts, vectors as
// [x, y, z] (or {"x":..}), colours as [r, g, b, a], rotations as Euler degrees, enumerations
// as numbers, records as objects, lists as arrays. A reference is null (none) or
// {"ref": "A/B"}: the object at that path of names below the root of the file it is written
// in ("." is the root itself), its transform, or, for a component field, its first component
// of the field's type; "component": "TypeName" picks the first component of exactly that
// registered type instead.
//
// An object may instead be a copy of another template:
//   {"template": "stations/BuyPoint", "name": "Gun1", "active": false, "position": [4, 0, 2],
//    "components": [{"type": "BuyPointView", "_price": 50}],   // fields of the copy's root components
//    "overrides": {"Zone": {"active": false, "components": [{"type": "ZoneView", "_radius": 2}]}},
//    "children": [...]}                                         // objects added under the copy
// Override entries are keyed by a path below the copy's root ("." is the root) and may set
// name, active, position, rotation, scale and component fields. A component entry addresses
// the first component of that exact type on the object; a second entry of the same type the
// second one, and so on. References written in overrides are relative to the file they are
// written in. A template that (through others) copies itself is refused.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/scene/Template.h"

namespace engine {

class ComponentRegistry;

class TemplateLibrary {
public:
    // Far beyond what authored data needs (a handful of levels): deeper files are refused
    // instead of exhausting the stack of the compile, which recurses on both.
    static constexpr int MaxObjectDepth = 64;             // levels of children in one file
    static constexpr std::size_t MaxCopyDepth = 32;       // templates copied inside each other

    TemplateLibrary(std::string dataFolder, const ComponentRegistry& registry);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // The template, loaded on first use. Throws DataError when it cannot be used (the same
    // line on every call: a refused file is not read again).
    const Template& Load(const std::string& id);
    // The same, but a refusal is logged as one error line and answered with none.
    const Template* TryLoad(const std::string& id);
    // Compiles a template from text instead of a file (tools and tests); `id` names it in
    // messages and lets other templates copy it by that id.
    const Template& Add(const std::string& id, const std::string& jsonText);

    // TryLoad then Template::Instantiate; none when the template is refused.
    GameObject* Instantiate(const std::string& id, GameObject* parent, Container& container,
                            std::optional<std::string> name = {}, std::optional<bool> active = {});

    const ComponentRegistry& Registry() const { return _registry; }
    const std::string& DataFolder() const { return _folder; }
    // The file an id is read from.
    std::string FileOf(const std::string& id) const;

private:
    friend class TemplateCompiler;

    // Compiles the document `read` gives (a file's or a text's) and keeps the template, or
    // keeps the refusal and throws it again.
    template <typename ReadDocument>
    const Template& Compile(const std::string& id, ReadDocument read);

    std::string _folder;
    const ComponentRegistry& _registry;
    std::unordered_map<std::string, std::unique_ptr<Template>> _loaded;
    std::unordered_map<std::string, std::string> _refused;  // id -> the error line
    std::vector<std::string> _loading;                      // ids being compiled, to catch cycles
};

}  // namespace engine
