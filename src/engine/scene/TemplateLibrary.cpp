/*
 * Compiles JSON object trees into flat Template lists and keeps the outcome by id. Load answers
 * from the compiled templates or throws a remembered refusal again; otherwise it reads the file
 * and has a TemplateCompiler walk the objects, resolve references, choose the main component and
 * prepare field copies, in that order. A nested template goes back through Load, so the library's
 * chain of ids being compiled spans the whole nesting and reveals cycles. Faults travel as
 * DataError up to the caller, and TryLoad turns them into a log line and null.
 */
#include "engine/scene/TemplateLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

namespace {
using Json = nlohmann::json;

// Ids come from data files and become file paths: keep them inside the data folder.
bool IsValidId(std::string_view id) {
    if (id.empty()) return false;
    std::size_t start = 0;
    // Checks one part between slashes per round. "ui/Panel" passes as "ui" and "Panel", while
    // "/ui", "ui//Panel" and "ui/" each yield an empty part and are refused. After a trailing
    // slash start equals id.size(), and the <= lets that last empty part be seen.
    while (start <= id.size()) {
        std::size_t slash = id.find('/', start);
        std::string_view part = id.substr(start, slash == std::string_view::npos ? id.size() - start : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        // A character off this list refuses the id, a backslash or a colon included, which leaves
        // the slash as the one separator.
        for (char ch : part) {
            bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                      ch == '-' || ch == '.' || ch == ' ';
            if (!ok) return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// Gives "Panel" for "ui/Panel" and the whole id when it has no slash. A plain root object starts
// out with this name.
std::string LastPart(const std::string& id) {
    std::size_t slash = id.rfind('/');
    return slash == std::string::npos ? id : id.substr(slash + 1);
}

// The pointer leads into the component the slot was gathered from, so a slot must not be used
// after that component is gone.
struct FieldSlot {
    void* field;
    const FieldType* type;
};

// Gathers a component's fields with their types, in listing order.
class FieldList final : public FieldVisitor {
public:
    // Keeps the address of type, so DescribeFields has to pass descriptions that outlive the
    // visit. The index in slots is the field's ordinal, counted the same way as in FieldReader.
    void Visit(const char*, void* field, const FieldType& type) override { slots.push_back({field, &type}); }
    std::vector<FieldSlot> slots;
};

std::vector<FieldSlot> FieldsOf(Component& c) {
    FieldList list;
    c.DescribeFields(list);
    // A member of a local object is not moved out by a plain return, so the move is spelled out to
    // avoid copying the vector.
    return std::move(list.slots);
}
}  // namespace

// Turns one parsed file into a Template. Nested templates are copied in flat (their nodes,
// components and resolved references appended with shifted indices), so instantiating
// never recurses and never looks anything up.
class TemplateCompiler {
public:
    TemplateCompiler(TemplateLibrary& library, const std::string& id, const std::string& file, const Json& doc)
        : _library(library), _registry(library._registry), _file(file), _doc(doc), _t(std::make_unique<Template>()) {
        _t->_id = id;
        _t->_file = file;
    }

    // References wait until the whole tree is in, since a path may name an object that comes later
    // in the file. PrepareCopies has to be last: it stores addresses of prototype fields, and
    // Writable may replace a prototype during the walk. The template is moved out at the end, so a
    // compiler serves for one call.
    std::unique_ptr<Template> Compile() {
        CompileObject(_doc, "", -1);
        ResolveReferences();
        ChooseMain();
        PrepareCopies();
        return std::move(_t);
    }

    [[noreturn]] void Fail(const std::string& place, const std::string& message) const {
        throw DataError(_file + ": " + (place.empty() ? std::string("top level") : place) + ": " + message);
    }

    // Called by FieldReader for every field present in the JSON of a component.
    void SetField(int component, std::uint16_t ordinal, void* field, const FieldType& type, const Json& value,
                  const std::string& place);

private:
    // A reference as written, kept until the tree is complete. For a plain reference field element
    // is -1 and list is null; for a list field element is the index in it, list the type of the
    // list and type that of its elements.
    struct PendingRef {
        int component;
        std::uint16_t ordinal;
        int element;
        const FieldType* list;
        const FieldType* type;
        std::string path;
        std::string componentName;
        std::string place;
    };

    // Prefixes end in a dot, as in "children[2].", so that member names can be appended. This cuts
    // the dot to name the object itself, "children[2]"; the root's empty prefix stays empty.
    static std::string Here(const std::string& prefix) {
        return prefix.empty() ? std::string() : prefix.substr(0, prefix.size() - 1);
    }
    std::string KindOf(const Json& v) const { return JsonReader(v, _file).KindName(); }
    template <typename T>
    void Read(const Json& v, const std::string& place, T& out) const {
        JsonReader r(v, _file, place);
        ReadField(detail::FieldTypeOf<T>(), &out, r);
    }
    void RequireObject(const Json& v, const std::string& place) const {
        if (!v.is_object()) Fail(place, "expected an object, found " + KindOf(v));
    }
    void RequireArray(const Json& v, const std::string& place) const {
        if (!v.is_array()) Fail(place, "expected an array, found " + KindOf(v));
    }
    // Turns a misspelt member into an error instead of ignoring it. Callers set allowMain just for
    // the object without a parent, because ChooseMain reads "main" from the top of the document.
    void CheckMembers(const Json& v, const std::string& prefix, std::initializer_list<std::string_view> known,
                      bool allowMain) const {
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& key = it.key();
            bool ok = (allowMain && key == "main") ||
                      std::find(known.begin(), known.end(), std::string_view(key)) != known.end();
            if (!ok) Fail(prefix + key, "unknown field");
        }
    }

    void CompileObject(const Json& j, const std::string& prefix, int parent);
    void CompilePlain(const Json& j, const std::string& prefix, int parent);
    void CompileCopy(const Json& j, const std::string& prefix, int parent);
    void ReadNodeSettings(const Json& j, const std::string& prefix, int node);
    void ReadBounded(const Json& v, const std::string& place, Vec3& out, float limit) const;
    void CompileChildren(const Json& j, const std::string& prefix, int node);
    const ComponentType& TypeNamed(const Json& entry, const std::string& place);
    void ReadFields(int component, const Json& entry, const std::string& prefix);
    void OverrideComponents(int node, const Json& list, const std::string& place);
    Component& Writable(int component);
    int FindPath(int from, std::string_view path) const;
    void DropReferences(int component, std::uint16_t ordinal);
    PendingRef ParseReference(const Json& v, const std::string& place) const;
    const Template& LoadNested(const Json& j, const std::string& place);
    void ResolveReferences();
    void ChooseMain();
    void PrepareCopies();

    TemplateLibrary& _library;
    const ComponentRegistry& _registry;
    // This and _doc refer to data held by the caller, so the document must outlive the compiler.
    const std::string& _file;
    const Json& _doc;
    std::unique_ptr<Template> _t;
    // Runs parallel to _t->_components: code that appends a component has to append here too, or
    // the indices drift apart.
    std::vector<bool> _writable;  // per component: prototype made by this compile, not shared
    std::vector<PendingRef> _pending;
    // Counts the open CompileObject calls of this file. A nested template gets a compiler of its
    // own, which starts again at 0.
    int _depth = 0;
};

namespace {
// Reads the JSON members of one component into its prototype through DescribeFields.
class FieldReader final : public FieldVisitor {
public:
    FieldReader(TemplateCompiler& compiler, int component, const Json& entry, std::string prefix)
        : _compiler(compiler), _component(component), _entry(entry), _prefix(std::move(prefix)) {}

    void Visit(const char* name, void* field, const FieldType& type) override {
        // The count moves on for fields absent from the JSON too, so the ordinal is the place in
        // the component's listing. With fields a, b, c and JSON that sets just c, SetField
        // receives ordinal 2.
        auto ordinal = static_cast<std::uint16_t>(_next++);
        auto it = _entry.find(name);
        if (it == _entry.end()) return;
        _seen.emplace_back(name);
        _compiler.SetField(_component, ordinal, field, type, *it, _prefix + "." + name);
    }

    // Must run after DescribeFields has visited the fields: until then _seen is empty and every
    // member except "type" would be refused.
    void CheckNoUnknown() const {
        for (auto it = _entry.begin(); it != _entry.end(); ++it) {
            if (it.key() == "type") continue;
            if (std::find(_seen.begin(), _seen.end(), it.key()) == _seen.end())
                _compiler.Fail(_prefix + "." + it.key(), "unknown field");
        }
    }

private:
    TemplateCompiler& _compiler;
    int _component;
    const Json& _entry;
    std::string _prefix;
    int _next = 0;
    std::vector<std::string> _seen;
};
}  // namespace

void TemplateCompiler::CompileObject(const Json& j, const std::string& prefix, int parent) {
    RequireObject(j, Here(prefix));
    // The walk recurses once per level of children and the place strings grow with it: a
    // cap keeps a damaged file from exhausting the stack.
    if (_depth >= TemplateLibrary::MaxObjectDepth)
        Fail(Here(prefix), "objects nested deeper than " + std::to_string(TemplateLibrary::MaxObjectDepth) + " levels");
    ++_depth;
    // Lowers the depth however the call ends, by return or by exception, so siblings are measured
    // from the same level.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{_depth};
    // The presence of "template" decides how the object is read. Without it "overrides" is an
    // unknown field, since there is nothing nested to override.
    if (j.contains("template"))
        CompileCopy(j, prefix, parent);
    else
        CompilePlain(j, prefix, parent);
}

void TemplateCompiler::CompilePlain(const Json& j, const std::string& prefix, int parent) {
    CheckMembers(j, prefix, {"name", "active", "position", "rotation", "scale", "components", "children"},
                 parent < 0);
    // The node is appended before its children, so a parent's index is below those of its
    // children, as FindPath requires. It is reached by index throughout because a later append may
    // move the vector's storage.
    const int node = static_cast<int>(_t->_nodes.size());
    _t->_nodes.emplace_back();
    _t->_nodes[node].parent = parent;
    _t->_nodes[node].name = parent < 0 ? LastPart(_t->_id) : "Object";
    ReadNodeSettings(j, prefix, node);

    // A node's components must form one unbroken run, so they are all appended before
    // CompileChildren adds those of the children. With 3 components already in the list and 2
    // here, firstComponent is 3 and componentCount becomes 5 - 3 = 2.
    _t->_nodes[node].firstComponent = static_cast<int>(_t->_components.size());
    if (auto it = j.find("components"); it != j.end()) {
        const std::string place = prefix + "components";
        RequireArray(*it, place);
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            const std::string at = place + "[" + std::to_string(i) + "]";
            const ComponentType& type = TypeNamed(entry, at);
            const int c = static_cast<int>(_t->_components.size());
            Template::ComponentEntry e;
            e.type = &type;
            e.prototype = std::shared_ptr<Component>(type.create());
            e.node = node;
            _t->_components.push_back(std::move(e));
            _writable.push_back(true);
            // Comes after both appends, because SetField and Writable look the component up by its
            // index c in the two lists.
            ReadFields(c, entry, at + "." + type.name);
        }
    }
    _t->_nodes[node].componentCount = static_cast<int>(_t->_components.size()) - _t->_nodes[node].firstComponent;
    CompileChildren(j, prefix, node);
}

void TemplateCompiler::CompileCopy(const Json& j, const std::string& prefix, int parent) {
    CheckMembers(j, prefix,
                 {"template", "name", "active", "position", "rotation", "scale", "components", "overrides", "children"},
                 parent < 0);
    const Template& inner = LoadNested(j["template"], prefix + "template");
    // These are the shifts for everything copied in. With 4 nodes and 6 components already
    // present, a nested node with parent 0 and firstComponent 2 gets parent 4 and firstComponent
    // 8. The nested root is the exception: it hangs under the parent given to this call.
    const int nodeBase = static_cast<int>(_t->_nodes.size());
    const int compBase = static_cast<int>(_t->_components.size());
    for (std::size_t i = 0; i < inner._nodes.size(); ++i) {
        Template::Node n = inner._nodes[i];
        n.parent = i == 0 ? parent : n.parent + nodeBase;
        n.firstComponent += compBase;
        _t->_nodes.push_back(std::move(n));
    }
    for (const Template::ComponentEntry& c : inner._components) {
        // The prototype is shared with the nested template, which the false in _writable records,
        // so a copy without overrides creates no component here. The copies list is left out
        // because PrepareCopies fills it once the prototypes are final.
        Template::ComponentEntry e;
        e.type = c.type;
        e.prototype = c.prototype;
        e.setFields = c.setFields;
        e.node = c.node + nodeBase;
        _t->_components.push_back(std::move(e));
        _writable.push_back(false);
    }
    for (Template::Ref r : inner._refs) {
        r.component += compBase;
        r.targetNode += nodeBase;
        // Nested references were resolved when their own template was compiled, so shifting is
        // enough. A targetComponent of -1 marks a reference to an object or a transform and must
        // stay as it is: with compBase 6 it would become 5, the index of an unrelated component.
        if (r.targetComponent >= 0) r.targetComponent += compBase;
        _t->_refs.push_back(r);
    }

    // Read after the nested nodes are in place, so a member given here replaces the nested value
    // and an absent one leaves it alone.
    ReadNodeSettings(j, prefix, nodeBase);
    if (auto it = j.find("components"); it != j.end()) OverrideComponents(nodeBase, *it, prefix + "components");

    if (auto it = j.find("overrides"); it != j.end()) {
        const std::string place = prefix + "overrides";
        RequireObject(*it, place);
        // Find every target first, so a rename in one entry does not hide the object of another.
        std::vector<std::pair<int, const Json*>> targets;
        for (auto o = it->begin(); o != it->end(); ++o) {
            const std::string at = place + "." + o.key();
            int node = FindPath(nodeBase, o.key());
            if (node < 0) Fail(at, "no object \"" + o.key() + "\" in template \"" + inner.Id() + "\"");
            RequireObject(o.value(), at);
            CheckMembers(o.value(), at + ".", {"name", "active", "position", "rotation", "scale", "components"}, false);
            targets.emplace_back(node, &o.value());
        }
        // Both loops walk the same unchanged JSON object in the same order, so targets[k] belongs
        // to the k-th member.
        std::size_t k = 0;
        for (auto o = it->begin(); o != it->end(); ++o, ++k) {
            const std::string at = place + "." + o.key();
            ReadNodeSettings(*targets[k].second, at + ".", targets[k].first);
            if (auto c = targets[k].second->find("components"); c != targets[k].second->end())
                OverrideComponents(targets[k].first, *c, at + ".components");
        }
    }
    // Added children come last, after the overrides, whose paths therefore reach nested objects
    // only. They are also behind the nested ones in the list, so FindPath prefers a nested child
    // over an added one of the same name.
    CompileChildren(j, prefix, nodeBase);
}

void TemplateCompiler::ReadNodeSettings(const Json& j, const std::string& prefix, int node) {
    Template::Node& n = _t->_nodes[static_cast<std::size_t>(node)];
    if (auto it = j.find("name"); it != j.end()) Read(*it, prefix + "name", n.name);
    if (auto it = j.find("active"); it != j.end()) Read(*it, prefix + "active", n.active);
    // Far beyond any scene or screen, yet small enough that squared distances stay finite.
    if (auto it = j.find("position"); it != j.end()) ReadBounded(*it, prefix + "position", n.position, 1e5f);
    // The file gives Euler angles while the node stores the converted form: the present rotation
    // is turned into angles, read over and turned back. The limit applies to the angles, before
    // the conversion.
    if (auto it = j.find("rotation"); it != j.end()) {
        Vec3 degrees = math::ToEuler(n.rotation);
        ReadBounded(*it, prefix + "rotation", degrees, 1e4f);
        n.rotation = math::Euler(degrees);
    }
    if (auto it = j.find("scale"); it != j.end()) ReadBounded(*it, prefix + "scale", n.scale, 1e3f);
}

void TemplateCompiler::ReadBounded(const Json& v, const std::string& place, Vec3& out, float limit) const {
    Read(v, place, out);
    // The test is written as a negated <= so that NaN is refused as well, since comparing NaN
    // gives false. With a limit of 1000, -1000 passes and 1000.5 fails. The value is in out by
    // then, but Fail throws and the unfinished template is discarded.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(out[i]) <= limit))
            Fail(place, engine::Format("{0} is out of range (-{1} to {1})", out[i], limit));
}

void TemplateCompiler::CompileChildren(const Json& j, const std::string& prefix, int node) {
    auto it = j.find("children");
    if (it == j.end()) return;
    RequireArray(*it, prefix + "children");
    // Works depth first, so the whole subtree of one child is appended before the next child
    // begins. The prefix grows on the way down, for instance to "children[1].children[0].".
    for (std::size_t i = 0; i < it->size(); ++i)
        CompileObject((*it)[i], prefix + "children[" + std::to_string(i) + "].", node);
}

const ComponentType& TemplateCompiler::TypeNamed(const Json& entry, const std::string& place) {
    RequireObject(entry, place);
    auto it = entry.find("type");
    if (it == entry.end()) Fail(place, "missing member \"type\"");
    std::string name;
    Read(*it, place + ".type", name);
    // The registry's own entry is handed on, not a copy, because the compiler compares component
    // types by address.
    const ComponentType* type = _registry.Find(name);
    if (!type) Fail(place + ".type", "unknown component type \"" + name + "\"");
    return *type;
}

void TemplateCompiler::ReadFields(int component, const Json& entry, const std::string& prefix) {
    FieldReader reader(*this, component, entry, prefix);
    // Writable has to come first: the visitor receives pointers into the prototype, and on a
    // shared one the writes would reach the nested template and its other copies.
    Writable(component).DescribeFields(reader);
    reader.CheckNoUnknown();
}

void TemplateCompiler::OverrideComponents(int node, const Json& list, const std::string& place) {
    RequireArray(list, place);
    // This reference holds through the loop because overriding appends no nodes.
    const Template::Node& n = _t->_nodes[static_cast<std::size_t>(node)];
    std::vector<int> used;  // components already addressed by an earlier entry
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = place + "[" + std::to_string(i) + "]";
        const ComponentType& type = TypeNamed(list[i], at);
        int found = -1;
        // Matches the exact type in component order and skips those already used. On an object
        // with two components of one type, the first entry of that type changes the first and the
        // second entry the second, while a third entry fails.
        for (int c = n.firstComponent; c < n.firstComponent + n.componentCount && found < 0; ++c)
            if (_t->_components[static_cast<std::size_t>(c)].type == &type &&
                std::find(used.begin(), used.end(), c) == used.end())
                found = c;
        if (found < 0)
            Fail(at + ".type", "object \"" + n.name + "\" has no further " + type.name +
                                   " to override (a copy cannot add components)");
        used.push_back(found);
        ReadFields(found, list[i], at + "." + type.name);
    }
}

Component& TemplateCompiler::Writable(int component) {
    Template::ComponentEntry& e = _t->_components[static_cast<std::size_t>(component)];
    if (!_writable[static_cast<std::size_t>(component)]) {
        // A nested template's prototype is shared: copy it before changing anything.
        std::shared_ptr<Component> copy(e.type->create());
        std::vector<FieldSlot> from = FieldsOf(*e.prototype);
        std::vector<FieldSlot> to = FieldsOf(*copy);
        // Carries over just the fields that were set; the rest keep what create() gave the new
        // object. Both listings come from the same type and line up by ordinal, and an ordinal
        // outside either one is skipped.
        for (std::uint16_t ordinal : e.setFields)
            if (ordinal < from.size() && ordinal < to.size()) from[ordinal].type->copy(to[ordinal].field, from[ordinal].field);
        // Replaced only after the copying, since the slots in from point into the old prototype.
        // The nested template keeps its own share of it.
        e.prototype = std::move(copy);
        _writable[static_cast<std::size_t>(component)] = true;
    }
    return *e.prototype;
}

void TemplateCompiler::SetField(int component, std::uint16_t ordinal, void* field, const FieldType& type,
                                const Json& value, const std::string& place) {
    // A new value replaces earlier references of the field as a whole. If a nested list had three
    // references and this one has a single element, the old entries for elements 1 and 2 would
    // otherwise point past its end.
    DropReferences(component, ordinal);
    auto& set = _t->_components[static_cast<std::size_t>(component)].setFields;
    // Keeps setFields sorted and free of duplicates: 2 put into {0, 5} gives {0, 2, 5}, and
    // setting 2 again changes nothing.
    auto pos = std::lower_bound(set.begin(), set.end(), ordinal);
    if (pos == set.end() || *pos != ordinal) set.insert(pos, ordinal);

    if (type.IsReference()) {
        // The prototype's field holds no target; the target is recorded by index, first in
        // _pending and then in _refs. A JSON null ends here, so the field counts as set and has no
        // reference.
        type.assign(field, nullptr, nullptr);
        if (value.is_null()) return;
        PendingRef r = ParseReference(value, place);
        r.component = component;
        r.ordinal = ordinal;
        r.element = -1;
        r.list = nullptr;
        r.type = &type;
        _pending.push_back(std::move(r));
    } else if (type.IsReferenceList()) {
        if (!value.is_array()) Fail(place, "expected an array of references, found " + KindOf(value));
        // Shrinking to 0 first discards elements taken over from a nested template, so the new
        // list does not inherit them. A null element adds no pending reference but keeps its
        // place: in [null, {"ref": "Body"}] the reference is recorded for element 1.
        type.resize(field, 0);
        type.resize(field, value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i].is_null()) continue;
            PendingRef r = ParseReference(value[i], place + "[" + std::to_string(i) + "]");
            r.component = component;
            r.ordinal = ordinal;
            r.element = static_cast<int>(i);
            r.list = &type;
            r.type = type.element;
            _pending.push_back(std::move(r));
        }
    } else {
        JsonReader r(value, _file, place);
        ReadField(type, field, r);
    }
}

