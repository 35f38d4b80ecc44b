#pragma once
// Unlit, alpha-blended triangles in painter's order: the interface, labels over stations,
// particles, trails and the joystick all go through one of these and one shader. Each
// vertex says how its pixels are made (the mode); a new command starts only where the
// image texture changes, so a whole canvas is usually one or two draw calls.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace render {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

enum class SpriteMode : std::uint8_t {
    Solid = 0,      // the colour
    Texture = 1,    // the image texture times the colour
    Text = 2,       // a glyph of the font atlas; param y: outline distance, colour2: outline colour
    RoundRect = 3,  // uv: position from the centre; params y, z: half size, w: corner radius
    SoftDot = 4,    // uv in -1..1: a round soft-edged particle
    Ring = 5,       // uv: position from the centre; params y: radius, z: line width
};

struct SpriteVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    std::uint32_t color = 0xFFFFFFFFu;   // RGBA bytes, R first in memory
    std::uint32_t color2 = 0x00000000u;  // the outline colour of text
    Vec4 params{0.0f};                   // x: the mode
};

struct SpriteCommand {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    unsigned texture = 0;  // GL texture for SpriteMode::Texture; 0 binds plain white
};

class SpriteBatch {
public:
    static std::uint32_t Pack(const Vec4& color);

    void Clear();
    bool Empty() const { return _indices.empty(); }
    // Appends vertices and returns the index of the first; then add triangles over them.
    std::uint32_t AddVertices(const SpriteVertex* v, std::size_t count, unsigned texture = 0);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Four corners in order around the quad (two triangles 0-1-2, 0-2-3).
    void AddQuad(const SpriteVertex v[4], unsigned texture = 0);

    const std::vector<SpriteVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<SpriteCommand>& Commands() const { return _commands; }

private:
    void Use(unsigned texture);

    std::vector<SpriteVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<SpriteCommand> _commands;
};

}  // namespace render
