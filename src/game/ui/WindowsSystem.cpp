#include "game/ui/WindowsSystem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace game {

void WindowsSystem::InitWindows(engine::GameObject* uiRoot) {
    if (!uiRoot) return;
    for (BaseWindow* w : uiRoot->GetComponentsInChildren<BaseWindow>(true)) AddWindow(w);
}

void WindowsSystem::AddWindow(BaseWindow* window) {
    if (!window || std::find(_all.begin(), _all.end(), window) != _all.end()) return;
    _all.push_back(window);
    window->InitWindow();
}

void WindowsSystem::UpdateLocalization() {
    for (BaseWindow* w : _all) w->UpdateLocalization();
}

BaseWindow* WindowsSystem::OpenWindow(BaseWindow* window, const std::vector<std::any>& arguments) {
    _openedWindow = window;
    if (!window || window->IsOpened()) return nullptr;
    if (window->AddToOpenedStack()) {
        // Only one stacked window shows at a time.
        if (!_windowsStack.empty()) return window;
        _windowsStack.push_back(window);
    } else if (!window->ToOpenOverStack()) {
        for (BaseWindow* w : std::vector<BaseWindow*>(_windowsStack)) CloseWindow(w);
    }
    auto sub = std::make_shared<engine::Subscription>();
    *sub = window->Closed.Subscribe([this, sub](BaseWindow* w) {
        sub->Unsubscribe();
        OnCloseButtonPressed(w);
    });
    window->Open(arguments);
    WindowOpenedEvent.Raise(window);
    return window;
}

void WindowsSystem::OnCloseButtonPressed(BaseWindow* window) {
    auto it = std::find(_windowsStack.begin(), _windowsStack.end(), window);
    if (it != _windowsStack.end()) _windowsStack.erase(it);
    if (!_windowsStack.empty()) OpenWindow(_windowsStack.front());
    WindowClosedEvent.Raise(window);
}

void WindowsSystem::CloseWindow(BaseWindow* window) {
    if (!window || window->IsClosed()) return;
    if (_openedWindow == window) _openedWindow = nullptr;
    window->Close();
    WindowClosedEvent.Raise(window);
    auto it = std::find(_windowsStack.begin(), _windowsStack.end(), window);
    if (it != _windowsStack.end()) _windowsStack.erase(it);
    if (!_windowsStack.empty()) OpenWindow(_windowsStack.front());
}

void WindowsSystem::CloseAllWindows() {
    std::size_t n = _windowsStack.size();
    for (std::size_t i = 0; i < n && !_windowsStack.empty(); ++i) CloseWindow(_windowsStack.front());
}

std::vector<std::string> WindowsSystem::OpenWindowNames() const {
    std::vector<std::string> names;
    for (BaseWindow* w : _all)
        if (!w->IsClosed()) names.emplace_back(w->WindowName());
    return names;
}

BaseWindow* WindowsSystem::FindByName(const std::string& name) const {
    for (BaseWindow* w : _all)
        if (name == w->WindowName()) return w;
    return nullptr;
}

void WindowsSystem::Tick(float deltaTime) {
    if (_openedWindow) _openedWindow->Tick(deltaTime);
}

}  // namespace game
