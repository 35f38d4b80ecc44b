#pragma once
// Turns the interface model into sprite-batch triangles: images (plain, textured, nine-sliced,
// filled horizontally, vertically or radially), labels (signed-distance glyphs with an
// outline, inline icons), placeholders for sprites that have no file, and the joystick.
// Every element is placed through a matrix from its rectangle's local space (pivot at the
// origin) to the space the batch is drawn in: screen pixels, or scene metres for labels
// over stations.
//
// Sprites without a file: an image of a roughly square rectangle, shown whole, is an icon
// and gets a rounded tile in the sprite's placeholder colour with the name's first letter;
// any other image (panels, buttons, bars) becomes a rounded rectangle in its own colour.
// An image with no sprite name is a plain rectangle of its colour.
#include <functional>
#include <string_view>

#include "engine/math/Math.h"
#include "render/SpriteBatch.h"

namespace engine {
class Canvas;
class ModelView;
class FloatingJoystick;
class Graphic;
class Image;
class Text;
struct Rect;
}  // namespace engine

namespace render {

class Font;
class SpriteLibrary;

struct InterfaceStyle {
    // Labels get a dark rim so that white text reads on the bright ground and on panels.
    float textOutline = 0.09f;  // in em; at most about 0.16
    engine::Vec4 textOutlineColor{0.08f, 0.07f, 0.12f, 0.55f};
    // Corner radius of placeholder panels and buttons, in their own units (half the
    // shorter side at most).
    float cornerRadius = 22.0f;
    // The joystick's base and knob.
    engine::Vec4 joystickBase{0.1f, 0.1f, 0.15f, 0.28f};
    engine::Vec4 joystickRing{1.0f, 1.0f, 1.0f, 0.7f};
    engine::Vec4 joystickKnob{1.0f, 1.0f, 1.0f, 0.9f};
};

class InterfacePainter {
public:
    InterfacePainter(Font& font, SpriteLibrary& sprites, const InterfaceStyle& style)
        : _font(font), _sprites(sprites), _style(style) {}

    // Every graphic of one canvas (nested canvases excluded) through `toSpace` applied after
    // the graphics' own world matrices.
    void PaintCanvas(SpriteBatch& batch, const engine::Canvas& canvas, const engine::Mat4& toSpace);
    // The same with a matrix per graphic (world canvases turn each indicator about its own place).
    void PaintCanvas(SpriteBatch& batch, const engine::Canvas& canvas,
                     const std::function<engine::Mat4(const engine::Graphic&)>& toSpace);
    void PaintImage(SpriteBatch& batch, const engine::Image& image, const engine::Mat4& m);
    void PaintText(SpriteBatch& batch, const engine::Text& text, const engine::Mat4& m);
    // An icon in a local rectangle (its aspect kept): the sprite, or a round placeholder.
    void PaintIcon(SpriteBatch& batch, std::string_view sprite, const engine::Rect& r, float alpha,
                   const engine::Mat4& m);
    // A 3D preview: its picture (a GL texture from the lookup, see SetModelPictures) over its
    // rectangle, tinted by its colour; nothing while it has no picture.
    void PaintModelView(SpriteBatch& batch, const engine::ModelView& view, const engine::Mat4& m);
    void SetModelPictures(std::function<unsigned(const engine::ModelView&)> lookup) { _modelPictures = std::move(lookup); }
    // The floating joystick, in screen pixels with y up.
    void PaintJoystick(SpriteBatch& batch, engine::Vec2 centre, engine::Vec2 knob, float radius);

    // Shapes in a local rectangle, for the pieces above and the renderer's own overlays.
    void RoundRect(SpriteBatch& batch, const engine::Rect& r, float radius, const engine::Vec4& color,
                   const engine::Mat4& m);
    // A glyph string starting at a pen position on the baseline; answers the advance.
    float Glyphs(SpriteBatch& batch, std::string_view utf8, engine::Vec2 pen, float fontSize,
                 const engine::Vec4& color, const engine::Mat4& m);

private:
    void Letter(SpriteBatch& batch, std::string_view name, const engine::Rect& r, float alpha,
                const engine::Mat4& m);

    Font& _font;
    SpriteLibrary& _sprites;
    const InterfaceStyle& _style;
    std::function<unsigned(const engine::ModelView&)> _modelPictures;
};

}  // namespace render