void TemplateCompiler::DropReferences(int component, std::uint16_t ordinal) {
    // During the walk _refs holds the references copied in from nested templates and _pending
    // those written in this file, so both have to be searched.
    auto& refs = _t->_refs;
    refs.erase(std::remove_if(refs.begin(), refs.end(),
                              [&](const Template::Ref& r) { return r.component == component && r.ordinal == ordinal; }),
               refs.end());
    _pending.erase(std::remove_if(_pending.begin(), _pending.end(),
                                  [&](const PendingRef& r) { return r.component == component && r.ordinal == ordinal; }),
                   _pending.end());
}

TemplateCompiler::PendingRef TemplateCompiler::ParseReference(const Json& v, const std::string& place) const {
    if (!v.is_object())
        Fail(place, "expected a reference {\"ref\": \"Path\"} or null, found " + KindOf(v));
    // Fills in path, componentName and place; SetField adds where the reference belongs. An empty
    // componentName later means that no component was named.
    PendingRef r{};
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key() == "ref")
            Read(it.value(), place + ".ref", r.path);
        else if (it.key() == "component")
            Read(it.value(), place + ".component", r.componentName);
        else
            Fail(place + "." + it.key(), "unknown field of a reference");
    }
    if (!v.contains("ref")) Fail(place, "missing member \"ref\"");
    r.place = place;
    return r;
}

