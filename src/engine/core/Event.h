#pragma once
// A small multicast callback. Subscribers run in subscription order. Subscribing or
// unsubscribing while the event is being raised is safe: a handler added during a raise
// first runs on the next raise; a handler removed during a raise does not run again.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription;

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Handle returned by Subscribe, which must be kept (Listen is for a handler that never
// leaves). Dropping it does nothing; Unsubscribe() removes the handler.
// A handle outliving its event is harmless.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}
    void Unsubscribe() {
        if (auto c = _core.lock()) c->Remove(_id);
        _core.reset();
    }
    bool Valid() const { return !_core.expired(); }

private:
    std::weak_ptr<detail::EventCore> _core;
    std::uint64_t _id = 0;
};

// Unsubscribes on destruction: for members whose lifetime bounds the subscription.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Subscription s) : _s(std::move(s)) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept : _s(std::move(o._s)) { o._s = {}; }
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        if (this != &o) { _s.Unsubscribe(); _s = std::move(o._s); o._s = {}; }
        return *this;
    }
    ~ScopedSubscription() { _s.Unsubscribe(); }
    void Reset() { _s.Unsubscribe(); }

private:
    Subscription _s;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Subscription Subscribe(Handler h) {
        auto id = ++_core->nextId;
        // While a raise walks the list it calls handlers in place, so the list must not move:
        // a handler added meanwhile waits aside until the last raise has returned.
        (_core->raising ? _core->added : _core->handlers).push_back({id, std::move(h)});
        return Subscription(_core, id);
    }
    [[nodiscard]] Subscription operator+=(Handler h) { return Subscribe(std::move(h)); }
    // A handler for as long as the event lives, never removed on its own: for an event of an
    // object that the listener owns or outlives (a timer of its own, a child's trigger).
    void Listen(Handler h) { (void)Subscribe(std::move(h)); }

    // Raises to the handlers present when the raise began, skipping any removed meanwhile.
    void Raise(Args... args) const {
        if (_core->handlers.empty() && _core->added.empty()) return;
        auto core = _core;  // keeps the list alive if the owner dies inside a handler
        const std::uint64_t lastId = core->nextId;
        ++core->raising;
        // In place: the list neither grows nor shrinks until the last raise has returned.
        for (std::size_t i = 0, n = core->handlers.size(); i < n; ++i) {
            const Entry& e = core->handlers[i];
            if (e.id != 0) e.fn(args...);
        }
        // Added during an outer raise of this event: that list may still grow, so each is copied.
        for (std::size_t i = 0; i < core->added.size(); ++i) {
            const Entry& e = core->added[i];
            if (e.id == 0 || e.id > lastId) continue;
            Handler copy = e.fn;
            copy(args...);
        }
        if (--core->raising == 0) core->Compact();
    }
    void operator()(Args... args) const { Raise(args...); }

    // Makes room for this many handlers, also for those added while raising: for an event
    // whose listeners come and go during play (an item's flight), so subscribing allocates nothing.
    void Reserve(std::size_t handlers) {
        _core->handlers.reserve(handlers);
        _core->added.reserve(handlers);
    }

    void Clear() {
        for (auto& e : _core->handlers) e.id = 0;
        for (auto& e : _core->added) e.id = 0;
        if (_core->raising == 0) _core->Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : _core->handlers) n += e.id != 0;
        for (auto& e : _core->added) n += e.id != 0;
        return n;
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler fn;
    };
    struct Core : detail::EventCore {
        std::vector<Entry> handlers;
        std::vector<Entry> added;  // subscribed while raising; joins handlers afterwards
        std::uint64_t nextId = 0;
        int raising = 0;
        void Remove(std::uint64_t id) override {
            for (auto& e : handlers)
                if (e.id == id) e.id = 0;
            for (auto& e : added)
                if (e.id == id) e.id = 0;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(handlers, [](const Entry& e) { return e.id == 0; });
            for (auto& e : added)
                if (e.id != 0) handlers.push_back(std::move(e));
            added.clear();
        }
    };
    std::shared_ptr<Core> _core;
};

}  // namespace engine
