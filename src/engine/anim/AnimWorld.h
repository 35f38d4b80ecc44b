#pragma once
// Advances every live animator, clip player, particle system and trail of one scene.
// Whoever runs the frame owns one: `AnimWorld anim(scene); ... anim.Step(dt);` after the
// game has moved its objects and before drawing. Components find the world of their scene
// themselves; a world made after them picks up the ones already live.
//
// Components that join during a step first run on the next one; components that leave
// during a step (a cue handler destroying an object) are skipped from then on.
#include <cstddef>
#include <vector>

namespace engine {

class AnimComponent;
class Scene;

class AnimWorld {
public:
    explicit AnimWorld(Scene& scene);
    ~AnimWorld();
    AnimWorld(const AnimWorld&) = delete;
    AnimWorld& operator=(const AnimWorld&) = delete;

    // Ticks each component with deltaTime, or unscaledDeltaTime when it asks for real time.
    void Step(float deltaTime, float unscaledDeltaTime);
    void Step(float deltaTime) { Step(deltaTime, deltaTime); }

    Scene& GetScene() const { return *_scene; }
    std::size_t Count() const { return _items.size() - _holes; }

    // The world of a scene; none if it has none. One world per scene: a second one for the
    // same scene is refused with a warning and stays empty.
    static AnimWorld* Of(const Scene* scene);

private:
    friend class AnimComponent;
    void Add(AnimComponent* c);
    void Remove(AnimComponent* c);
    void Compact();

    Scene* _scene;
    bool _registered = false;
    // Removal leaves a hole, closed after a step, so indices stay valid while iterating.
    std::vector<AnimComponent*> _items;
    std::size_t _holes = 0;
    bool _stepping = false;
};

}  // namespace engine
