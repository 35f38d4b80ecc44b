#pragma once

namespace game {

// Carried by the balance for its designers; nothing in the game reads it.
struct LevelConfig {
    int Id = 0;

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
    }
};

}  // namespace game