// Follows one name per round: for "Body/Arm" it looks for Body among the children of from, then
// for Arm among those of Body. A name that is not found makes current -1, which ends the loop and
// is the answer. Names are compared as they stand at the time of the call, so renames already read
// count.
int TemplateCompiler::FindPath(int from, std::string_view path) const {
    if (path == ".") return from;
    int current = from;
    const auto& nodes = _t->_nodes;
    while (current >= 0) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        int next = -1;
        // Children follow their parent in the list; the first with the name wins, as GameObject::Find.
        for (std::size_t i = static_cast<std::size_t>(current) + 1; i < nodes.size() && next < 0; ++i)
            if (nodes[i].parent == current && nodes[i].name == part) next = static_cast<int>(i);
        current = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return current;
}

const Template& TemplateCompiler::LoadNested(const Json& j, const std::string& place) {
    std::string id;
    Read(j, place, id);
    if (!IsValidId(id)) Fail(place, "\"" + id + "\" is not a template id (a relative path of names, no \"..\")");
    auto& loading = _library._loading;
    // Must precede Load: an id still being compiled is neither loaded nor refused, so Load would
    // start it again. The message begins at the repeated id. With the chain X, A, B and B copying
    // A, it reads "A -> B -> A" and leaves X out.
    if (std::find(loading.begin(), loading.end(), id) != loading.end()) {
        std::string chain;
        for (auto it = std::find(loading.begin(), loading.end(), id); it != loading.end(); ++it) chain += *it + " -> ";
        Fail(place, "template cycle: " + chain + id);
    }
    // The chain already contains the file being compiled, so its length is the present depth of
    // copying. This bounds the recursion from compiler to Load and back.
    if (loading.size() >= TemplateLibrary::MaxCopyDepth)
        Fail(place, "templates copied inside each other deeper than " + std::to_string(TemplateLibrary::MaxCopyDepth) +
                        " levels");
    // Ids with a known outcome skip the file test, as a template given through Add needs no file.
    // Testing here reports an absent file at the place that names it, and the absent id itself is
    // not remembered as refused.
    if (!_library._loaded.count(id) && !_library._refused.count(id) &&
        !std::filesystem::exists(_library.FileOf(id)))
        Fail(place, "unknown template \"" + id + "\" (no file " + _library.FileOf(id) + ")");
    return _library.Load(id);  // a fault inside it is reported with its own file and place
}

