#pragma once
// OpenGL ES 3.0, the API the renderer is written against: the same header and calls in the
// desktop build (Mesa, ANGLE...) and under emscripten (WebGL2).
#include <GLES3/gl3.h>

#include <string>

namespace render {

// Compiles and links a GLSL ES 3.00 program; 0 (with one error line naming the program and
// the compiler's message) when it fails.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

// The source with "#define NAME VALUE" lines put right after its #version line.
std::string WithDefines(const char* source, const std::string& defines);

// The GL error flags set since the last call, as text ("" when none): for tests and logs.
std::string TakeGlErrors();

}  // namespace render
