/*
 * Turns a level's wave data and scene objects into the pool counts that GameInstaller reserves
 * once the level has loaded. Needs combines two estimates, the enemy peak from BusiestWaves and
 * the item capacity from ItemsHeld, and passes each count through WithMargin. Nothing is stored
 * between calls, and negative or non-finite inputs count as zero, so bad data cannot wrap into a
 * huge unsigned size.
 */
#include "game/root/LevelPoolSizes.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/defence/WeaponView.h"
#include "game/economy/WaveData.h"
#include "game/items/LooseItemsSpawner.h"
#include "game/points/ConveyorView.h"
#include "game/points/MoneyStorePoint.h"

namespace game {

namespace {
// Adds a quarter rounded up, so small counts get a spare too: 1 gives 2, 10 gives 13, and 0 stays
// 0.
std::size_t WithMargin(std::size_t n) { return n + (n + 3) / 4; }

// Drops the fraction (2.9 gives 2). NaN fails the first comparison, and infinity must be caught
// before the cast, which is undefined for it.
std::size_t Whole(float n) { return n > 0 && std::isfinite(n) ? static_cast<std::size_t>(n) : 0; }

template <class T, class F>
std::size_t Sum(const engine::GameObject& level, F held) {
    std::size_t total = 0;
    // Inactive too: a station for sale is switched off until it is bought.
    for (const T* c : level.GetComponentsInChildren<T>(true)) total += held(*c);
    return total;
}
}  // namespace

// Takes the highest sum of two neighbouring waves, separately for each kind, so the two peaks may
// come from different pairs. Base counts of 5, 8 and 3 give 5, 13 and 11, hence 13. No waves give
// {0, 0}.
std::pair<std::size_t, std::size_t> LevelPoolSizes::BusiestWaves(const std::vector<WaveData>& waves) {
    std::size_t bases = 0, bosses = 0, lastBases = 0, lastBosses = 0;
    for (const WaveData& wave : waves) {
        std::size_t waveBases = 0, waveBosses = 0;
        // Any unit type other than EnemyBoss counts as a base enemy.
        for (const WaveEnemiesData& group : wave.EnemiesData)
            for (const EnemiesData& e : group.Enemies)
                (e.UnitType == UnitType::EnemyBoss ? waveBosses : waveBases) += static_cast<std::size_t>(std::max(e.Amount, 0));
        bases = std::max(bases, waveBases + lastBases);
        bosses = std::max(bosses, waveBosses + lastBosses);
        lastBases = waveBases;
        lastBosses = waveBosses;
    }
    return {bases, bosses};
}

// Capacities are summed, not current contents, so an empty store weighs as much as a full one.
std::size_t LevelPoolSizes::ItemsHeld(const engine::GameObject& level) {
    return Sum<MoneyStorePoint>(level, [](const MoneyStorePoint& s) { return static_cast<std::size_t>(std::max(s.MaxCount(), 0)); }) +
           Sum<WeaponView>(level, [](const WeaponView& w) { return static_cast<std::size_t>(std::max(w.MaxItems(), 0)); }) +
           Sum<ConveyorView>(level, [](const ConveyorView& c) { return static_cast<std::size_t>(std::max(c.MaxItems(), 0)); }) +
           Sum<LooseItemsSpawner>(level, [](const LooseItemsSpawner& l) { return Whole(l.Count()); });
}

// The names must match the types in GameInstaller::PoolSpecs, because the caller skips a name it
// finds no pool for. Peaks of 13 bases and 2 bosses ask for 17, 3, and 19 health bars and effects.
std::vector<LevelPoolSizes::Need> LevelPoolSizes::Needs(const std::vector<WaveData>& waves, const engine::GameObject& level,
                                                        int playerLoad) {
    const auto [bases, bosses] = BusiestWaves(waves);
    const std::size_t enemies = bases + bosses;
    return {
        {"AIEnemyBase", WithMargin(bases)},
        {"AIEnemyBoss", WithMargin(bosses)},
        {"HealthBarView", WithMargin(enemies)},
        {"UniversalFx", WithMargin(enemies)},
        {"CollectableItem", WithMargin(ItemsHeld(level) + static_cast<std::size_t>(std::max(playerLoad, 0)))},
    };
}

}  // namespace game