void TemplateCompiler::ResolveReferences() {
    for (const PendingRef& p : _pending) {
        // Paths start at this file's root, node 0, even for a reference written deep in the tree
        // or in an override. References from inside a nested template were resolved against their
        // own root and are not in this list.
        int node = FindPath(0, p.path);
        if (node < 0) Fail(p.place, "no object \"" + p.path + "\" in this template");
        int target = -1;
        if (p.type->kind == FieldKind::Component) {
            const Template::Node& n = _t->_nodes[static_cast<std::size_t>(node)];
            const ComponentType* named = nullptr;
            if (!p.componentName.empty()) {
                named = _registry.Find(p.componentName);
                if (!named) Fail(p.place + ".component", "unknown component type \"" + p.componentName + "\"");
            }
            // With a component named, its exact type is searched for; without one, the first
            // component the field accepts is taken. The order of components on the object can
            // therefore decide the target.
            for (int c = n.firstComponent; c < n.firstComponent + n.componentCount && target < 0; ++c) {
                const Template::ComponentEntry& e = _t->_components[static_cast<std::size_t>(c)];
                if (named ? e.type == named : p.type->accepts(e.prototype.get())) target = c;
            }
            const std::string wanted = _registry.NameOf(*p.type->target);
            if (target < 0)
                Fail(p.place, "object \"" + p.path + "\" has no " + (named ? named->name : wanted));
            // Can fail only for a named component, since the search without a name has already
            // asked accepts. That is why named can be used in the message without a null test.
            if (!p.type->accepts(_t->_components[static_cast<std::size_t>(target)].prototype.get()))
                Fail(p.place, named->name + " is not a " + wanted);
        } else if (!p.componentName.empty()) {
            Fail(p.place + ".component", "a reference to an object or a transform names no component");
        }
        // For an object or a transform target is still -1 here, the mark that CompileCopy leaves
        // unshifted.
        _t->_refs.push_back({p.component, p.ordinal, p.element, p.list, p.type, node, target});
    }
    _pending.clear();
}

