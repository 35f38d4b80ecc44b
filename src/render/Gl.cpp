/*
 * Wraps the OpenGL ES steps for building shader programs, filling mesh buffers, setting texture
 * sampling and reading errors. A program is compiled stage by stage and then linked; a failed step
 * logs GL's message, releases what was made and yields 0. WithDefines prepares a source before it
 * is compiled. The functions act on the current GL context, and some on whatever is bound in it,
 * so the order of binds matters.
 */
#include "render/Gl.h"

#include <cstddef>
#include <vector>

#include "engine/log/Log.h"

namespace render {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero and is 0 when there is no log. Keeping at least one
    // zeroed character makes the buffer a valid string either way.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    for (char& c : s)
        if (c == '\n') c = ' ';  // one line in the log
    return s;
}

GLuint Compile(const char* name, GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is read before the object is deleted.
        engine::Log::Error("Shader {0} ({1}) does not compile: {2}", name,
                           kind == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(s, false));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so errors in both are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, the shaders are just marked for deletion; GL frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        engine::Log::Error("Shader {0} does not link: {1}", name, InfoLog(p, true));
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// GLSL wants #version ahead of the defines, hence the insertion after the first line. `defines`
// should end in a newline, or its last line runs into the source. A source without a newline is
// returned unchanged.
std::string WithDefines(const char* source, const std::string& defines) {
    std::string s(source);
    std::size_t eol = s.find('\n');
    return eol == std::string::npos ? s : s.substr(0, eol + 1) + defines + s.substr(eol + 1);
}

std::string TakeGlErrors() {
    std::string out;
    // The limit ends the loop even if GL keeps reporting an error.
    for (int i = 0; i < 16; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        if (!out.empty()) out += ", ";
        out += "0x" + [](unsigned v) {
            static const char* digits = "0123456789ABCDEF";
            std::string h;
            // Takes four hex digits from the top down, so 0x0502 reads "0x0502" with its leading
            // zero.
            for (int k = 12; k >= 0; k -= 4) h += digits[(v >> k) & 0xF];
            return h;
        }(e);
    }
    return out;
}

void SetLinearClamp() {
    // GL's default minifying filter expects mipmaps, and a texture without them would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The caller owns the three GL objects, as GpuMesh does not delete them. `stretchAttribute` must
// differ from 0 and 1, which position and normal take.
GpuMesh UploadMesh(const MeshData& data, GLuint stretchAttribute) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    // Bound before the rest because the vertex array records the attribute setup and the index
    // buffer binding that follow.
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    auto at = [](std::size_t o) { return reinterpret_cast<const void*>(o); };
    glEnableVertexAttribArray(0);
    // Each pointer call ties its attribute to the buffer bound at that moment, and the last
    // argument is a byte offset into it.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), at(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), at(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(stretchAttribute);
    glVertexAttribPointer(stretchAttribute, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), at(offsetof(MeshVertex, stretch)));
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    // Indices are 16 bits wide, so draws must use GL_UNSIGNED_SHORT.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    return m;
}

}  // namespace render
