#pragma once
// Routes pointer presses to the interface of one scene. Whoever runs the frame feeds it the
// pointer (screen pixels, origin bottom-left, Y up); the joystick asks it whether a press
// belongs to the interface.
//
// Hit-testing walks the screen-space canvases front to back (higher sorting order first,
// then later in the hierarchy), and inside a canvas the graphics front to back (children
// over their parent, later siblings over earlier ones). The first active raycast-target
// graphic under the point is the hit; the nearest Button on its object or above it
// receives the press. Inactive objects and disabled components are never hit.
#include <string_view>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Graphic;
class Scene;

struct UIRaycastHit {
    Graphic* graphic = nullptr;
    Button* button = nullptr;  // may be non-interactable: it still blocks what is below
    Canvas* canvas = nullptr;
    explicit operator bool() const { return graphic != nullptr; }
};

class UIEventSystem {
public:
    enum class ClickResult { Clicked = 0, NotFound = 1, NoButton = 2, Inactive = 3, NotInteractable = 4 };

    explicit UIEventSystem(Scene& scene) : _scene(scene) {}

    UIRaycastHit Raycast(Vec2 screenPoint);
    bool IsOverUI(Vec2 screenPoint) { return static_cast<bool>(Raycast(screenPoint)); }

    // A pointer went down; answers whether the interface took it (the joystick ignores such
    // a press). A second down of the same pointer replaces the first.
    bool PointerDown(Vec2 screenPoint, int pointerId = 0);
    // The pointer came up: the pressed button is clicked if the pointer is over it again
    // and it is still clickable.
    void PointerUp(Vec2 screenPoint, int pointerId = 0);
    // Whether the pointer is held and went down over the interface.
    bool IsPressOverUI(int pointerId = 0) const;
    Button* PressedButton(int pointerId = 0) const;
    // The graphic a held press went down on (a drag surface asks whether it is its own);
    // none when the pointer is not held or went down beside the interface.
    Graphic* PressedGraphic(int pointerId = 0) const;
    // Forgets every press without clicking (focus lost, scene change).
    void CancelPresses();

    // An object by slash-separated path, looked up below each canvas (front-most first,
    // inactive canvases last), then from the scene's top ("UI/GameWindow/PlayButton").
    // Among several matches an active one with a clickable button wins.
    GameObject* Find(std::string_view path) const;
    // Clicks the button at `path` as a script would; the result says why it did not.
    ClickResult Click(std::string_view path);
    static const char* Describe(ClickResult r);

private:
    struct Press {
        int pointerId;
        bool overUI;
        WeakRef<Button> button;
        unsigned epoch;
        WeakRef<Graphic> graphic;
    };
    static void Release(const Press& p);
    Press* FindPress(int pointerId);
    const Press* FindPress(int pointerId) const;

    Scene& _scene;
    std::vector<Press> _presses;
};

}  // namespace engine
