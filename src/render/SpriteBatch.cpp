/*
 * Gathers vertices and indices into commands, each a run of indices sharing one texture;
 * AddVertices picks the command and AddTriangle lengthens the last one, so triangles must follow
 * their vertices before the texture changes.
 */
#include "render/SpriteBatch.h"

#include <algorithm>

namespace render {

// Rounds to nearest after clamping, so 0.5 becomes 128; x lands in the lowest byte, which
// little-endian memory puts first.
std::uint32_t SpriteBatch::Pack(const Vec4& c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.x) | (byte(c.y) << 8) | (byte(c.z) << 16) | (byte(c.w) << 24);
}

void SpriteBatch::Clear() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
}

void SpriteBatch::Use(unsigned texture) {
    if (_commands.empty() || _commands.back().texture != texture) {
        // A command that has drawn nothing yet can simply change its texture.
        if (!_commands.empty() && _commands.back().indexCount == 0) {
            _commands.back().texture = texture;
            return;
        }
        // Starts at the current end of the indices, so runs follow each other without gap or
        // overlap.
        _commands.push_back({static_cast<std::uint32_t>(_indices.size()), 0, texture});
    }
}

std::uint32_t SpriteBatch::AddVertices(const SpriteVertex* v, std::size_t count, unsigned texture) {
    Use(texture);
    auto first = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), v, v + count);
    return first;
}

void SpriteBatch::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    _indices.insert(_indices.end(), {a, b, c});
    _commands.back().indexCount += 3;
}

void SpriteBatch::AddQuad(const SpriteVertex v[4], unsigned texture) {
    std::uint32_t i = AddVertices(v, 4, texture);
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i, i + 2, i + 3);
}

}  // namespace render
