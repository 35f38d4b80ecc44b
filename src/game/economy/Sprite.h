#pragma once
#include <string>

namespace game {

// A named picture of the interface (an icon); Image is its file under the data folder.
// Sprites are looked up by Name.
struct Sprite {
    std::string Name;
    std::string Image;

    template <class V>
    void Visit(V& v) {
        v("Name", Name);
        v("Image", Image);
    }
};

}  // namespace game
