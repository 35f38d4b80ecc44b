// The stackade executable: a desktop window, or with --headless the fixed clock and no window.
#include <GLFW/glfw3.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace {

int RunHeadless(double seconds) {
    const auto frames = static_cast<long long>(seconds / engine::Time::FixedStep + 0.5);
    for (long long i = 0; i < frames; ++i) engine::Time::BeginFrame(engine::Time::FixedStep);
    std::printf("ran %lld frames (%.2f s)\n", frames, engine::Time::Now());
    return 0;
}

int RunWindow() {
    if (!glfwInit()) {
        engine::Log::Error("Cannot open a window: GLFW failed to start (is a display available?)");
        return 1;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    GLFWwindow* window = glfwCreateWindow(540, 960, "Stackade", nullptr, nullptr);
    if (!window) {
        engine::Log::Error("Cannot open a window: no OpenGL ES 3.0 context");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    engine::FrameLimiter limiter;
    while (!glfwWindowShouldClose(window)) {
        glfwPollEvents();
        engine::Time::BeginFrame(limiter.EndFrame());
        int w, h;
        glfwGetFramebufferSize(window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.55f, 0.75f, 0.55f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(window);
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    double seconds = 5.0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            headless = true;
        } else if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "unknown option: %s\n", a.c_str());
            return 2;
        }
    }
    return headless ? RunHeadless(seconds) : RunWindow();
}
