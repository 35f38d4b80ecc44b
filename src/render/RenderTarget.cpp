/*
 * Offscreen drawing and picture reading on raw GL objects. Create builds a framebuffer with colour
 * and depth renderbuffers, and a second, single-sampled one when multisampled. ReadPixels blits
 * the first into the second, because glReadPixels refuses a multisampled framebuffer, then lets
 * ReadFramebuffer turn GL's bottom-up rows into the top-down order SavePng writes. The context
 * that made the objects must be current for all of this, destruction included.
 */
#include "render/RenderTarget.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"
#include "render/Gl.h"

namespace render {

RenderTarget::~RenderTarget() { Release(); }

// GL ignores the name 0 when deleting, so this also works on a target never created or half built,
// and zeroing the names lets it run twice.
void RenderTarget::Release() {
    glDeleteFramebuffers(1, &_drawFramebuffer);
    glDeleteFramebuffers(1, &_resolveFramebuffer);
    glDeleteRenderbuffers(1, &_colorBuffer);
    glDeleteRenderbuffers(1, &_depthBuffer);
    glDeleteRenderbuffers(1, &_resolveBuffer);
    _drawFramebuffer = _resolveFramebuffer = _colorBuffer = _depthBuffer = _resolveBuffer = 0;
    _width = _height = 0;
}

// Frees the old objects first, so a failed call leaves an empty 0 x 0 target rather than the
// previous one.
bool RenderTarget::Create(int width, int height, int samples) {
    Release();
    if (width < 1 || height < 1) {
        engine::Log::Error("A render target needs a positive size, not {0} x {1}", width, height);
        return false;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Storage with more samples than the GL offers is an error: 4 with a limit of 2 becomes 2.
    // Both 0 and 1 end in plain storage.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    auto storage = [&](GLuint rb, GLenum format, int n) {
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (n > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, width, height);
        else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };
    glGenFramebuffers(1, &_drawFramebuffer);
    glGenRenderbuffers(1, &_colorBuffer);
    glGenRenderbuffers(1, &_depthBuffer);
    storage(_colorBuffer, GL_RGBA8, samples);
    // Same sample count as the colour buffer, or the framebuffer would be incomplete.
    storage(_depthBuffer, GL_DEPTH_COMPONENT24, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 1) {
        glGenFramebuffers(1, &_resolveFramebuffer);
        glGenRenderbuffers(1, &_resolveBuffer);
        storage(_resolveBuffer, GL_RGBA8, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveBuffer);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!ok) {
        engine::Log::Error("The GL cannot make a {0} x {1} render target", width, height);
        Release();
        return false;
    }
    // Set before Bind, which takes its viewport from them.
    _width = width;
    _height = height;
    Bind();
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    glViewport(0, 0, _width, _height);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    if (!_drawFramebuffer) return {};
    if (_resolveFramebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
        // A resolving blit needs equal rectangles; only colour is copied, so the resolve side has
        // no depth buffer.
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    }
    auto pixels = ReadFramebuffer(_width, _height);
    Bind();
    return pixels;
}

std::vector<std::uint8_t> ReadFramebuffer(int width, int height) {
    if (width < 1 || height < 1) return {};
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    // Rows of 4-byte pixels are already multiples of 4, so GL adds no padding: width 3 gives 12
    // bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // With height 3, row 0 comes from row 2, row 1 stays, row 2 comes from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    return topDown;
}

bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width < 1 || height < 1 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        engine::Log::Error("{0}: no picture to write", path);
        return false;
    }
    std::vector<std::uint8_t> opaque(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(width) * height * 4);
    // Alpha is every fourth byte from 3 (3, 7, 11); what blending left there would make the PNG
    // see-through.
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4)) {
        engine::Log::Error("{0}: cannot write the picture", path);
        return false;
    }
    return true;
}

}  // namespace render
