#pragma once
// What a level can need of the pooled kinds at once, worked out from its data once it has
// loaded, so the pools make their objects before play instead of in a busy frame:
//
// - enemies: the two busiest waves in a row, kind by kind (a wave may start before the one
//   before it is beaten), and a health bar and a death effect for each of them;
// - items: what the level's holders keep at most (money stores, weapons, conveyors, loose
//   items on the ground) and the player's load.
//
// Each need has a quarter more on top for what the data does not show (coins in flight to a
// full store, an upgrade met mid-level). Between waves the pools still grow to the busiest
// moment seen.
//
//   for (const auto& need : LevelPoolSizes::Needs(waves, *level->Owner(), playerLoad))
//       if (auto* pool = pools.Find(need.pool)) pool->Reserve(need.count);
#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

struct WaveData;

class LevelPoolSizes {
public:
    struct Need {
        std::string pool;  // the pool's name (the main component of its template)
        std::size_t count;
        bool operator==(const Need&) const = default;
    };

    // `level` is the loaded level template's root, stations bought or not; `playerLoad` the
    // player's item capacity.
    static std::vector<Need> Needs(const std::vector<WaveData>& waves, const engine::GameObject& level, int playerLoad);

    // Enemies of each kind alive at once at worst: {base enemies, bosses}.
    static std::pair<std::size_t, std::size_t> BusiestWaves(const std::vector<WaveData>& waves);
    // Items the level's holders keep at most.
    static std::size_t ItemsHeld(const engine::GameObject& level);
};

}  // namespace game
