#pragma once
// Sprite names to textures. A name is looked up once as FOLDER/NAME.png (NAME may contain
// '/' to reach a subfolder); a sprite without a readable file is drawn by the renderer as
// a placeholder (a rounded shape in PlaceholderColor, with the name's first letter on
// icons), so a missing or broken icon never stops the game. A broken file and a name that
// could leave the folder ("..", an absolute path, odd characters) are reported once.
//
// Needs a current GL context (textures are made on first use).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace render {

class SpriteLibrary {
public:
    struct Sprite {
        unsigned texture = 0;  // GL texture name
        int width = 0, height = 0;
        float Aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
    };

    SpriteLibrary() = default;
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Where the PNGs are (e.g. data/icons); sprites already loaded stay.
    void SetFolder(std::string folder) { _folder = std::move(folder); }
    const std::string& Folder() const { return _folder; }

    // The sprite of a name, loaded on first use; none when there is no usable file.
    const Sprite* Find(std::string_view name);
    // Registers a texture made elsewhere under a name (takes ownership of it).
    void Add(const std::string& name, const Sprite& sprite);

    // Letters, digits, '_', '-', '.', ' ' and '/' between non-empty parts that are not "."
    // or "..": a name that stays inside the folder.
    static bool IsSafeName(std::string_view name);
    // A pleasant colour picked from the name, stable across runs; SetPlaceholderColor
    // overrides it for one name.
    engine::Vec4 PlaceholderColor(std::string_view name) const;
    void SetPlaceholderColor(const std::string& name, const engine::Vec4& color) { _colors[name] = color; }

    // Decodes a PNG file into RGBA rows, top row first; false with a reason when it cannot.
    static bool DecodePng(const std::string& path, std::vector<unsigned char>& rgba, int& width, int& height,
                          std::string& reason);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <typename T>
    using NameMap = std::unordered_map<std::string, T, Hash, std::equal_to<>>;

    std::string _folder = "data/icons";
    // Every name asked for: a texture, or none for a name found unusable (asked once).
    NameMap<Sprite> _sprites;
    NameMap<engine::Vec4> _colors;
};

}  // namespace render
