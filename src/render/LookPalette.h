#pragma once
// Named looks for ShapeRenderers: a look is a colour (and a glow) that template authors
// refer to by name ("Wood", "EnemySkin") so that one palette file restyles the game.
//
//   palette.Set("Gold", {{1.0f, 0.8f, 0.2f, 1}, 0.2f});
//   palette.LoadFile("data/looks.json");
//
// The file is one JSON object; each member is a look given as a colour text, or as an
// object with "color" (a text or [r, g, b, a]) and "emission" (0..1, the part of the colour
// that ignores light and shadow: glowing bullets, lamps):
//   { "Grass": "#7CC46A", "Bullet": {"color": "#FFD23F", "emission": 0.8},
//     "Steel": {"color": [0.6, 0.62, 0.66, 1]} }
// Colour texts are "#RRGGBB", "#RRGGBBAA", "#RGB" or a plain colour name.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Math.h"

namespace engine {
class JsonReader;
}

namespace render {

struct Look {
    engine::Vec4 color{1.0f};
    float emission = 0;
};

class LookPalette {
public:
    void Set(const std::string& name, const Look& look) { _looks[name] = look; }
    // None for an empty or unknown name.
    const Look* Find(std::string_view name) const;
    std::size_t Count() const { return _looks.size(); }
    void Clear() { _looks.clear(); }

    // Adds (or replaces) the file's looks. A file that is missing, malformed or has a bad
    // entry is refused whole with one error line naming the file and the place; the looks
    // already set stay. Answers whether it was taken.
    bool LoadFile(const std::string& path);
    bool LoadText(const std::string& jsonText, const std::string& fileName);

private:
    void Take(engine::JsonReader r);

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Look, Hash, std::equal_to<>> _looks;
};

}  // namespace render
