#include "app/autoplay/PathWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Container.h"
#include "engine/nav/ColliderObstacles.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/defence/GateView.h"
#include "game/root/Game.h"
#include "game/root/GameInstaller.h"

namespace app::autoplay {

namespace {
// Corners closer than this count as reached: about two steps of walking.
constexpr float CornerReach = 0.3f;
constexpr float ZoneMargin = 0.3f;
// A zone counts as entered this far inside its outline.
float Inset(const Zone& z) { return std::min({0.4f, (z.maxX - z.minX) * 0.3f, (z.maxZ - z.minZ) * 0.3f}); }
}  // namespace

void PathWalker::AddWalls(const engine::GameObject& level) {
    // The gate's door swings open for the player: a wall only for the enemies.
    std::vector<const engine::Collider*> doors;
    for (const game::GateView* gate : level.GetComponentsInChildren<game::GateView>(true))
        if (gate->DoorCollider()) doors.push_back(gate->DoorCollider());
    for (const engine::Collider* c : level.GetComponentsInChildren<engine::Collider>(true)) {
        if (c->IsTrigger() || std::find(doors.begin(), doors.end(), c) != doors.end()) continue;
        const engine::Rigidbody* body = c->AttachedRigidbody();
        if (body && !body->IsKinematic()) continue;
        engine::NavObstacle obstacle = engine::ObstacleOf(*c);
        obstacle.enabled = c->Enabled() && c->Owner()->ActiveInHierarchy();
        _grid->AddObstacle(obstacle);
    }
}

void PathWalker::Layout(const Observation& o) {
    std::string key = std::to_string(o.level) + ":";
    for (const Station& s : o.stations)
        if (s.active && s.hasZone) key += std::to_string(s.id) + (s.bought ? "b," : ",");
    if (_grid && key == _layoutKey) return;
    _layoutKey = key;
    _grid = std::make_unique<engine::NavGrid>(_game.GetRuntime().Nav().Grid().Settings());
    _zones.clear();
    if (game::GameInstaller* installer = _game.Installer())
        if (auto* levels = installer->Container().Resolve<game::LevelSystem>())
            if (const game::LevelView* level = levels->CurrentLevel()) AddWalls(*level->Owner());
    for (const Station& s : o.stations) {
        if (!s.active || !s.hasZone) continue;
        const engine::Vec3 c{s.zone.CentreX(), 0, s.zone.CentreZ()};
        // The player's own trigger reaches beyond the walking radius the grid allows for.
        const engine::Vec3 half{(s.zone.maxX - s.zone.minX) * 0.5f + ZoneMargin, 0.5f,
                                (s.zone.maxZ - s.zone.minZ) * 0.5f + ZoneMargin};
        _zones[s.id] = _grid->AddObstacle(engine::NavObstacle::Box(c, half));
    }
    _targetId = -1;
}

void PathWalker::Plan(const Observation& o, const Station& target) {
    _targetId = target.id;
    _unreachable = false;
    _corners.clear();
    _next = 0;
    const engine::Vec3 from{o.playerX, 0, o.playerZ}, to{target.zone.CentreX(), 0, target.zone.CentreZ()};
    for (auto& [id, obstacle] : _zones) _grid->SetObstacleEnabled(obstacle, id != target.id);
    engine::NavPath path;
    auto status = _finder.FindPath(*_grid, from, to, path);
    if (status != engine::NavPath::Status::Complete) {
        // Boxed in by pads: cross them rather than stand still.
        for (auto& [id, obstacle] : _zones) _grid->SetObstacleEnabled(obstacle, false);
        status = _finder.FindPath(*_grid, from, to, path);
    }
    _unreachable = status != engine::NavPath::Status::Complete || !path.Valid();
    if (path.Valid()) _corners = path.corners;
    // The last corner is the zone's middle even when the grid stops short of it (a zone on
    // top of a solid base).
    _corners.push_back(to);
}

std::optional<engine::Vec2> PathWalker::Steer(const Observation& o, const Station& target) {
    if (target.zone.Contains(o.playerX, o.playerZ, Inset(target.zone))) return std::nullopt;
    Layout(o);
    if (_targetId != target.id) Plan(o, target);
    const engine::Vec2 at{o.playerX, o.playerZ};
    while (_next + 1 < _corners.size() && glm::length(engine::Vec2{_corners[_next].x, _corners[_next].z} - at) < CornerReach)
        ++_next;
    const engine::Vec2 d = engine::Vec2{_corners[_next].x, _corners[_next].z} - at;
    const float len = glm::length(d);
    if (len < 1e-4f) return std::nullopt;
    return d / len;
}

}  // namespace app::autoplay
