/*
 * Enters the engine's own component types into a registry supplied by the caller, grouped as scene
 * drawing, user interface, animation and effects, physics, and navigation. It is one flat run of
 * registrations with no state of its own, so another registry needs its own call.
 */
#include "engine/runtime/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    // Each engine module that offers components adds its lines here. Bases (Graphic,
    // AnimComponent) are left out: on their own they draw or advance nothing.
    REGISTER_COMPONENT(registry, Camera);
    REGISTER_COMPONENT(registry, ShapeRenderer);

    REGISTER_COMPONENT(registry, Canvas);
    REGISTER_COMPONENT(registry, UIRect);
    REGISTER_COMPONENT(registry, Image);
    REGISTER_COMPONENT(registry, Text);
    REGISTER_COMPONENT(registry, LayoutGroup);
    REGISTER_COMPONENT(registry, LayoutElement);
    REGISTER_COMPONENT(registry, Button);
    REGISTER_COMPONENT(registry, ModelView);

    REGISTER_COMPONENT(registry, Animator);
    REGISTER_COMPONENT(registry, ClipPlayer);
    REGISTER_COMPONENT(registry, ParticleSystem);
    REGISTER_COMPONENT(registry, TrailRenderer);

    // Each collider shape is registered as a separate concrete type, next to Rigidbody, so a new
    // shape needs a line of its own.
    REGISTER_COMPONENT(registry, SphereCollider);
    REGISTER_COMPONENT(registry, CapsuleCollider);
    REGISTER_COMPONENT(registry, BoxCollider);
    REGISTER_COMPONENT(registry, Rigidbody);

    REGISTER_COMPONENT(registry, NavAgent);
}

}  // namespace engine
