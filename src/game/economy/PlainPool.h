#pragma once
// A pool of plain (non-scene) objects: parameters and timers. It preallocates, grows one
// object at a time without limit, and hands out the most recently returned object first.
// Spawn re-initialises the object with the spawn arguments through T::Reinitialize; nothing
// else of the object is reset, so its previous state (for a timer, its state) carries over.
//
// Interim: a stand-in until the engine's pool module exists; the factories use only Spawn,
// Despawn and the counts, so swapping it is local to GameParam::Pool / GameProgress::Pool.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace game {

template <typename T>
class PlainPool {
public:
    explicit PlainPool(std::size_t initialSize = 0) {
        _all.reserve(initialSize);
        _free.reserve(initialSize);
        for (std::size_t i = 0; i < initialSize; ++i) _free.push_back(Create());
    }
    PlainPool(const PlainPool&) = delete;
    PlainPool& operator=(const PlainPool&) = delete;

    template <typename... Args>
    T& Spawn(Args&&... args) {
        T* obj = nullptr;
        if (_free.empty()) {
            obj = Create();
        } else {
            obj = _free.back();
            _free.pop_back();
        }
        obj->Reinitialize(std::forward<Args>(args)...);
        return *obj;
    }

    // The caller guarantees that `obj` came from this pool and is not already returned.
    void Despawn(T& obj) { _free.push_back(&obj); }

    std::size_t NumTotal() const { return _all.size(); }
    std::size_t NumInactive() const { return _free.size(); }
    std::size_t NumActive() const { return _all.size() - _free.size(); }

private:
    T* Create() {
        _all.push_back(std::make_unique<T>());
        return _all.back().get();
    }

    std::vector<std::unique_ptr<T>> _all;  // owns every object; addresses stay stable
    std::vector<T*> _free;
};

}  // namespace game
