#pragma once
// A parameterless callback that remembers which object receives it and which method it is,
// so that pending calls can be matched by their target ("any call to this object") or by
// target and method ("this very call"). The callable is kept inline (no heap block), as
// deferred calls are made and fired all through play.
#include <array>
#include <cstring>
#include <utility>

#include "engine/core/InlineFunction.h"

namespace game {

class InvokeCallback {
public:
    InvokeCallback() = default;

    // A member function of an object: InvokeCallback::Of(this, &Door::Close).
    template <typename T>
    static InvokeCallback Of(T* target, void (T::*method)()) {
        InvokeCallback c;
        c._target = target;
        static_assert(sizeof(method) <= sizeof(c._method));
        std::memcpy(c._method.data(), &method, sizeof(method));
        c._fn = [target, method] { (target->*method)(); };
        return c;
    }
    // A callable on behalf of `target`; `methodKey` tells calls of the same target apart.
    template <typename F>
    static InvokeCallback Bind(const void* target, const void* methodKey, F&& fn) {
        InvokeCallback c;
        c._target = target;
        std::memcpy(c._method.data(), &methodKey, sizeof(methodKey));
        c._fn = Function(std::forward<F>(fn));
        return c;
    }

    const void* Target() const { return _target; }
    bool SameTarget(const InvokeCallback& o) const { return _target == o._target; }
    bool operator==(const InvokeCallback& o) const { return _target == o._target && _method == o._method; }
    explicit operator bool() const { return static_cast<bool>(_fn); }
    void operator()() const {
        if (_fn) _fn();
    }

private:
    const void* _target = nullptr;
    std::array<unsigned char, 16> _method{};
    using Function = engine::InlineFunction<void()>;
    Function _fn;
};

}  // namespace game
