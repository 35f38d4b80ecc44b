#include "engine/scene/FieldVisitor.h"

#include "engine/scene/GameObject.h"

namespace engine::detail {

const FieldType& ObjectRefType() {
    static const FieldType type = [] {
        FieldType t{FieldKind::Object};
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
        t.assign = [](void* slot, GameObject* o, Component*) {
            *static_cast<Transform**>(slot) = o ? &o->GetTransform() : nullptr;
        };
        return t;
    }();
    return type;
}

}  // namespace engine::detail
