#pragma once
// A callable kept inside the object itself, never on the heap: for callbacks that are made,
// copied and dropped during play (deferred calls), where std::function would allocate as
// soon as a capture is bigger than two pointers. A callable that does not fit is refused
// at compile time, so a grown capture shows in the build rather than in the frame.
//
//   InlineFunction<void()> f = [this, ref, count] { Move(ref, count); };
//   if (f) f();
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, std::size_t Capacity = 48>
class InlineFunction;

template <typename R, typename... A, std::size_t Capacity>
class InlineFunction<R(A...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, A...>>>
    InlineFunction(F&& f) {
        static_assert(sizeof(D) <= Capacity, "the callable's captures do not fit: keep them smaller or raise Capacity");
        static_assert(alignof(D) <= alignof(std::max_align_t), "the callable needs more alignment than kept");
        static_assert(std::is_copy_constructible_v<D>, "the callable must be copyable");
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (!f) return;  // a null function pointer makes an empty function
        }
        ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
        _ops = &OpsFor<D>;
    }

    InlineFunction(const InlineFunction& o) : _ops(o._ops) {
        if (_ops) _ops->copy(_storage, o._storage);
    }
    InlineFunction(InlineFunction&& o) noexcept : _ops(o._ops) {
        if (_ops) _ops->move(_storage, o._storage);
        o.Reset();
    }
    InlineFunction& operator=(const InlineFunction& o) {
        if (this != &o) {
            Reset();
            if (o._ops) o._ops->copy(_storage, o._storage);
            _ops = o._ops;
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            if (o._ops) o._ops->move(_storage, o._storage);
            _ops = o._ops;
            o.Reset();
        }
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    // Calling an empty function does nothing (and answers R{}).
    R operator()(A... args) const {
        if (!_ops) {
            if constexpr (!std::is_void_v<R>) return R{};
            else return;
        }
        return _ops->call(const_cast<unsigned char*>(_storage), std::forward<A>(args)...);
    }

private:
    struct Ops {
        R (*call)(void*, A&&...);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from);  // leaves `from` to be destroyed
        void (*destroy)(void*);
    };
    template <typename D>
    static constexpr Ops OpsFor{
        [](void* p, A&&... args) -> R { return (*static_cast<D*>(p))(std::forward<A>(args)...); },
        [](void* to, const void* from) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* to, void* from) { ::new (to) D(std::move(*static_cast<D*>(from))); },
        [](void* p) { static_cast<D*>(p)->~D(); },
    };

    void Reset() {
        if (_ops) _ops->destroy(_storage);
        _ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity];
    const Ops* _ops = nullptr;
};

}  // namespace engine
