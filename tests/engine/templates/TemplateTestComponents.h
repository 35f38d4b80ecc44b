/*
 * Supplies the component types that the template tests name in their JSON. Each DescribeFields
 * passes members to a visitor under their JSON keys, which is how values and references reach
 * them; a member left out there is an unknown field to a template. Recorder writes its hooks to a
 * shared log so that their order can be checked. RegisterTestComponents has to run before a
 * template using these types is loaded.
 */
#pragma once
// Small components that exercise every kind of template field.
#include <string>
#include <vector>

#include "engine/core/Container.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace tpl {

using namespace engine;

// The gap between the values matters: templates give the number itself, so Gun is 7 and not its
// position, 1.
enum class Kind { None = 0, Gun = 7 };

// A plain record, not a component. Visit is a template so that it accepts whichever visitor walks
// it.
struct Config {
    float Price = 1;
    std::vector<int> Levels;
    template <class V>
    void Visit(V& v) {
        v("Price", Price);
        v("Levels", Levels);
    }
};

struct IBuy {
    virtual ~IBuy() = default;
};

struct Zone : Component {
    float _radius = 0;
    void DescribeFields(FieldVisitor& f) override { f("_radius", _radius); }
};
struct BigZone : Zone {
    int _extra = 0;
    void DescribeFields(FieldVisitor& f) override {
        // Without this call `_radius` would be unknown on a BigZone.
        Zone::DescribeFields(f);
        f("_extra", _extra);
    }
};
struct Gate : Component, IBuy {};

struct Station : Component {
    float _price = 0;
    int _count = 0;
    bool _on = false;
    std::string _label;
    Vec2 _size{0};
    Vec3 _offset{0};
    Vec4 _color{0};
    Quat _turn{1, 0, 0, 0};
    Kind _kind = Kind::None;
    Config _config;
    std::vector<std::string> _tags;
    std::vector<Kind> _kinds;
    Zone* _zone = nullptr;
    Zone* _anyZone = nullptr;
    Transform* _spawn = nullptr;
    GameObject* _marker = nullptr;
    std::vector<Station*> _deps;
    std::vector<IBuy*> _buyables;
    std::vector<Transform*> _points;

    void DescribeFields(FieldVisitor& f) override {
        f("_price", _price);
        f("_count", _count);
        f("_on", _on);
        f("_label", _label);
        f("_size", _size);
        f("_offset", _offset);
        f("_color", _color);
        f("_turn", _turn);
        f.Enum("_kind", _kind);
        f("_config", _config);
        f("_tags", _tags);
        f("_kinds", _kinds);
        // Described through Ref, while `_anyZone` of the same type uses the plain call, so both
        // forms are exercised.
        f.Ref("_zone", _zone);
        f("_anyZone", _anyZone);
        f("_spawn", _spawn);
        f("_marker", _marker);
        f("_deps", _deps);
        f.Ref("_buyables", _buyables);
        f("_points", _points);
    }
};

struct Service {
    int value = 42;
};

// Writes its hooks into one shared log: "C:tag>peer:42" (Construct), "I:tag", "E:tag".
inline std::vector<std::string>& HookLog() {
    // The static of an inline function is one object for the whole program, so all sources
    // including this header share the log.
    static std::vector<std::string> log;
    return log;
}
struct Recorder : Component {
    std::string _tag;
    Recorder* _peer = nullptr;
    void DescribeFields(FieldVisitor& f) override {
        f("_tag", _tag);
        f("_peer", _peer);
    }
    void Construct(Container& c) override {
        Service* s = c.Resolve<Service>();
        // The peer's tag can be read because fields are filled before Construct. A null peer or
        // service just leaves its part out, as in "C:b:42".
        HookLog().push_back("C:" + _tag + (_peer ? ">" + _peer->_tag : "") + (s ? ":" + std::to_string(s->value) : ""));
    }
    void Init() override { HookLog().push_back("I:" + _tag); }
    void OnEnable() override { HookLog().push_back("E:" + _tag); }
};

struct Level : Component {
    int _id = 0;
    Transform* _spawn = nullptr;
    void DescribeFields(FieldVisitor& f) override {
        f("_id", _id);
        f("_spawn", _spawn);
    }
};

// Config, IBuy and Service are absent because they are not components.
inline void RegisterTestComponents(ComponentRegistry& r) {
    REGISTER_COMPONENT(r, Zone);
    REGISTER_COMPONENT(r, BigZone);
    REGISTER_COMPONENT(r, Gate);
    REGISTER_COMPONENT(r, Station);
    REGISTER_COMPONENT(r, Recorder);
    REGISTER_COMPONENT(r, Level);
}

}  // namespace tpl