void TemplateCompiler::ChooseMain() {
    // The root is compiled first and its components open the list, so an index within the root is
    // also an index into _components.
    const Template::Node& root = _t->_nodes[0];
    auto it = _doc.find("main");
    if (it == _doc.end()) {
        // Without "main" the root's first component is taken, and -1 stands for none. This holds
        // for a copy too, whatever main component the nested template chose.
        _t->_main = root.componentCount > 0 ? 0 : -1;
        return;
    }
    std::string name;
    Read(*it, "main", name);
    const ComponentType* type = _registry.Find(name);
    if (!type) Fail("main", "unknown component type \"" + name + "\"");
    // If the root has several components of the named type, the first one wins.
    for (int c = 0; c < root.componentCount; ++c)
        if (_t->_components[static_cast<std::size_t>(c)].type == type) {
            _t->_main = c;
            return;
        }
    Fail("main", "the root object has no " + name);
}

void TemplateCompiler::PrepareCopies() {
    // Notes for each set field its ordinal, its address in the prototype and its copy function, so
    // the fields need not be listed again to find them. The addresses hold because the entry
    // shares ownership of the prototype.
    for (Template::ComponentEntry& e : _t->_components) {
        std::vector<FieldSlot> fields = FieldsOf(*e.prototype);
        e.copies.clear();
        for (std::uint16_t ordinal : e.setFields)
            if (ordinal < fields.size())
                e.copies.push_back({ordinal, fields[ordinal].field, fields[ordinal].type->copy});
    }
}

