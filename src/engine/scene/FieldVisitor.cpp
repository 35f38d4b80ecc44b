/*
 * Fills C++ fields from JSON, steered by the FieldType that describes each one. ReadField
 * recurses: a record lists its members to JsonRecordFields, which calls ReadField for each, and a
 * list does the same for its elements, until a single value reaches ReadSingle through type.read.
 * The reference types built at the end carry assign instead of read, since they are set from
 * objects of the tree.
 */
#include "engine/scene/FieldVisitor.h"

#include "engine/data/JsonReader.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// A record's members, read from the JSON object of the record.
class JsonRecordFields final : public RecordFields {
public:
    explicit JsonRecordFields(JsonReader& in) : _in(in) {}
    void Field(const char* name, void* field, const FieldType& type) override {
        _in.ReadMember(name, [&](JsonReader& member) { ReadField(type, field, member); });
    }

private:
    JsonReader& _in;
};
}  // namespace

void ReadField(const FieldType& type, void* field, JsonReader& in) {
    switch (type.kind) {
        case FieldKind::Record: {
            JsonRecordFields fields(in);
            in.ReadRecord([&] { type.visit(field, fields); });
            return;
        }
        case FieldKind::List: {
            if (!in.Value().is_array()) in.Fail("expected an array, found " + in.KindName());
            const std::size_t n = in.Value().size();
            // Emptying the list first makes every element start from its default. Going straight
            // from 3 old entries to 2 would keep the first two, and values the data does not set
            // would survive in them.
            type.resize(field, 0);
            type.resize(field, n);
            for (std::size_t i = 0; i < n; ++i) {
                JsonReader e = in.Element(i);
                ReadField(*type.element, type.at(field, i), e);
            }
            return;
        }
        // Single values have a read function; references do not, so one that arrives here is
        // reported as an error.
        default:
            if (type.read) type.read(field, in);
            else in.Fail("this field cannot be read from data");
    }
}

namespace detail {

template <typename T>
void ReadSingle(void* field, JsonReader& in) {
    T& out = *static_cast<T*>(field);
    if constexpr (std::is_same_v<T, Quat>) {
        // Data holds Euler degrees, so the current rotation is converted first and the result
        // converted back; the reader then starts from the present angles and not from an
        // uninitialised vector.
        Vec3 degrees = math::ToEuler(out);
        in.ReadInto(degrees);
        out = math::Euler(degrees);
    } else {
        in.ReadInto(out);
    }
}

// The template's body is not in the header, so a type that FieldTypeOf passes to ReadSingle needs
// a line here or the program fails to link. long and long long are distinct types even where their
// sizes match, and an enumeration uses the line of its underlying type.
template void ReadSingle<bool>(void*, JsonReader&);
template void ReadSingle<char>(void*, JsonReader&);
template void ReadSingle<signed char>(void*, JsonReader&);
template void ReadSingle<unsigned char>(void*, JsonReader&);
template void ReadSingle<short>(void*, JsonReader&);
template void ReadSingle<unsigned short>(void*, JsonReader&);
template void ReadSingle<int>(void*, JsonReader&);
template void ReadSingle<unsigned int>(void*, JsonReader&);
template void ReadSingle<long>(void*, JsonReader&);
template void ReadSingle<unsigned long>(void*, JsonReader&);
template void ReadSingle<long long>(void*, JsonReader&);
template void ReadSingle<unsigned long long>(void*, JsonReader&);
template void ReadSingle<float>(void*, JsonReader&);
template void ReadSingle<double>(void*, JsonReader&);
template void ReadSingle<std::string>(void*, JsonReader&);
template void ReadSingle<Vec2>(void*, JsonReader&);
template void ReadSingle<Vec3>(void*, JsonReader&);
template void ReadSingle<Vec4>(void*, JsonReader&);
template void ReadSingle<Quat>(void*, JsonReader&);

const FieldType& ObjectRefType() {
    static const FieldType type = [] {
        FieldType t{FieldKind::Object};
        // Copies the pointer only; both fields then refer to the same object.
        t.copy = [](void* d, const void* s) { *static_cast<GameObject**>(d) = *static_cast<GameObject* const*>(s); };
        t.assign = [](void* slot, GameObject* o, Component*) { *static_cast<GameObject**>(slot) = o; };
        return t;
    }();
    return type;
}

const FieldType& TransformRefType() {
    static const FieldType type = [] {
        FieldType t{FieldKind::Transform};
        t.copy = [](void* d, const void* s) { *static_cast<Transform**>(d) = *static_cast<Transform* const*>(s); };
        // A null object clears the slot, since there is no transform to take the address of.
        t.assign = [](void* slot, GameObject* o, Component*) {
            *static_cast<Transform**>(slot) = o ? &o->GetTransform() : nullptr;
        };
        return t;
    }();
    return type;
}

}  // namespace detail

}  // namespace engine
