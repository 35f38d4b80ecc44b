#pragma once
// A walker on the navigation grid, in the shape of a navigation-mesh agent. Give it a
// destination and the NavWorld it belongs to moves its object there along a short corner
// path, turning it towards its motion and keeping it apart from other agents.
//
//   auto* agent = object->AddComponent<NavAgent>();
//   agent->SetWorld(&world);              // or Construct(container) finds the NavWorld
//   agent->SetSpeed(2.5f);
//   agent->SetDestination({10, 0, 4});
//   ... world.Step(dt) every frame ...
//   if (!agent->PathPending() && agent->RemainingDistance() <= agent->StoppingDistance()) arrived();
//
// Timing: SetDestination answers at once when the agent already walks a path to the same
// point, or one the new point extends (a target that moved a little in sight of the old
// end); otherwise PathPending() is true and RemainingDistance() infinite until a
// NavWorld::Step plans the path, which it
// does before moving anyone. Usually that is the next Step, so a destination set during a
// frame's game logic has its path by the end of that frame; when hundreds of agents ask at
// once, the world spreads the planning over a few steps (NavWorld::SetPlanningBudget), the
// agents planned longest ago first.
//
// Arrival: the agent stops once RemainingDistance() falls below StoppingDistance() (with a
// stopping distance of 0 it stops on the end point, RemainingDistance() 0). Agents heading
// for the same spot do not pile up on it: one that presses against the crowd already
// standing there without getting nearer stops at its edge, RemainingDistance() still above
// its stopping distance, and walks on once the crowd clears. An unreachable destination
// gives a Partial path to the closest reachable point, where the agent stops.
//
// The agent is registered with its world while it is active and enabled; a disabled
// agent does not move, takes no part in avoidance and forgets its path (enabling it again
// needs a new destination). Heights are not navigated: agents stand on the grid's floor.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavPathfinder.h"
#include "engine/scene/Component.h"

namespace engine {

class NavWorld;

class NavAgent : public Component {
public:
    void DescribeFields(FieldVisitor& f) override;
    NavAgent() = default;
    ~NavAgent() override;
    NavAgent(const NavAgent&) = delete;
    NavAgent& operator=(const NavAgent&) = delete;

    // The world that moves this agent. Construct takes the NavWorld bound in the container.
    void Construct(Container& container) override;
    void SetWorld(NavWorld* world);
    NavWorld* World() const { return _world; }

    // Where to walk. False, and nothing changes, when the agent is not active, has no world,
    // or the point is not finite.
    bool SetDestination(const Vec3& target);
    // The last destination asked for (as given, before any snapping).
    const Vec3& Destination() const { return _destination; }
    // Puts the agent at the walkable point nearest to `position` at once and forgets its
    // path. False (and nothing moves) for a point that is not finite or when the grid has no
    // walkable cell at all. Works while disabled too.
    bool Warp(const Vec3& position);
    // Forgets destination and path; the agent stands still.
    void ResetPath();

    // Top speed in metres per second.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed > 0.0f ? speed : 0.0f; }
    // Turning speed in degrees per second (with UpdatesRotation).
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond > 0.0f ? degreesPerSecond : 0.0f; }
    // Metres per second squared to reach top speed and to brake before the end; 0 = instant.
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration) { _acceleration = acceleration > 0.0f ? acceleration : 0.0f; }
    // The agent stops once its remaining distance falls below this.
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance > 0.0f ? distance : 0.0f; }
    // Size for keeping apart from other agents. Walls keep the grid's agent radius.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius > 0.01f ? radius : 0.01f; }
    // Paused on its path: keeps the path, does not move.
    bool IsStopped() const { return _stopped; }
    void SetStopped(bool stopped) { _stopped = stopped; }
    // Whether the agent turns its object to face its motion.
    bool UpdatesRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }

    bool PathPending() const { return _pathPending; }
    bool HasPath() const { return _path.Valid(); }
    NavPath::Status PathStatus() const { return _path.status; }
    const NavPath& Path() const { return _path; }
    // Along the path to its end; 0 without a path, infinite while a path is pending.
    float RemainingDistance() const;
    // The corner the agent is heading for (its own position without a path).
    Vec3 SteeringTarget() const;
    // Where the path ends: the destination, the walkable point nearest to it, or for a
    // partial path the closest reachable point.
    Vec3 PathEndPosition() const { return _path.Valid() ? _path.End() : _position; }
    // Metres per second over the last step, on the ground plane.
    const Vec3& Velocity() const { return _velocity; }
    // True when the current path came from a flow field shared with other agents.
    bool UsesFlowField() const { return _fromField; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavWorld;
    void Join();
    void Leave();
    void AcceptPath(bool fromField, int goalCell);
    bool TryRetarget(const Vec3& target);
    void RecomputeTail();
    float RemainingFrom(const Vec3& p) const;
    bool Settled() const { return _arrived || _held || !_path.Valid() || _stopped; }

    NavWorld* _world = nullptr;
    int _slot = -1;        // index in the world's list while registered
    unsigned _serial = 0;  // registration order, breaks ties the same way every run

    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    bool _updateRotation = true;
    bool _stopped = false;
    bool _autoBraking = true;

    Vec3 _destination{0.0f};
    bool _hasDestination = false;
    bool _pathPending = false;
    bool _needsPlan = false;  // also set silently when the agent lost sight of its corner
    NavPath _path;
    std::vector<float> _tail;  // length from each corner to the end
    std::size_t _next = 1;     // corner being walked towards
    int _goalCell = -1;        // cell the path ends in: agents sharing it share a flow field
    std::uint64_t _plannedAt = 0;  // the world's step of its last plan: the longest waiting go first
    bool _fromField = false;
    float _remaining = 0.0f;
    bool _arrived = false;
    bool _held = false;      // stopped by the crowd already standing at the same goal
    bool _anchored = false;  // held, and in touch (through the crowd) with one who arrived
    // The ends of its last plan, and whether they see each other, kept for an agent that
    // waits for a flood and asks again every step: from _endsFrom to _endsTo on grid
    // version _endsVersion.
    NavPathfinder::Ends _ends;
    Vec3 _endsFrom{0.0f}, _endsTo{0.0f};
    unsigned _endsVersion = 0;
    bool _sightKnown = false, _sightClear = false;

    Vec3 _position{0.0f};
    unsigned _transformVersion = ~0u;
    Vec3 _velocity{0.0f};
    float _moveSpeed = 0.0f;
    float _yaw = 0.0f;

    // Scratch of the current step.
    Vec3 _from{0.0f}, _planned{0.0f}, _heading{0.0f};
    bool _crowdAhead = false;
    float _crowdTime = 0.0f;  // pressing without gaining, or resting without contact
    float _crowdBest = 0.0f;  // its nearest remaining distance while pressing
};

}  // namespace engine
