/*
 * Keeps one walker's goal, path and progress, while the NavWorld it joins plans and moves it.
 * SetDestination keeps the current path, stretches it through TryRetarget, or marks it pending for
 * the world to plan; AcceptPath then resets progress for the new path. The remaining distance is
 * the way to corner _next plus the precomputed _tail behind that corner, so a change to the
 * corners must be followed by RecomputeTail. A _slot of 0 or more means registered, which Join and
 * Leave test first.
 */
#include "engine/nav/NavAgent.h"

#include <cmath>
#include <limits>

#include "engine/core/Container.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void NavAgent::DescribeFields(FieldVisitor& f) {
    f("_speed", _speed);
    f("_angularSpeed", _angularSpeed);
    f("_acceleration", _acceleration);
    f("_stoppingDistance", _stoppingDistance);
    f("_radius", _radius);
    f("_updateRotation", _updateRotation);
    f("_autoBraking", _autoBraking);
}

namespace {
// A target that moves at most this far past the old end, in sight of it, extends the path
// instead of planning a new one (a chased target moving a little each frame).
constexpr float RetargetReach = 1.5f;
}  // namespace

NavAgent::~NavAgent() { Leave(); }

void NavAgent::Construct(Container& container) {
    if (NavWorld* w = container.Resolve<NavWorld>()) SetWorld(w);
}

void NavAgent::SetWorld(NavWorld* world) {
    if (world == _world) return;
    // Must run before _world changes, because Leave unregisters from the world _world points to.
    Leave();
    ResetPath();
    _world = world;
    if (IsActiveAndEnabled()) Join();
}

void NavAgent::OnEnable() { Join(); }

void NavAgent::OnDisable() {
    Leave();
    ResetPath();
}

void NavAgent::OnDestroy() { Leave(); }

void NavAgent::Join() {
    if (!_world || _slot >= 0 || !Owner()) return;
    _world->Add(this);
    Vec3 p = GetTransform().Position();
    _position = _world->Grid().ClampToBounds(p);
    _transformVersion = GetTransform().Version();
    _yaw = math::YawOf(GetTransform().Forward());
    _velocity = Vec3(0.0f);
    _moveSpeed = 0.0f;
}

void NavAgent::Leave() {
    if (_world && _slot >= 0) _world->Remove(this);
}

bool NavAgent::SetDestination(const Vec3& target) {
    if (!_world || _slot < 0 || !std::isfinite(target.x) || !std::isfinite(target.z)) return false;
    // Callers that set their goal every frame mostly ask for the same point again; the path
    // to it stands (also when the point itself is blocked and the path ends beside it).
    const bool same = _hasDestination && math::DistanceXZ(target, _destination) < 1e-4f;
    _destination = target;
    _hasDestination = true;
    if (_pathPending) return true;  // the pending plan will read the new destination
    if (same && _path.Valid() && !_needsPlan) return true;
    if (TryRetarget(target)) {
        ++_world->_stats.retargets;
        return true;
    }
    _needsPlan = true;
    _pathPending = true;
    return true;
}

// Tries to bend or lengthen a complete path to reach the new target without planning. It gives up,
// leaving the path untouched, when the target cell is not walkable, lies on another island than
// the goal, or is out of sight.
bool NavAgent::TryRetarget(const Vec3& target) {
    if (!_path.Valid() || _path.status != NavPath::Status::Complete || _needsPlan) return false;
    const NavGrid& g = _world->Grid();
    int cell = g.CellAt(target);
    if (!g.IsWalkableCell(cell)) return false;
    if (g.IslandOf(cell) != g.IslandOf(_goalCell)) return false;
    Vec3 end(target.x, g.FloorHeight(), target.z);
    Vec3& oldEnd = _path.corners.back();
    if (math::DistanceXZ(end, oldEnd) < 1e-4f) return true;  // same spot: nothing to do
    std::size_t n = _path.corners.size();
    // The leg into the end starts at the corner before it, or here when already on that leg.
    Vec3 legStart = _next + 1 >= n ? _position : _path.corners[n - 2];
    if (g.HasLineOfSight(legStart, end)) {
        // The last leg stays straight, so moving its end is enough and no corner is added.
        oldEnd = end;
    } else if (math::DistanceXZ(oldEnd, end) <= RetargetReach && g.HasLineOfSight(oldEnd, end)) {
        // push_back may move the corners in memory, so oldEnd must not be used after it.
        _path.corners.push_back(end);
    } else {
        return false;
    }
    _goalCell = cell;
    _arrived = false;
    _held = false;
    // The tail comes first, as RemainingFrom reads it.
    RecomputeTail();
    _remaining = RemainingFrom(_position);
    return true;
}

bool NavAgent::Warp(const Vec3& position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return false;
    Vec3 p = position;
    if (_world) {
        const NavGrid& g = _world->Grid();
        // Runs before any state changes, so a failed search leaves the agent as it was. Without a
        // world the position is taken as given.
        if (!g.FindNearestWalkable(g.ClampToBounds(position), std::numeric_limits<float>::infinity(), p))
            return false;
    }
    ResetPath();
    _position = p;
    _velocity = Vec3(0.0f);
    _moveSpeed = 0.0f;
    if (Owner()) {
        GetTransform().SetPosition(p);
        // Read after SetPosition, so the stored version includes this move.
        _transformVersion = GetTransform().Version();
    }
    return true;
}

void NavAgent::ResetPath() {
    _path.Clear();
    _tail.clear();
    // Corner 0 is where the path starts, so walking begins towards corner 1.
    _next = 1;
    _hasDestination = false;
    _pathPending = false;
    _needsPlan = false;
    _goalCell = -1;
    _fromField = false;
    _remaining = 0.0f;
    _arrived = false;
    _held = false;
    _velocity = Vec3(0.0f);
    _moveSpeed = 0.0f;
}

float NavAgent::RemainingDistance() const {
    if (_pathPending) return std::numeric_limits<float>::infinity();
    return _path.Valid() ? _remaining : 0.0f;
}

Vec3 NavAgent::SteeringTarget() const {
    if (!_path.Valid()) return _position;
    return _path.corners[_next < _path.corners.size() ? _next : _path.corners.size() - 1];
}

// _path must already hold the new corners, since the tail and the remaining distance are computed
// from them.
void NavAgent::AcceptPath(bool fromField, int goalCell) {
    _pathPending = false;
    _needsPlan = false;
    _next = 1;
    _goalCell = goalCell;
    _fromField = fromField;
    _arrived = false;
    _held = false;
    RecomputeTail();
    _remaining = RemainingFrom(_position);
}

void NavAgent::RecomputeTail() {
    const auto& c = _path.corners;
    _tail.assign(c.size(), 0.0f);
    // Sums backwards from the end: legs of 3 and 4 metres give tails of 7, 4 and 0.
    for (std::size_t i = c.size(); i-- > 1;) _tail[i - 1] = _tail[i] + math::DistanceXZ(c[i - 1], c[i]);
    // Keeps _next on an existing corner, or at its starting value of 1 when there are none.
    if (_next >= c.size()) _next = c.empty() ? 1 : c.size() - 1;
}

float NavAgent::RemainingFrom(const Vec3& p) const {
    if (!_path.Valid()) return 0.0f;
    std::size_t i = _next < _path.corners.size() ? _next : _path.corners.size() - 1;
    return math::DistanceXZ(p, _path.corners[i]) + _tail[i];
}

}  // namespace engine
