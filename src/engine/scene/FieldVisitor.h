#pragma once
// How a component lists the fields a template may set, by their editor names:
//
//   void DescribeFields(FieldVisitor& f) override {
//       BasePointView::DescribeFields(f);    // a subclass lists its base's fields first
//       f("_price", _price);                 // bool, int, float, std::string, Vec2, Vec3, Vec4 (colour)
//       f("_turn", _turn);                   // Quat, written as Euler degrees
//       f.Enum("_type", _type);              // an enumeration, written as a number (f("_type", _type) works too)
//       f("_spawnPoint", _spawnPoint);       // GameObject* or Transform* of the same tree
//       f.Ref("_zone", _zone);               // InteractiveView*: a component of the same tree
//       f("_dependencyList", _dependencyList);  // std::vector of any of these
//       f("_localConfig", _localConfig);     // a plain record with a JsonReader Visit template
//   }
//
// List the same fields in the same order on every call, without conditions: a compiled
// template addresses a field by its position in this list. "type" is not a field name
// (a template uses it for the component's type).
//
// A component reference may name any polymorphic type the component converts to
// (a base class or an interface such as IBuyElement*).
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/data/JsonReader.h"
#include "engine/math/Math.h"

namespace engine {

class Component;
class GameObject;
class Transform;

enum class FieldKind : unsigned char {
    Bool, Int, Float, String, Vec2, Vec3, Vec4, Quat, Enum, Record,  // values
    Object, Transform, Component,                                     // references into the tree
    List,                                                             // std::vector of one of these
};

// What a visitor can do with one C++ field type; one static instance per type.
struct FieldType {
    FieldKind kind;
    const FieldType* element = nullptr;                  // List: the element type
    void (*read)(void* field, JsonReader& in) = nullptr;  // values and lists of values
    void (*copy)(void* dst, const void* src) = nullptr;
    // References: stores the object, its transform or the component into the slot.
    void (*assign)(void* slot, GameObject* object, Component* component) = nullptr;
    // Component references: the pointed-to type and whether a component converts to it.
    const std::type_info* target = nullptr;
    bool (*accepts)(const Component* component) = nullptr;
    // Lists.
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t n) = nullptr;
    void* (*at)(void* list, std::size_t i) = nullptr;

    bool IsReference() const {
        return kind == FieldKind::Object || kind == FieldKind::Transform || kind == FieldKind::Component;
    }
    bool IsReferenceList() const { return kind == FieldKind::List && element->IsReference(); }
};

namespace detail {
const FieldType& ObjectRefType();
const FieldType& TransformRefType();

template <typename T>
void ReadValue(JsonReader& in, T& out) {
    if constexpr (std::is_same_v<T, Quat>) {
        Vec3 degrees = math::ToEuler(out);
        in.ReadInto(degrees);
        out = math::Euler(degrees);
    } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
        if (!in.Value().is_array()) in.Fail("expected an array, found " + in.KindName());
        out.clear();
        out.resize(in.Value().size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            JsonReader e = in.Element(i);
            ReadValue(e, out[i]);
        }
    } else {
        in.ReadInto(out);
    }
}

template <typename T>
constexpr FieldKind ValueKindOf() {
    if constexpr (std::is_same_v<T, bool>) return FieldKind::Bool;
    else if constexpr (std::is_enum_v<T>) return FieldKind::Enum;
    else if constexpr (std::is_integral_v<T>) return FieldKind::Int;
    else if constexpr (std::is_floating_point_v<T>) return FieldKind::Float;
    else if constexpr (std::is_same_v<T, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<T, Vec2>) return FieldKind::Vec2;
    else if constexpr (std::is_same_v<T, Vec3>) return FieldKind::Vec3;
    else if constexpr (std::is_same_v<T, Vec4>) return FieldKind::Vec4;
    else if constexpr (std::is_same_v<T, Quat>) return FieldKind::Quat;
    else if constexpr (IsRecord<T>::value) return FieldKind::Record;
    else if constexpr (IsVector<T>::value) return FieldKind::List;
    else static_assert(sizeof(T) == 0, "a template field must be bool, a number, std::string, Vec2/3/4, Quat, "
                                       "an enumeration, a record with Visit, a GameObject*, Transform* or "
                                       "component pointer, or a std::vector of these");
}

template <typename T>
const FieldType& FieldTypeOf();

template <typename T>
struct IsPointerVector : std::false_type {};
template <typename T, typename A>
struct IsPointerVector<std::vector<T*, A>> : std::true_type {};

template <typename T>
const FieldType& MakeListType() {
    using E = typename T::value_type;
    static const FieldType type = [] {
        FieldType t{FieldKind::List};
        t.element = &FieldTypeOf<E>();
        t.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
        t.size = [](const void* l) { return static_cast<const T*>(l)->size(); };
        t.resize = [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); };
        if constexpr (std::is_pointer_v<E>) {
            t.at = [](void* l, std::size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
        } else {
            static_assert(!IsPointerVector<E>::value, "lists of lists of references are not supported");
            t.read = [](void* f, JsonReader& in) { ReadValue(in, *static_cast<T*>(f)); };
        }
        return t;
    }();
    return type;
}

template <typename T>
const FieldType& FieldTypeOf() {
    if constexpr (std::is_same_v<T, GameObject*>) {
        return ObjectRefType();
    } else if constexpr (std::is_same_v<T, Transform*>) {
        return TransformRefType();
    } else if constexpr (std::is_pointer_v<T>) {
        using U = std::remove_pointer_t<T>;
        static_assert(std::is_polymorphic_v<U>, "a reference field must point to a component type");
        static const FieldType type = [] {
            FieldType t{FieldKind::Component};
            t.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
            t.assign = [](void* slot, GameObject*, Component* c) { *static_cast<T*>(slot) = dynamic_cast<U*>(c); };
            t.target = &typeid(std::remove_cv_t<U>);
            t.accepts = [](const Component* c) { return dynamic_cast<const U*>(c) != nullptr; };
            return t;
        }();
        return type;
    } else if constexpr (ValueKindOf<T>() == FieldKind::List) {
        return MakeListType<T>();
    } else {
        static const FieldType type = [] {
            FieldType t{ValueKindOf<T>()};
            t.read = [](void* f, JsonReader& in) { ReadValue(in, *static_cast<T*>(f)); };
            t.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
            return t;
        }();
        return type;
    }
}
}  // namespace detail

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Called once for every listed field, in listing order.
    virtual void Visit(const char* name, void* field, const FieldType& type) = 0;

    template <typename T>
    void operator()(const char* name, T& field) {
        Visit(name, &field, detail::FieldTypeOf<T>());
    }
    template <typename E>
    void Enum(const char* name, E& field) {
        static_assert(std::is_enum_v<E>, "Enum() takes an enumeration");
        Visit(name, &field, detail::FieldTypeOf<E>());
    }
    template <typename T>
    void Ref(const char* name, T*& field) {
        Visit(name, &field, detail::FieldTypeOf<T*>());
    }
    template <typename T>
    void Ref(const char* name, std::vector<T*>& field) {
        Visit(name, &field, detail::FieldTypeOf<std::vector<T*>>());
    }
};

}  // namespace engine
