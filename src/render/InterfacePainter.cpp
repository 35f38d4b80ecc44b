/*
 * Turns the graphics of a canvas, and the on-screen joystick, into coloured and textured vertices
 * in a SpriteBatch. PaintCanvas combines each graphic's own transform with the caller's matrix and
 * hands it to the painter for its type. Images and icons use a sprite when the library has one and
 * otherwise a coloured placeholder with a letter. Shapes are described by a Paint, which Vertex
 * translates into the per-mode vertex fields, while text glyphs and the joystick's ring fill their
 * vertices directly. Elements are added back to front, as with the joystick's base before its
 * knob.
 */
#include "render/InterfacePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "render/Font.h"
#include "render/SpriteLibrary.h"

namespace render {

namespace {

using engine::Image;
using engine::Mat4;
using engine::Rect;
using engine::math::Deg2Rad;

// How the local points of one element become vertices.
struct Paint {
    // Solid needs just the colour; the fields below matter to the modes they name.
    SpriteMode mode = SpriteMode::Solid;
    Vec4 color{1.0f};
    unsigned texture = 0;
    // Texture: the local rectangle that spans the texture cell from uvTopLeft to uvBottomRight.
    Rect area;
    Vec2 uvTopLeft{0.0f}, uvBottomRight{1.0f};
    // RoundRect: the rectangle whose corners are rounded, and the radius.
    float radius = 0;
};

// The meaning of uv and params depends on the mode. Positions are taken relative to p.area, not to
// the quad being drawn, so part of an element shows the matching part of its picture or rounded
// outline.
SpriteVertex Vertex(const Paint& p, Vec2 local, const Mat4& m) {
    SpriteVertex v;
    v.position = Vec3(m * Vec4(local, 0.0f, 1.0f));
    v.color = SpriteBatch::Pack(p.color);
    v.params.x = static_cast<float>(p.mode);
    if (p.mode == SpriteMode::Texture) {
        // An area without size would divide by zero, so it samples one corner of the cell instead.
        Vec2 f = p.area.size.x > 0 && p.area.size.y > 0 ? (local - p.area.min) / p.area.size : Vec2(0.0f);
        // Local y points up and texture rows go down, hence 1 - f.y: a point at the top of the
        // area (f.y = 1) gets uvTopLeft.y.
        v.uv = {p.uvTopLeft.x + f.x * (p.uvBottomRight.x - p.uvTopLeft.x),
                p.uvTopLeft.y + (1.0f - f.y) * (p.uvBottomRight.y - p.uvTopLeft.y)};
    } else if (p.mode == SpriteMode::RoundRect) {
        // Here uv is the offset from the centre in local units. For a 100 x 40 area the top right
        // corner gets (50, 20), next to half sizes of 50 and 20 in params.
        v.uv = local - p.area.Center();
        v.params = {static_cast<float>(p.mode), 0.5f * p.area.size.x, 0.5f * p.area.size.y, p.radius};
    }
    return v;
}

void Quad(SpriteBatch& batch, const Paint& p, const Rect& r, const Mat4& m) {
    // Callers rely on empty or inverted rectangles being dropped here, for instance the middle
    // pieces of a tight NineSlice.
    if (r.size.x <= 0 || r.size.y <= 0) return;
    // Corners go round from the bottom left: bottom right, top right, top left.
    Vec2 a = r.min, b = r.Max();
    SpriteVertex v[4] = {Vertex(p, a, m), Vertex(p, {b.x, a.y}, m), Vertex(p, b, m), Vertex(p, {a.x, b.y}, m)};
    batch.AddQuad(v, p.texture);
}

// Where the ray from the centre at `degrees` leaves the rectangle.
Vec2 OnBoundary(const Rect& r, float degrees) {
    Vec2 half = 0.5f * r.size;
    Vec2 d(std::cos(degrees * Deg2Rad), std::sin(degrees * Deg2Rad));
    // Distances along the ray to the vertical and the horizontal sides; the nearer one is where it
    // leaves. A ray nearly parallel to a side gets a huge distance, so the other side wins: in a
    // 100 x 40 rectangle 0 degrees leaves after 50 and 90 degrees after 20.
    float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
    return r.Center() + d * std::min(tx, ty);
}

// The part of the rectangle swept by a radial fill: a fan from the centre whose rim runs
// along the rectangle's edges, with a point at every corner passed, so it is exact.
void RadialFill(SpriteBatch& batch, const Paint& p, const Rect& r, Image::Arc arc, const Mat4& m) {
    // Angles count anticlockwise from the x axis, so a negative sweep runs clockwise. More than a
    // full turn would cover the same area twice.
    float sweep = std::clamp(arc.sweepDegrees, -360.0f, 360.0f);
    if (std::fabs(sweep) < 1e-3f) return;
    float dir = sweep > 0 ? 1.0f : -1.0f;
    std::vector<float> angles{arc.startDegrees};
    float cornerAngles[4];
    Vec2 half = 0.5f * r.size;
    // The angle of the top right corner, from which symmetry gives the others. A square has 45,
    // 135, 225 and 315; wider rectangles have a smaller first angle.
    float c = std::atan2(half.y, half.x) / Deg2Rad;
    cornerAngles[0] = c;
    cornerAngles[1] = 180 - c;
    cornerAngles[2] = 180 + c;
    cornerAngles[3] = 360 - c;
    // Corners strictly inside the swept range, in sweep order.
    std::vector<float> passed;
    for (float k : cornerAngles) {
        // Degrees travelled from the start to the corner in the sweep's direction, wrapped to
        // 0..360. Starting at 90 with a sweep of -180, the corners at 45 and 315 lie 45 and 135
        // along and are kept, while those at 135 and 225 lie 315 and 225 along and are not.
        float rel = std::fmod((k - arc.startDegrees) * dir, 360.0f);
        if (rel < 0) rel += 360.0f;
        // The small margin keeps a corner that coincides with the start or the end from being
        // added a second time.
        if (rel > 1e-4f && rel < std::fabs(sweep) - 1e-4f) passed.push_back(rel);
    }
    // The corners were tested by angle from 0, which need not be the order in which the sweep
    // meets them.
    std::sort(passed.begin(), passed.end());
    for (float rel : passed) angles.push_back(arc.startDegrees + dir * rel);
    angles.push_back(arc.startDegrees + sweep);

    std::vector<SpriteVertex> v;
    v.reserve(angles.size() + 1);
    v.push_back(Vertex(p, r.Center(), m));
    for (float a : angles) v.push_back(Vertex(p, OnBoundary(r, a), m));
    std::uint32_t first = batch.AddVertices(v.data(), v.size(), p.texture);
    // Vertex 0 is the centre, and each triangle joins it to two neighbouring rim points, so four
    // rim points make three triangles.
    for (std::uint32_t i = 1; i + 1 < v.size(); ++i) batch.AddTriangle(first, first + i, first + i + 1);
}

void Filled(SpriteBatch& batch, const Image& image, const Paint& p, const Rect& r, const Mat4& m) {
    if (image.FillAmount() >= 1.0f) {
        Quad(batch, p, r, m);
    } else if (image.Method() == Image::FillMethod::Radial360) {
        RadialFill(batch, p, r, image.RadialArc(), m);
    } else {
        // The paint still describes the whole rectangle, so a partly filled picture is cropped and
        // not squeezed.
        Quad(batch, p, image.FilledRect(r), m);
    }
}

// Nine pieces: corners keep their size, edges stretch one way, the middle both ways.
void NineSlice(SpriteBatch& batch, Paint p, const Rect& r, float border, Vec2 textureSize, const Mat4& m) {
    // On screen the border stops at half the shorter side so that opposite corners meet without
    // overlapping, but its share of the texture is unchanged. With a border of 10 and a 40 pixel
    // texture, a rectangle 12 high gets corners of 6 that still show a quarter of the texture,
    // shrunk.
    float b = std::min(border, 0.5f * std::min(r.size.x, r.size.y));
    Vec2 bt(std::min(0.5f, border / std::max(textureSize.x, 1.0f)), std::min(0.5f, border / std::max(textureSize.y, 1.0f)));
    float xs[4] = {r.min.x, r.min.x + b, r.Max().x - b, r.Max().x};
    float ys[4] = {r.min.y, r.min.y + b, r.Max().y - b, r.Max().y};
    float us[4] = {0, bt.x, 1 - bt.x, 1};
    float vs[4] = {1, 1 - bt.y, bt.y, 0};  // local y up, texture rows down
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Each piece becomes its own texture area, so Vertex stretches that cell alone. The
            // paint was passed by value, and the caller's copy keeps its area.
            p.area = Rect{{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}};
            p.uvTopLeft = {us[i], vs[j + 1]};
            p.uvBottomRight = {us[i + 1], vs[j]};
            Quad(batch, p, p.area, m);
        }
}

bool IconShaped(const Rect& r) {
    // The height must not be 0, which PaintImage has ruled out by then. 48 x 40 gives 1.2 and
    // counts as an icon; 100 x 40 gives 2.5 and does not.
    float aspect = r.size.x / r.size.y;
    return aspect > 0.75f && aspect < 1.34f;
}

}  // namespace

