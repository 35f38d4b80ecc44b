#pragma once
// Walks the autoplay player to a station's zone by the joystick, on paths the navigation
// grid finds: the level's walls and props are obstacles, and so is every other station's zone,
// since stepping on a buy pad spends money and the crate pile fills the stack. When that
// leaves no way, the zones are crossed.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Observation.h"
#include "engine/math/Math.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavPathfinder.h"

namespace engine {
class GameObject;
}

namespace game {
class Game;
}

namespace app::autoplay {

class PathWalker {
public:
    explicit PathWalker(game::Game& game) : _game(game) {}
    // Forgets the path: the next Steer plans again.
    void Replan() { _targetId = -1; }
    // The direction to push the joystick towards the zone of `target`; none once standing
    // inside it.
    std::optional<engine::Vec2> Steer(const Observation& o, const Station& target);
    // The last plan found no way into the zone, crossing pads or not.
    bool Unreachable() const { return _unreachable; }
    // Corners of the current path, for tests and the window's overlay.
    const std::vector<engine::Vec3>& Corners() const { return _corners; }

private:
    void Layout(const Observation& o);
    void AddWalls(const engine::GameObject& level);
    void Plan(const Observation& o, const Station& target);

    game::Game& _game;
    std::unique_ptr<engine::NavGrid> _grid;
    engine::NavPathfinder _finder;
    std::string _layoutKey;
    std::map<int, engine::NavGrid::ObstacleId> _zones;  // station id -> its zone's obstacle
    std::vector<engine::Vec3> _corners;
    std::size_t _next = 0;
    int _targetId = -1;
    bool _unreachable = false;
};

}  // namespace app::autoplay
