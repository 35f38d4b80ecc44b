#pragma once

namespace game {

// How a holder lays out the items parented to it. Stored in templates as numbers.
enum class ItemStorageType : int {
    None = 0,    // no layout; asked of the slot computation it means "the holder's own type"
    Tower = 1,   // one vertical stack of goods; money piles at the container origin
    Center = 2,  // a Columns x Rows grid centred on the container, one layer
    Wall = 3,    // a Rows x Columns grid that grows in layers upwards
};

}  // namespace game
