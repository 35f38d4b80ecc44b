#pragma once
// An offscreen picture to draw into: tests, screenshots and thumbnails. Multisampled when
// asked (resolved on read), so edges look as they do in the window.
//
//   RenderTarget target;
//   if (target.Create(540, 960)) { target.Bind(); renderer.Draw(...); auto rgba = target.ReadPixels(); }
#include <cstdint>
#include <string>
#include <vector>

namespace render {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Needs a current GL context; false with an error line when the GL cannot make it.
    bool Create(int width, int height, int samples = 4);
    // Makes it the target of drawing (with a viewport over all of it).
    void Bind() const;
    // RGBA bytes, top row first, after resolving the samples. Leaves this target bound.
    std::vector<std::uint8_t> ReadPixels() const;

    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Release();

    int _width = 0, _height = 0;
    unsigned _drawFramebuffer = 0, _colorBuffer = 0, _depthBuffer = 0;
    unsigned _resolveFramebuffer = 0, _resolveBuffer = 0;  // only when multisampled
};

// The bound framebuffer's pixels in a rectangle (GL: origin at the bottom-left), as RGBA
// rows with the top row first.
std::vector<std::uint8_t> ReadFramebuffer(int width, int height);
// Writes RGBA rows (top row first) as a PNG with every pixel opaque; false with an error
// line naming the file when it cannot be written.
bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace render
