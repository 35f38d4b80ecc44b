#pragma once
// A GLES 3.0 context in a hidden window for the render tests and benchmarks. Without a
// display (a plain CI shell) it cannot be made: tests then skip, they do not fail.
//
//   TEST(Render, Something) {
//       rendertest::GlTestContext gl;
//       if (!gl) GTEST_SKIP() << gl.Reason();
//       ...
//   }
#include <GLFW/glfw3.h>

#include <string>

namespace rendertest {

class GlTestContext {
public:
    GlTestContext() {
        glfwSetErrorCallback([](int, const char* text) { LastError() = text ? text : "unknown"; });
        if (!glfwInit()) {
            _reason = "no display for a GL context (" + LastError() + ")";
            return;
        }
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        _window = glfwCreateWindow(64, 64, "render test", nullptr, nullptr);
        if (!_window) {
            _reason = "no OpenGL ES 3.0 context (" + LastError() + ")";
            glfwTerminate();
            return;
        }
        glfwMakeContextCurrent(_window);
    }
    ~GlTestContext() {
        if (_window) {
            glfwDestroyWindow(_window);
            glfwTerminate();
        }
    }
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    explicit operator bool() const { return _window != nullptr; }
    const std::string& Reason() const { return _reason; }

private:
    static std::string& LastError() {
        static std::string e;
        return e;
    }
    GLFWwindow* _window = nullptr;
    std::string _reason;
};

}  // namespace rendertest
