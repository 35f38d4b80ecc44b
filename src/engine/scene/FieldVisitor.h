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
// The header knows JSON only by name: a template's values are read by ReadField, compiled
// once in FieldVisitor.cpp, so the many components that list fields do not parse nlohmann.
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Component;
class GameObject;
class JsonReader;
class RecordFields;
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
    void (*read)(void* field, JsonReader& in) = nullptr;  // single values (ReadField reads any value)
    void (*copy)(void* dst, const void* src) = nullptr;
    // Records: lists the record's members to `fields`.
    void (*visit)(void* record, RecordFields& fields) = nullptr;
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

// Reads a value field (a single value, a record or a list of values) of `type` from `in`,
// with the errors JsonReader gives: they name the file and the member path.
void ReadField(const FieldType& type, void* field, JsonReader& in);

namespace detail {
const FieldType& ObjectRefType();
const FieldType& TransformRefType();

// Reads one single value of type T; defined for bool, the integer and floating-point types,
// std::string, Vec2, Vec3, Vec4 and Quat (Euler degrees).
template <typename T>
void ReadSingle(void* field, JsonReader& in);

template <typename T>
struct IsFieldList : std::false_type {};
template <typename T, typename A>
struct IsFieldList<std::vector<T, A>> : std::true_type {};

template <typename T, typename = void>
struct IsFieldRecord : std::false_type {};
template <typename T>
struct IsFieldRecord<T, std::void_t<decltype(std::declval<T&>().Visit(std::declval<RecordFields&>()))>>
    : std::true_type {};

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
    else if constexpr (IsFieldRecord<T>::value) return FieldKind::Record;
    else if constexpr (IsFieldList<T>::value) return FieldKind::List;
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
    static_assert(!std::is_same_v<E, bool>, "a template field cannot be a std::vector<bool>");
    static_assert(!IsPointerVector<E>::value, "lists of lists of references are not supported");
    static const FieldType type = [] {
        FieldType t{FieldKind::List};
        t.element = &FieldTypeOf<E>();
        t.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
        t.size = [](const void* l) { return static_cast<const T*>(l)->size(); };
        t.resize = [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); };
        t.at = [](void* l, std::size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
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
            t.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
            if constexpr (ValueKindOf<T>() == FieldKind::Record) {
                t.visit = [](void* r, RecordFields& fields) { static_cast<T*>(r)->Visit(fields); };
            } else if constexpr (std::is_enum_v<T>) {
                // Written as a number: read as its underlying integer, which it is in memory.
                t.read = &ReadSingle<std::underlying_type_t<T>>;
            } else {
                t.read = &ReadSingle<T>;
            }
            return t;
        }();
        return type;
    }
}
}  // namespace detail

// What a record's Visit template is given when the record is a template field: every member
// it lists arrives as a typed field.
class RecordFields {
public:
    virtual ~RecordFields() = default;
    virtual void Field(const char* name, void* field, const FieldType& type) = 0;

    template <typename T>
    void operator()(const char* name, T& field) {
        Field(name, &field, detail::FieldTypeOf<T>());
    }
};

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
