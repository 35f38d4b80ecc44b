#pragma once

namespace game {

// Marks an object that owns parameters. The registry compares owners by address and tests
// their class with dynamic_cast, hence the virtual destructor.
class IGameParam {
public:
    virtual ~IGameParam() = default;
};

}  // namespace game
