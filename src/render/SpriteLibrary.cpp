/*
 * Turns sprite names into GL textures on demand and remembers the outcome, good or bad. Find
 * checks the name, has DecodePng read and decode the file, uploads the pixels and stores the
 * entry; Add puts a finished texture into the same map. Entries without a texture mark names that
 * failed, and for those Find returns null so that the caller can fall back to PlaceholderColor.
 */
#include "render/SpriteLibrary.h"

#include <stb_image.h>

#include "engine/data/FileReader.h"
#include "engine/log/Log.h"
#include "render/Gl.h"

namespace render {

namespace {
// Backslash and colon are refused too, so Windows separators and drive letters cannot get through.
bool SafeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ' ';
}
}  // namespace

// The GL context must still be current here, as the textures are deleted through it.
SpriteLibrary::~SpriteLibrary() {
    for (auto& [name, s] : _sprites)
        if (s.texture) glDeleteTextures(1, &s.texture);
}

bool SpriteLibrary::IsSafeName(std::string_view name) {
    if (name.empty()) return false;
    std::size_t start = 0;
    // The bound includes the end so that a trailing slash is caught: "ui/" leaves start at 3, the
    // size, and the empty last part is refused.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!SafeChar(c)) return false;
        start = end + 1;
    }
    return true;
}

engine::Vec4 SpriteLibrary::PlaceholderColor(std::string_view name) const {
    auto it = _colors.find(name);
    if (it != _colors.end()) return it->second;
    // Bright, friendly colours that white letters read on.
    static const engine::Vec4 palette[] = {
        {0.96f, 0.69f, 0.15f, 1}, {0.33f, 0.71f, 0.36f, 1}, {0.24f, 0.56f, 0.89f, 1}, {0.91f, 0.33f, 0.33f, 1},
        {0.61f, 0.40f, 0.85f, 1}, {0.15f, 0.70f, 0.72f, 1}, {0.95f, 0.48f, 0.22f, 1}, {0.86f, 0.36f, 0.62f, 1},
    };
    std::uint32_t h = 2166136261u;
    // The cast gives bytes above 127 the same value whether char is signed or not, so a name keeps
    // its colour on every platform; the product simply wraps at 32 bits.
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return palette[h % (sizeof(palette) / sizeof(palette[0]))];
}

bool SpriteLibrary::DecodePng(const std::string& path, std::vector<unsigned char>& rgba, int& width, int& height,
                              std::string& reason) {
    std::string bytes, why;
    if (!engine::FileReader::Read(path, bytes, why)) {
        // Every read failure gets this exact word, which Find compares against to stay silent.
        reason = "missing";
        return false;
    }
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels only receives the file's own
    // count.
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        reason = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        return false;
    }
    rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

const SpriteLibrary::Sprite* SpriteLibrary::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = _sprites.find(name);
    if (it == _sprites.end()) {
        Sprite s;
        std::string key(name);
        if (!IsSafeName(name)) {
            engine::Log::Warning("Sprite name \"{0}\" is not a plain file name; drawn as a placeholder", key);
        } else {
            std::string path = _folder + "/" + key + ".png";
            std::vector<unsigned char> rgba;
            std::string reason;
            if (DecodePng(path, rgba, s.width, s.height, reason)) {
                glGenTextures(1, &s.texture);
                glBindTexture(GL_TEXTURE_2D, s.texture);
                // Rows of four-byte pixels always fit this alignment; it is context state, so it
                // is set before the upload.
                glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.width, s.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
                glGenerateMipmap(GL_TEXTURE_2D);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            } else if (reason != "missing") {
                engine::Log::Warning("{0}: cannot read the icon ({1}); drawn as a placeholder", path, reason);
                s = Sprite{};
            } else {
                s = Sprite{};  // no file: the placeholder, silently (icons are optional)
            }
        }
        // Failures are stored as well, so a bad name costs one file access and one warning, and is
        // not tried again even after SetFolder.
        it = _sprites.emplace(std::move(key), s).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

void SpriteLibrary::Add(const std::string& name, const Sprite& sprite) {
    auto it = _sprites.find(name);
    // Registering the same texture again must not delete it, hence the comparison.
    if (it != _sprites.end() && it->second.texture && it->second.texture != sprite.texture)
        glDeleteTextures(1, &it->second.texture);
    _sprites[name] = sprite;
}

}  // namespace render