// Trailing slashes are cut because FileOf puts in its own: "data//" becomes "data". A folder that
// is just "/" is kept.
TemplateLibrary::TemplateLibrary(std::string dataFolder, const ComponentRegistry& registry)
    : _folder(std::move(dataFolder)), _registry(registry) {
    while (_folder.size() > 1 && _folder.back() == '/') _folder.pop_back();
}

TemplateLibrary::~TemplateLibrary() = default;

// With the folder "data", the id "ui/Panel" gives "data/ui/Panel.json". The id is not checked
// here, so callers pass it through IsValidId first.
std::string TemplateLibrary::FileOf(const std::string& id) const {
    return _folder.empty() ? id + ".json" : _folder + "/" + id + ".json";
}

namespace {
// Keeps the chain of ids being compiled right when a compile throws.
struct LoadingGuard {
    std::vector<std::string>& loading;
    // Guards are nested like the compiles they belong to, so the last id in the chain is this
    // guard's own when the destructor removes it.
    LoadingGuard(std::vector<std::string>& l, const std::string& id) : loading(l) { loading.push_back(id); }
    ~LoadingGuard() { loading.pop_back(); }
};

std::unique_ptr<Template> CompileDocument(TemplateLibrary& library, const std::string& id,
                                          const JsonReader::Document& doc) {
    try {
        TemplateCompiler compiler(library, id, doc.file, doc.json);
        return compiler.Compile();
    } catch (const Json::exception& e) {
        // Only reached through a reading path this compiler forgot to check; keep it one line.
        throw DataError(doc.file + ": unexpected data (" + e.what() + ")");
    }
}
}  // namespace

