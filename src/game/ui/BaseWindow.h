#pragma once
// Base of every full-screen and pop-up window: a scene object under the interface root that
// the window system finds once and opens and closes by class.
//
// Its child named "Window" is the part that animates. Without animations of its own a window
// gets a ScaleGuiAnim copied from the first one under the scene references, unless
// _ignoreAnimations. A CloseWindowButton below it closes it (and tells the tutorial); a
// WindowBack below it forwards its taps to that button.
//
// State: Closed -> (PlayingAnim) -> Opened -> (PlayingAnim) -> Closed. Opened and Closed are
// raised when the animations end (at once without any).
#include <any>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class UIRect;
}

namespace game {

class AppEventProvider;
class BaseUIAnimation;
class CloseWindowButton;
class SceneData;
class WindowBack;

class BaseWindow : public engine::Component {
public:
    enum class WindowState : int { Opened = 0, Closed = 1, PlayingAnim = 2 };
    static constexpr const char* INNER_WINDOW = "Window";

    engine::Event<BaseWindow*> Opened;
    engine::Event<BaseWindow*> Closed;

    void Construct(engine::Container& container) override;

    // The window system's one-time set-up at discovery (kept apart from Component::Init,
    // which runs when the template is built): state Closed, buttons and animations found,
    // the object deactivated.
    virtual void InitWindow();
    virtual void Open(const std::vector<std::any>& arguments);
    virtual void Close();
    virtual void OpenSecondPhaseFade() {}
    virtual void UpdateLocalization() {}
    void Tick(float deltaTime) override {}
    virtual void FadeIn() {}

    // An open panel that no longer fits the screen (or fits again at full size) takes its
    // rest scale; one that is animating is left to its animation.
    void FitToScreen();
    // Tells the tutorial (CloseWindow), then closes.
    void CloseViaButton();
    void SetState(WindowState state) { _state = state; }

    WindowState State() const { return _state; }
    bool IsOpened() const { return _state == WindowState::Opened; }
    bool IsClosed() const { return _state == WindowState::Closed; }
    bool AddToOpenedStack() const { return _addToOpenedStack; }
    bool ToOpenOverStack() const { return _toOpenedOverStack; }
    // The class name the window is opened by ("GameWindow").
    virtual const char* WindowName() const = 0;

    engine::UIRect* WindowRect() const { return _windowRect; }
    CloseWindowButton* CloseButton() const { return _closeButton; }
    WindowBack* Back() const { return _windowBack; }
    const std::vector<BaseUIAnimation*>& Animations() const { return _windowAnimations; }

    void DescribeFields(engine::FieldVisitor& f) override;

protected:
    SceneData* _sceneData = nullptr;
    AppEventProvider* _provider = nullptr;
    bool _addToOpenedStack = true;
    bool _toOpenedOverStack = false;
    bool _ignoreAnimations = false;
    WindowState _state = WindowState::Closed;
    engine::UIRect* _windowRect = nullptr;
    CloseWindowButton* _closeButton = nullptr;
    WindowBack* _windowBack = nullptr;
    std::vector<BaseUIAnimation*> _windowAnimations;

private:
    void FinishOpen();
    void FinishClose();
};

}  // namespace game
