#pragma once
// Base of the components an AnimWorld advances: animators, clip players, particle systems
// and trails. While active and enabled a component belongs to the world of its scene (made
// before or after it); disabling or destroying it takes it out, also in the middle of a step.
#include <cstddef>

#include "engine/scene/Component.h"

namespace engine {

class AnimWorld;

class AnimComponent : public Component {
public:
    ~AnimComponent() override;

    // Advance on real time, so the component keeps moving while the game is paused.
    bool unscaledTime = false;

    // The world advancing this component; none while inactive or when its scene has none.
    AnimWorld* World() const { return _world; }

    void OnEnable() final;
    void OnDisable() final;

    // unscaledTime (a subclass lists it first).
    void DescribeFields(FieldVisitor& f) override;

protected:
    // Started or stopped being active and enabled (registration already done).
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}

private:
    friend class AnimWorld;
    AnimWorld* _world = nullptr;
    std::size_t _slot = 0;
};

}  // namespace engine