template <typename ReadDocument>
const Template& TemplateLibrary::Compile(const std::string& id, ReadDocument read) {
    // The reading is inside the try as well, so a DataError from it is remembered like a fault in
    // the contents. A fault in a nested template passes through here once per enclosing compile,
    // and each enclosing id is refused with the same text.
    try {
        LoadingGuard guard(_loading, id);
        JsonReader::Document doc = read();
        std::unique_ptr<Template> t = CompileDocument(*this, id, doc);
        // Taken before the move, which leaves t empty. The Template itself stays at its address
        // when the map takes over ownership.
        const Template& result = *t;
        _loaded.emplace(id, std::move(t));
        return result;
    } catch (const DataError& e) {
        _refused.emplace(id, e.what());
        throw;
    }
}

const Template& TemplateLibrary::Load(const std::string& id) {
    if (auto it = _loaded.find(id); it != _loaded.end()) return *it->second;
    // A refused id throws its stored text again without reading the file, so a file corrected
    // meanwhile is not picked up. An invalid id is turned down before Compile and is not
    // remembered.
    if (auto it = _refused.find(id); it != _refused.end()) throw DataError(it->second);
    if (!IsValidId(id)) throw DataError("template id \"" + id + "\": not a relative path of names");
    return Compile(id, [&] { return JsonReader::LoadFile(FileOf(id)); });
}

const Template* TemplateLibrary::TryLoad(const std::string& id) {
    try {
        return &Load(id);
    } catch (const DataError& e) {
        // Logs on every call, for a remembered refusal too.
        Log::Error(e.what());
        return nullptr;
    }
}

const Template& TemplateLibrary::Add(const std::string& id, const std::string& jsonText) {
    if (!IsValidId(id)) throw DataError("template id \"" + id + "\": not a relative path of names");
    // The first outcome of an id stands, so one that was refused cannot be added either. Once
    // added, a template can be copied by others through its id.
    if (_loaded.count(id) || _refused.count(id)) throw DataError(id + ": a template with this id is loaded already");
    return Compile(id, [&] { return JsonReader::Parse(jsonText, id); });
}

GameObject* TemplateLibrary::Instantiate(const std::string& id, GameObject* parent, Container& container,
                                         std::optional<std::string> name, std::optional<bool> active) {
    // After a refusal, which TryLoad has logged, the answer is null and neither parent nor
    // container has been used.
    const Template* t = TryLoad(id);
    return t ? t->Instantiate(parent, container, std::move(name), active) : nullptr;
}

}  // namespace engine
