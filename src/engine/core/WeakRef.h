#pragma once
// Stale-handle detection for objects whose owners may destroy them while others still
// point at them (pooled items, destroyed scene objects, tween targets).
#include <memory>

namespace engine {

class Lifetime {
public:
    Lifetime() : _token(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<char> Token() const { return _token; }

    // Invalidates every WeakRef taken so far (an object destroyed, or returned to its pool).
    void EndLifetime() { _token.reset(); }
    // A fresh life after EndLifetime (a pooled object handed out again).
    void RenewLifetime() { _token = std::make_shared<char>(0); }

private:
    std::shared_ptr<char> _token;
};

template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) : _p(p) {
        if (p) _token = p->Token();
    }
    T* Get() const { return _token.expired() ? nullptr : _p; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
    void Reset() { _p = nullptr; _token.reset(); }

private:
    T* _p = nullptr;
    std::weak_ptr<char> _token;
};

}  // namespace engine