void InterfacePainter::PaintCanvas(SpriteBatch& batch, const engine::Canvas& canvas, const Mat4& toSpace) {
    PaintCanvas(batch, canvas, [&toSpace](const engine::Graphic&) { return toSpace; });
}

void InterfacePainter::PaintCanvas(SpriteBatch& batch, const engine::Canvas& canvas,
                                   const std::function<Mat4(const engine::Graphic&)>& toSpace) {
    std::vector<engine::Graphic*> graphics;
    canvas.CollectGraphics(graphics);
    for (engine::Graphic* g : graphics) {
        // Applied right to left: local to world first, then world to the caller's space. The
        // function is asked per graphic, so elements of one canvas can be placed differently.
        Mat4 m = toSpace(*g) * g->GetTransform().LocalToWorld();
        // A graphic of some other type falls through all three casts and paints nothing.
        if (auto* image = dynamic_cast<const Image*>(g)) PaintImage(batch, *image, m);
        else if (auto* text = dynamic_cast<const engine::Text*>(g)) PaintText(batch, *text, m);
        else if (auto* view = dynamic_cast<const engine::ModelView*>(g)) PaintModelView(batch, *view, m);
    }
}

void InterfacePainter::PaintModelView(SpriteBatch& batch, const engine::ModelView& view, const Mat4& m) {
    engine::UIRect* rect = view.GetRect();
    // The picture source may be unset, and a texture of 0 means there is no picture; both leave
    // the view undrawn.
    unsigned texture = _modelPictures ? _modelPictures(view) : 0;
    if (!rect || !texture || view.GetColor().w <= 0) return;
    Paint p;
    p.mode = SpriteMode::Texture;
    p.color = view.GetColor();
    p.texture = texture;
    p.area = rect->LocalRect();
    // A picture drawn by GL has its first row at the bottom.
    p.uvTopLeft = {0.0f, 1.0f};
    p.uvBottomRight = {1.0f, 0.0f};
    Quad(batch, p, p.area, m);
}

