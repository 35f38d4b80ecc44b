#pragma once
// Base of every full-screen and pop-up window: a scene object under the interface root that
// the window system finds once and opens and closes by class.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class BaseWindow : public engine::Component {
public:
    enum class WindowState : int { Opened = 0, Closed = 1, PlayingAnim = 2 };

    engine::Event<BaseWindow*> Opened;
    engine::Event<BaseWindow*> Closed;

    virtual void InitWindow();
    virtual void Open(const std::vector<std::any>& arguments);
    virtual void Close();
    virtual void UpdateLocalization() {}
    void Tick(float deltaTime) override {}

    void SetState(WindowState state) { _state = state; }
    WindowState State() const { return _state; }
    bool IsOpened() const { return _state == WindowState::Opened; }
    bool IsClosed() const { return _state == WindowState::Closed; }
    bool AddToOpenedStack() const { return _addToOpenedStack; }
    bool ToOpenOverStack() const { return _toOpenedOverStack; }
    // The class name the window is opened by ("GameWindow").
    virtual const char* WindowName() const = 0;

    void DescribeFields(engine::FieldVisitor& f) override;

protected:
    bool _addToOpenedStack = true;
    bool _toOpenedOverStack = false;
    bool _ignoreAnimations = false;
    WindowState _state = WindowState::Closed;
};

}  // namespace game
