#include "app/DesktopApp.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"

#ifndef STACKADE_DATA_DIR
#define STACKADE_DATA_DIR "data"
#endif

namespace app {

int RunDesktop(const Options& options) {
    if (options.seed) engine::Random::Seed(*options.seed);
    game::Game g({options.dataDir.empty() ? STACKADE_DATA_DIR : options.dataDir, options.prefsPath, options.settings});
    if (!g.Start()) return 1;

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
    float dt = engine::Time::FixedStep;
    while (!glfwWindowShouldClose(window)) {
        glfwPollEvents();
        g.Frame(dt);
        int w, h;
        glfwGetFramebufferSize(window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.55f, 0.75f, 0.55f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(window);
        dt = limiter.EndFrame();
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}

}  // namespace app
