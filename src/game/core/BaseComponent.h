#pragma once
// A loader step: Start does its work and calls End (at once or later) to hand over.
#include "engine/core/Event.h"

namespace game {

class BaseComponent {
public:
    virtual ~BaseComponent() = default;
    engine::Event<> OnEnd;
    virtual void Start() {}
    virtual const char* Name() const = 0;
    void End() { OnEnd.Raise(); }
};

}  // namespace game
