#pragma once
// Stale-handle detection for objects whose owners may destroy them while others still
// point at them (pooled items, destroyed scene objects, tween targets).
//
// Every Lifetime owns a slot of one process-wide table of generation counters; a handle
// keeps the slot and the generation it saw. Ending a life (or destroying the object) moves
// the slot's generation on, so every handle taken before reads stale. The table only grows
// and a slot is reused only after its generation has moved on, so a handle can always read
// its slot, even after the object is gone; a pooled object handed out again costs nothing.
#include <cstdint>
#include <vector>

namespace engine {

namespace detail {
class LifeSlots {
public:
    static constexpr std::uint32_t None = 0xffffffffu;
    static std::uint32_t Acquire();
    static void Release(std::uint32_t slot);
    static std::uint32_t Generation(std::uint32_t slot) { return Gens()[slot]; }
    static void Advance(std::uint32_t slot) { ++Gens()[slot]; }

private:
    static std::vector<std::uint32_t>& Gens();
};
}  // namespace detail

// One life of one Lifetime: expired once that life has ended. Empty tokens are expired.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(std::uint32_t slot, std::uint32_t generation) : _slot(slot), _generation(generation) {}
    bool Expired() const {
        return _slot == detail::LifeSlots::None || detail::LifeSlots::Generation(_slot) != _generation;
    }
    void Reset() { _slot = detail::LifeSlots::None; }
    // The same life of the same object (both still valid or not).
    bool SameLife(const LifeToken& o) const {
        return _slot != detail::LifeSlots::None && _slot == o._slot && _generation == o._generation;
    }

private:
    std::uint32_t _slot = detail::LifeSlots::None;
    std::uint32_t _generation = 0;
};

class Lifetime {
public:
    Lifetime() : _slot(detail::LifeSlots::Acquire()) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() {
        detail::LifeSlots::Advance(_slot);
        detail::LifeSlots::Release(_slot);
    }
    LifeToken Token() const { return _alive ? LifeToken(_slot, detail::LifeSlots::Generation(_slot)) : LifeToken(); }

    // Invalidates every WeakRef taken so far (an object destroyed, or returned to its pool).
    void EndLifetime() {
        if (!_alive) return;
        detail::LifeSlots::Advance(_slot);
        _alive = false;
    }
    // A fresh life after EndLifetime (a pooled object handed out again); on a live object it
    // also invalidates the handles taken so far.
    void RenewLifetime() {
        if (_alive) detail::LifeSlots::Advance(_slot);
        _alive = true;
    }

private:
    std::uint32_t _slot;
    bool _alive = true;
};

template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) : _p(p) {
        if (p) _token = p->Token();
    }
    T* Get() const { return _token.Expired() ? nullptr : _p; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
    void Reset() {
        _p = nullptr;
        _token.Reset();
    }

private:
    T* _p = nullptr;
    LifeToken _token;
};

}  // namespace engine
