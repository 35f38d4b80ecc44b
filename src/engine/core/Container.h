#pragma once
// The dependency container: single instances keyed by type. An instance is bound under its
// own type and, on request, under interfaces it implements; ResolveAll<I>() answers every
// instance bound under I in binding order (how the tick list is built).
//
// It also runs the life-cycle of what it makes (Emplace), in the order it made them, so the
// installer's binding order is the one order of it: Construct(container) once every instance
// is bound (ConstructAll), Init when the game starts (InitAll). Each runs once per instance;
// a class has a hook by declaring `void Construct(Container&)` or `void Init()`.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Container {
public:
    Container() = default;
    explicit Container(const Container* parent) : _parent(parent) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container() {
        // Destroy owned instances in reverse creation order: later ones may use earlier ones.
        while (!_owned.empty()) _owned.pop_back();
    }

    // Creates and owns an instance, bound under its own type; its hooks join the life-cycle.
    template <typename T, typename... A>
    T* Emplace(A&&... args) {
        auto p = std::make_shared<T>(std::forward<A>(args)...);
        T* raw = p.get();
        _owned.push_back(p);
        Bind<T>(raw);
        if constexpr (requires(T& t, Container& c) { t.Construct(c); })
            _constructs.push_back([raw](Container& c) { raw->Construct(c); });
        if constexpr (requires(T& t) { t.Init(); }) _inits.push_back([raw] { raw->Init(); });
        return raw;
    }
    // Construct(*this) on what was made here and not constructed yet, in the order made.
    void ConstructAll() {
        auto hooks = std::move(_constructs);
        _constructs.clear();
        for (auto& construct : hooks) construct(*this);
    }
    // Init on what was made here and not initialised yet, in the order made.
    void InitAll() {
        auto hooks = std::move(_inits);
        _inits.clear();
        for (auto& init : hooks) init();
    }
    // Binds an existing instance (not owned) under T.
    template <typename T>
    void Bind(T* instance) {
        if (!instance) return;
        _single[std::type_index(typeid(T))] = instance;
        _all[std::type_index(typeid(T))].push_back(instance);
    }
    // Forgets every instance bound under T (owned instances stay alive until the container goes).
    template <typename T>
    void Unbind() {
        _single.erase(std::type_index(typeid(T)));
        _all.erase(std::type_index(typeid(T)));
    }
    // Binds under a type known only at run time, such as a component's own class
    // (typeid(*component)); `instance` must be the address of an object of exactly that
    // type (dynamic_cast<void*>(component)), so that Resolve of that type finds it.
    void BindExact(std::type_index type, void* instance) {
        if (!instance) return;
        _single[type] = instance;
        _all[type].push_back(instance);
    }
    void Unbind(std::type_index type) {
        _single.erase(type);
        _all.erase(type);
    }
    // Also reachable as I (T must derive from I).
    template <typename I, typename T>
    void BindAs(T* instance) {
        static_assert(std::is_base_of_v<I, T>);
        Bind<I>(static_cast<I*>(instance));
    }

    // The instance bound under T here or in a parent container; none if absent.
    template <typename T>
    T* Resolve() const {
        auto it = _single.find(std::type_index(typeid(T)));
        if (it != _single.end()) return static_cast<T*>(it->second);
        return _parent ? _parent->Resolve<T>() : nullptr;
    }
    template <typename T>
    std::vector<T*> ResolveAll() const {
        std::vector<T*> out;
        if (_parent) out = _parent->ResolveAll<T>();
        auto it = _all.find(std::type_index(typeid(T)));
        if (it != _all.end())
            for (void* p : it->second) out.push_back(static_cast<T*>(p));
        return out;
    }
    template <typename T>
    bool Has() const { return Resolve<T>() != nullptr; }

private:
    const Container* _parent = nullptr;
    std::vector<std::shared_ptr<void>> _owned;
    std::vector<std::function<void(Container&)>> _constructs;
    std::vector<std::function<void()>> _inits;
    std::unordered_map<std::type_index, void*> _single;
    std::unordered_map<std::type_index, std::vector<void*>> _all;
};

}  // namespace engine
