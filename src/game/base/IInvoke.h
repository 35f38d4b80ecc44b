#pragma once

namespace game {

// Marks an owner of deferred calls, so that its calls can be cancelled together.
class IInvoke {
public:
    virtual ~IInvoke() = default;
};

}  // namespace game
