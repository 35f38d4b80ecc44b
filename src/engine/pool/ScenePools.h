#pragma once
// Scene pools by name (the game names them after the main component of their template), for
// factories that hand out template copies: they find their pool here without knowing who
// built it.
//
//   pools.Add("SmallBullet", std::make_unique<ScenePools::Pool>(scene, "Bullets", 30, make));
//   if (ScenePools::Pool* bullets = pools.Find("SmallBullet")) bullets->Spawn();
#include <map>
#include <memory>
#include <string>

#include "engine/pool/ScenePool.h"

namespace engine {

class ScenePools {
public:
    using Pool = ScenePool<Component>;

    // Takes the pool under `name`, replacing one added before under it.
    Pool* Add(const std::string& name, std::unique_ptr<Pool> pool);
    // None when no pool of that name was added.
    Pool* Find(const std::string& name) const;
    // Refill on every pool, in the order of their names.
    void RefillAll();

private:
    std::map<std::string, std::unique_ptr<Pool>> _pools;
};

}  // namespace engine