void InterfacePainter::RoundRect(SpriteBatch& batch, const Rect& r, float radius, const Vec4& color, const Mat4& m) {
    Paint p;
    p.mode = SpriteMode::RoundRect;
    p.color = color;
    p.area = r;
    // Half the shorter side is the largest radius that fits, and on a square it makes a circle.
    p.radius = std::clamp(radius, 0.0f, 0.5f * std::min(r.size.x, r.size.y));
    Quad(batch, p, r, m);
}

// A known sprite is drawn as a picture and an image without a name as a plain fill. A name the
// library does not know gets a lettered tile if it is roughly square and full, and otherwise a
// rounded panel.
void InterfacePainter::PaintImage(SpriteBatch& batch, const Image& image, const Mat4& m) {
    engine::UIRect* rect = image.GetRect();
    if (!rect || image.GetColor().w <= 0 || image.FillAmount() <= 0) return;
    Rect r = rect->LocalRect();
    if (r.size.x <= 0 || r.size.y <= 0) return;
    const std::string& name = image.Sprite();
    const SpriteLibrary::Sprite* sprite = name.empty() ? nullptr : _sprites.Find(name);
    Paint p;
    p.color = image.GetColor();
    if (sprite) {
        if (image.PreserveAspect()) r = Image::FitAspect(r, sprite->Aspect());
        p.mode = SpriteMode::Texture;
        p.texture = sprite->texture;
        p.area = r;
        // Slicing applies to full images. A partly filled one is drawn as a plain stretched
        // picture, border or not.
        if (image.SliceBorder() > 0 && image.FillAmount() >= 1.0f)
            NineSlice(batch, p, r, image.SliceBorder(), Vec2(sprite->width, sprite->height), m);
        else
            Filled(batch, image, p, r, m);
    } else if (name.empty()) {
        Filled(batch, image, p, r, m);
    } else if (IconShaped(r) && image.FillAmount() >= 1.0f) {
        if (image.PreserveAspect()) r = Image::FitAspect(r, 1.0f);
        Paint tile;
        tile.mode = SpriteMode::RoundRect;
        // The image's colour tints the placeholder, while the letter below takes just its alpha
        // and stays white.
        tile.color = _sprites.PlaceholderColor(name) * image.GetColor();
        tile.area = r;
        tile.radius = 0.22f * std::min(r.size.x, r.size.y);
        Quad(batch, tile, r, m);
        Letter(batch, name, r, image.GetColor().w, m);
    } else {
        p.mode = SpriteMode::RoundRect;
        p.area = r;
        // For a panel without its sprite the slice border doubles as the corner radius; with no
        // border the style's radius is used.
        float radius = image.SliceBorder() > 0 ? image.SliceBorder() : _style.cornerRadius;
        p.radius = std::min(radius, 0.5f * std::min(r.size.x, r.size.y));
        Filled(batch, image, p, r, m);
    }
}

