#pragma once
// A pool of plain objects (no scene object), for small records created and dropped often.
//
//   Pool<GameParam> params("GameParam", 100);
//   GameParam* p = params.Spawn(owner, type, value);   // calls p->Reinitialize(owner, type, value)
//   params.Despawn(p);
//
// The pool owns every object it made; objects stay at their address for the pool's life.
// It starts with `initialSize` objects and grows one at a time without a cap. Spawn(args...)
// calls T::Reinitialize(args...) (nothing with no arguments unless T has Reinitialize()).
// Despawn refuses, with a warning, an object that is not lent out by this pool. When T is a
// Lifetime, WeakRefs taken before a return answer null after it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/log/Log.h"

namespace engine {

template <typename T>
class Pool {
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    explicit Pool(std::string name, std::size_t initialSize = 0, Factory factory = {})
        : _name(std::move(name)), _factory(std::move(factory)) {
        for (std::size_t i = 0; i < initialSize; ++i) {
            T* t = Grow();
            if (!t) break;
            _free.push_back(t);
        }
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    template <typename... A>
    T* Spawn(A&&... args) {
        T* t = nullptr;
        if (!_free.empty()) {
            t = _free.back();
            _free.pop_back();
        } else {
            t = Grow();
            if (!t) return nullptr;
        }
        _lent[t] = true;
        if constexpr (std::is_base_of_v<Lifetime, T>) t->RenewLifetime();
        if constexpr (requires { t->Reinitialize(std::forward<A>(args)...); })
            t->Reinitialize(std::forward<A>(args)...);
        else
            static_assert(sizeof...(A) == 0, "Spawn arguments need a matching T::Reinitialize");
        return t;
    }

    bool Despawn(T* item) {
        auto it = item ? _lent.find(item) : _lent.end();
        if (it == _lent.end()) {
            Log::Warning("pool '{0}': asked to take back an object it did not make; ignored", _name);
            return false;
        }
        if (!it->second) {
            Log::Warning("pool '{0}': an object was returned twice; ignored", _name);
            return false;
        }
        it->second = false;
        if constexpr (std::is_base_of_v<Lifetime, T>) item->EndLifetime();
        _free.push_back(item);
        return true;
    }

    bool IsLent(const T* item) const {
        auto it = _lent.find(const_cast<T*>(item));
        return it != _lent.end() && it->second;
    }
    const std::string& Name() const { return _name; }
    std::size_t ActiveCount() const { return _all.size() - _free.size(); }
    std::size_t InactiveCount() const { return _free.size(); }
    std::size_t TotalCount() const { return _all.size(); }

private:
    T* Grow() {
        std::unique_ptr<T> made;
        if (_factory)
            made = _factory();
        else if constexpr (std::is_default_constructible_v<T>)
            made = std::make_unique<T>();
        if (!made) {
            Log::Error("pool '{0}': the factory made no object", _name);
            return nullptr;
        }
        T* t = made.get();
        if constexpr (std::is_base_of_v<Lifetime, T>) t->EndLifetime();
        _all.push_back(std::move(made));
        _lent[t] = false;
        return t;
    }

    std::string _name;
    Factory _factory;
    std::vector<std::unique_ptr<T>> _all;
    std::vector<T*> _free;  // taken from the back
    std::unordered_map<T*, bool> _lent;  // every object made; true while lent out
};

}  // namespace engine
