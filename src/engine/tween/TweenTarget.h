#pragma once
// What a tween belongs to: the key for Tween::KillTarget and, for scene objects and
// components, the lifetime whose end makes the tween die quietly.
//   GameObject* or Component* (anything deriving from Lifetime): keyed by the object, tied
//                                                                to its lifetime;
//   Transform*: the same key as its GameObject (a transform is part of its object);
//   any other pointer: a plain key, with no lifetime.
#include <cstddef>
#include <type_traits>

#include "engine/core/WeakRef.h"
#include "engine/scene/GameObject.h"

namespace engine {

class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    template <typename T>
    TweenTarget(const T* object) {
        if (!object) return;
        if constexpr (std::is_base_of_v<Transform, T>) {
            SetLife(object->Owner());
        } else if constexpr (std::is_base_of_v<Lifetime, T>) {
            SetLife(object);
        } else {
            _id = object;
        }
    }

    const void* Id() const { return _id; }
    const Lifetime* Life() const { return _life; }
    explicit operator bool() const { return _id != nullptr; }

private:
    void SetLife(const Lifetime* life) {
        _life = life;
        _id = life;  // the Lifetime sub-object: the same address however the caller named it
    }

    const void* _id = nullptr;
    const Lifetime* _life = nullptr;
};

}  // namespace engine