void InterfacePainter::Letter(SpriteBatch& batch, std::string_view name, const Rect& r, float alpha, const Mat4& m) {
    std::size_t end = 0;
    // Moves `end` past the first code point, so `letter` gets all of its bytes even when there are
    // several.
    std::uint32_t cp = Font::NextCodePoint(name, end);
    std::string letter(name.substr(0, end));
    // Only a to z are raised to capitals. They are one byte long in UTF-8, so replacing the first
    // byte is enough.
    if (cp >= 'a' && cp <= 'z') {
        cp -= 'a' - 'A';
        letter[0] = static_cast<char>(cp);
    }
    const Font::Glyph& g = _font.GetGlyph(cp);
    if (!g.visible) return;
    // Glyphs places the box at pen + offset * size, so the pen is found by working back from the
    // centre. With offset (0.1, -0.2), box (0.6, 0.8) and size 50, the box's centre is (20, 10)
    // from the pen, which therefore starts 20 left of and 10 below the tile's centre.
    float size = 0.62f * std::min(r.size.x, r.size.y);
    // Centre the glyph's drawn box (its padding is even on all sides) on the tile.
    Vec2 pen = r.Center() - (g.offset + 0.5f * g.size) * size;
    Glyphs(batch, letter, pen, size, Vec4(1, 1, 1, alpha), m);
}

void InterfacePainter::PaintIcon(SpriteBatch& batch, std::string_view name, const Rect& r, float alpha, const Mat4& m) {
    if (alpha <= 0 || r.size.x <= 0 || r.size.y <= 0) return;
    if (const SpriteLibrary::Sprite* sprite = _sprites.Find(name)) {
        Paint p;
        p.mode = SpriteMode::Texture;
        p.texture = sprite->texture;
        p.color = Vec4(1, 1, 1, alpha);
        p.area = Image::FitAspect(r, sprite->Aspect());
        Quad(batch, p, p.area, m);
        return;
    }
    Rect square = Image::FitAspect(r, 1.0f);
    RoundRect(batch, square, 0.5f * square.size.x, _sprites.PlaceholderColor(name) * Vec4(1, 1, 1, alpha), m);
    Letter(batch, name, square, alpha, m);
}

// Returns the distance the pen travelled. It adds up the same advances and kerning as
// Font::Advance, so drawn text matches its measured width.
float InterfacePainter::Glyphs(SpriteBatch& batch, std::string_view utf8, Vec2 pen, float fontSize, const Vec4& color,
                               const Mat4& m) {
    float start = pen.x;
    int previous = 0;
    std::uint32_t packed = SpriteBatch::Pack(color);
    Vec4 outline = _style.textOutlineColor;
    // The outline fades together with the text.
    outline.w *= color.w;
    std::uint32_t packedOutline = SpriteBatch::Pack(outline);
    // The outline is given in em and converted to distance units. With 3 units per em the cap of
    // 0.16 gives 0.48, just short of the 0.5 at which the padding ends.
    float outlineDistance = std::clamp(_style.textOutline, 0.0f, 0.16f) * _font.DistancePerEm();
    for (std::size_t i = 0; i < utf8.size();) {
        const Font::Glyph& g = _font.GetGlyph(Font::NextCodePoint(utf8, i));
        pen.x += _font.Kerning(previous, g.index) * fontSize;
        previous = g.index;
        if (g.visible) {
            Vec2 a = pen + g.offset * fontSize;
            Vec2 b = a + g.size * fontSize;
            Vec2 corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
            // The corners start at the bottom left, so the first two take the cell's lower edge,
            // which is uvBottomRight.y.
            Vec2 uvs[4] = {{g.uvTopLeft.x, g.uvBottomRight.y},
                           {g.uvBottomRight.x, g.uvBottomRight.y},
                           {g.uvBottomRight.x, g.uvTopLeft.y},
                           {g.uvTopLeft.x, g.uvTopLeft.y}};
            SpriteVertex v[4];
            for (int k = 0; k < 4; ++k) {
                v[k].position = Vec3(m * Vec4(corners[k], 0.0f, 1.0f));
                v[k].uv = uvs[k];
                v[k].color = packed;
                v[k].color2 = packedOutline;
                v[k].params = {static_cast<float>(SpriteMode::Text), outlineDistance, 0, 0};
            }
            batch.AddQuad(v);
        }
        // Outside the test above because blanks move the pen too.
        pen.x += g.advance * fontSize;
    }
    return pen.x - start;
}

