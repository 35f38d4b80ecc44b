#pragma once

namespace game {

// Marks an object that owns timers. The registry compares owners by address and tests their
// class with dynamic_cast, hence the virtual destructor.
class IGameProgress {
public:
    virtual ~IGameProgress() = default;
};

}  // namespace game
