#pragma once
// One value of an event's payload: events carry a short list of numbers or texts.
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace game {

class EventArg {
public:
    using Value = std::variant<int, float, bool, std::string>;
    EventArg(int v) : _v(v) {}
    EventArg(float v) : _v(v) {}
    EventArg(double v) : _v(static_cast<float>(v)) {}
    EventArg(bool v) : _v(v) {}
    EventArg(std::string v) : _v(std::move(v)) {}
    EventArg(const char* v) : _v(std::string(v)) {}
    // Enumerations travel as their numbers, as they are stored everywhere else.
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    EventArg(E e) : _v(static_cast<int>(e)) {}

    const Value& Get() const { return _v; }
    bool operator==(const EventArg& o) const { return _v == o._v; }

private:
    Value _v;
};

using EventArgs = std::vector<EventArg>;

}  // namespace game
