#pragma once
// OpenGL ES 3.0, the API the renderer is written against: the same header and calls in the
// desktop build (Mesa, ANGLE...) and under emscripten (WebGL2).
#include <GLES3/gl3.h>

#include <string>

#include "render/MeshBuilder.h"

namespace render {

// Compiles and links a GLSL ES 3.00 program; 0 (with one error line naming the program and
// the compiler's message) when it fails.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

// The source with "#define NAME VALUE" lines put right after its #version line.
std::string WithDefines(const char* source, const std::string& defines);

// Sets the bound 2D texture to bilinear filtering with its edges clamped: what a picture drawn
// into a texture, the shadow map and the font's atlas all want.
void SetLinearClamp();

// A mesh in GPU buffers.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// Puts a mesh into new buffers under a new vertex array: position at attribute 0, normal at 1,
// stretch at `stretchAttribute`. The vertex array stays bound, so that a caller can add its own
// attributes to it.
GpuMesh UploadMesh(const MeshData& data, GLuint stretchAttribute);

// The GL error flags set since the last call, as text ("" when none): for tests and logs.
std::string TakeGlErrors();

}  // namespace render
