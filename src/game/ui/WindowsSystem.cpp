/*
 * Keeps the list of windows and heads-up elements and routes every opening and closing through one
 * stack slot. InitWindows fills _all, which the lookups by class, by name and for the back key
 * depend on. OpenWindow settles the slot, listens to the window's Closed event, opens it and
 * announces it. Closing arrives either through CloseWindow or through that Closed event, and both
 * ways free the slot and call ReopenStacked. _openedWindow is tracked apart from the stack and
 * receives the ticks.
 */
#include "game/ui/WindowsSystem.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/scene/GameObject.h"
#include "game/core/SceneData.h"
#include "game/ui/BaseGamePlayElement.h"
#include "game/ui/SettingsWindow.h"

namespace game {

void WindowsSystem::Construct(engine::Container& c) { _sceneData = c.Resolve<SceneData>(); }

void WindowsSystem::InitWindows() { InitWindows(_sceneData ? _sceneData->UI() : nullptr); }

void WindowsSystem::InitWindows(engine::GameObject* uiRoot) {
    if (!uiRoot) return;
    for (BaseWindow* w : uiRoot->GetComponentsInChildren<BaseWindow>(true)) AddWindow(w);
}

void WindowsSystem::AddWindow(BaseWindow* window) {
    // Known windows are skipped, so a second pass over the interface root adds only new ones and
    // InitWindow is called once for each.
    if (!window || std::find(_all.begin(), _all.end(), window) != _all.end()) return;
    _all.push_back(window);
    window->InitWindow();
}

void WindowsSystem::InitGamePlayElements() { InitGamePlayElements(_sceneData ? _sceneData->UI() : nullptr); }

void WindowsSystem::InitGamePlayElements(engine::GameObject* uiRoot) {
    if (!uiRoot) return;
    for (BaseGamePlayElement* e : uiRoot->GetComponentsInChildren<BaseGamePlayElement>(true)) {
        if (std::find(_gamePlayElements.begin(), _gamePlayElements.end(), e) != _gamePlayElements.end()) continue;
        e->AttachTo(this);
        _gamePlayElements.push_back(e);
    }
}

void WindowsSystem::UpdateLocalization() {
    for (BaseWindow* w : _all) w->UpdateLocalization();
}

BaseWindow* WindowsSystem::OpenWindow(BaseWindow* window, const std::vector<std::any>& arguments) {
    // Set before the checks below, so Tick follows the window last asked for even if this call
    // doesn't open it; a null request clears it.
    _openedWindow = window;
    if (!window || window->IsOpened()) return nullptr;
    if (window->AddToOpenedStack()) {
        // The window is returned but not queued: it isn't pushed, so it does not open by itself
        // when the slot becomes free.
        if (!_windowsStack.empty()) return window;  // one stacked window shows at a time
        _windowsStack.push_back(window);
    } else if (!window->ToOpenOverStack()) {
        // Loops over a copy because CloseWindow erases from _windowsStack.
        for (BaseWindow* w : std::vector<BaseWindow*>(_windowsStack)) CloseWindow(w);
    }
    // Subscribed before Open, since a window may raise Closed while opening, as
    // UpgradePoliceWindow does for an unknown page. Assigning to the map entry replaces the
    // window's earlier subscription.
    _closedHandlers[window] = window->Closed.Subscribe([this](BaseWindow* w) { OnCloseButtonPressed(w); });
    window->Open(arguments);
    WindowOpenedEvent.Raise(window);
    return window;
}

void WindowsSystem::RemoveFromStack(BaseWindow* window) {
    auto it = std::find(_windowsStack.begin(), _windowsStack.end(), window);
    if (it != _windowsStack.end()) _windowsStack.erase(it);
}

void WindowsSystem::ReopenStacked() {
    // When an over-stack window closes above an open stacked one, OpenWindow stops at its IsOpened
    // check but has already made the stacked window _openedWindow again, so the ticks return to
    // it.
    if (!_windowsStack.empty()) OpenWindow(_windowsStack.front());
}

void WindowsSystem::OnCloseButtonPressed(BaseWindow* window) {
    _closedHandlers.erase(window);  // once per opening
    RemoveFromStack(window);
    ReopenStacked();
    WindowClosedEvent.Raise(window);
}

void WindowsSystem::CloseWindow(BaseWindow* window) {
    if (!window || window->IsClosed()) return;
    if (_openedWindow == window) _openedWindow = nullptr;
    window->Close();
    WindowClosedEvent.Raise(window);
    // Must precede ReopenStacked, which would otherwise find the window just closed at the front
    // and open it again.
    RemoveFromStack(window);
    ReopenStacked();
}

void WindowsSystem::CloseAllWindows() {
    const std::size_t n = _windowsStack.size();
    // The count taken beforehand bounds the loop even if a window stays on the stack. Windows
    // opened over the stack are not closed here.
    for (std::size_t i = 0; i < n && !_windowsStack.empty(); ++i) CloseWindow(_windowsStack.front());
}

BaseGamePlayElement* WindowsSystem::GetGamePlayElement(GamePlayElement kind) const {
    for (BaseGamePlayElement* e : _gamePlayElements)
        if (e->Type() == kind) return e;
    return nullptr;
}

void WindowsSystem::MoveToOverlay(const std::vector<GamePlayElement>& kinds) {
    engine::Transform* overlay = _sceneData ? _sceneData->WindowsOverlay() : nullptr;
    if (!overlay) return;
    for (GamePlayElement kind : kinds) {
        BaseGamePlayElement* e = GetGamePlayElement(kind);
        if (!e) continue;
        // The element is also activated, and ReturnFromOverlay does not undo that.
        e->Owner()->SetParent(overlay->Owner(), true);
        e->Owner()->SetActive(true);
    }
}

void WindowsSystem::ReturnFromOverlay(const std::vector<GamePlayElement>& kinds) {
    for (GamePlayElement kind : kinds) {
        BaseGamePlayElement* e = GetGamePlayElement(kind);
        if (!e || !e->StartParent()) continue;
        // Reparenting comes first, then RestorePosition, because an anchored position is relative
        // to the parent.
        e->Owner()->SetParent(e->StartParent()->Owner(), false);
        e->RestorePosition();
    }
}

void WindowsSystem::Tick(float deltaTime) {
    if (_openedWindow) _openedWindow->Tick(deltaTime);
    // A turned phone or a resized desktop window changes the room the panels have.
    for (BaseWindow* w : _all) w->FitToScreen();
}

bool WindowsSystem::Back() {
    for (auto it = _all.rbegin(); it != _all.rend(); ++it) {
        BaseWindow* w = *it;
        // An open window without a close button is passed over and the search goes on to those
        // found earlier.
        if (w->IsOpened() && w->CloseButton()) {
            w->CloseViaButton();
            return true;
        }
    }
    // Null, and so false, when there is no settings window or it is already open.
    return OpenWindow<SettingsWindow>() != nullptr;
}

std::vector<std::string> WindowsSystem::OpenWindowNames() const {
    std::vector<std::string> names;
    // Tests for not closed, whereas Back asks for IsOpened.
    for (BaseWindow* w : _all)
        if (!w->IsClosed()) names.emplace_back(w->WindowName());
    return names;
}

BaseWindow* WindowsSystem::FindByName(const std::string& name) const {
    for (BaseWindow* w : _all)
        if (name == w->WindowName()) return w;
    return nullptr;
}

}  // namespace game