void InterfacePainter::PaintText(SpriteBatch& batch, const engine::Text& text, const Mat4& m) {
    if (text.GetColor().w <= 0 || text.Runs().empty() || !text.GetRect()) return;
    engine::TextLayout layout = text.Layout();
    float size = text.ResolvedFontSize();
    // The height from descent to ascent. With 0.8 and 0.2 em at size 20 it is 20, so in a box 30
    // high the baseline lies 5 + 4 = 9 above the bottom.
    float band = (_font.Ascent() + _font.Descent()) * size;
    for (const engine::TextPiece& piece : layout.pieces) {
        // The glyphs' band sits in the middle of the line's box.
        float baseline = piece.box.min.y + 0.5f * (piece.box.size.y - band) + _font.Descent() * size;
        if (piece.icon) {
            float side = 0.95f * std::min(piece.box.size.x, size);
            // Halfway between ascent and descent, which is 0.3 em above the baseline for 0.8 and
            // 0.2, so icons line up with the middle of the glyphs' band.
            Vec2 centre(piece.box.Center().x, baseline + 0.5f * (_font.Ascent() - _font.Descent()) * size);
            PaintIcon(batch, piece.text, Rect{centre - 0.5f * side, Vec2(side)}, piece.color.w, m);
        } else {
            Glyphs(batch, piece.text, {piece.box.min.x, baseline}, size, piece.color, m);
        }
    }
}

void InterfacePainter::PaintJoystick(SpriteBatch& batch, Vec2 centre, Vec2 knob, float radius) {
    // Positions are used as given, so centre and knob must already be in the batch's space.
    const Mat4 id(1.0f);
    Rect base{centre - radius, Vec2(2 * radius)};
    RoundRect(batch, base, radius, _style.joystickBase, id);
    // The rim: a ring drawn as its own quad around the base.
    SpriteVertex v[4];
    Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Four percent of the radius but at least 2 units, so a small stick keeps a visible rim. A
    // radius of 100 gives a ring of 4 on a quad reaching 104 from the centre.
    float ringWidth = std::max(2.0f, 0.04f * radius);
    float extent = radius + ringWidth;
    for (int k = 0; k < 4; ++k) {
        v[k].position = Vec3(centre + corners[k] * extent, 0.0f);
        // The offset from the centre in units, so its length is the distance to compare with the
        // ring's radius in params.
        v[k].uv = corners[k] * extent;
        v[k].color = SpriteBatch::Pack(_style.joystickRing);
        v[k].params = {static_cast<float>(SpriteMode::Ring), radius - 0.5f * ringWidth, ringWidth, 0};
    }
    batch.AddQuad(v);
    float knobRadius = 0.42f * radius;
    // The knob's outline moved down: with a radius of 100 the knob's is 42 and the shadow sits 6
    // lower. It is added before the knob, and its alpha follows the knob's.
    Rect shadow{knob - knobRadius + Vec2(0, -0.06f * radius), Vec2(2 * knobRadius)};
    RoundRect(batch, shadow, knobRadius, Vec4(0, 0, 0, 0.22f * _style.joystickKnob.w), id);
    RoundRect(batch, Rect{knob - knobRadius, Vec2(2 * knobRadius)}, knobRadius, _style.joystickKnob, id);
}

}  // namespace render
