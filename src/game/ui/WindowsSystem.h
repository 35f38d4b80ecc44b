#pragma once
// Finds every window under the interface root once, opens and closes them by class and
// keeps at most one stacked window.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/ITickableSystem.h"
#include "game/ui/BaseWindow.h"

namespace engine {
class GameObject;
}

namespace game {

class WindowsSystem : public ITickableSystem {
public:
    engine::Event<BaseWindow*> WindowOpenedEvent;
    engine::Event<BaseWindow*> WindowClosedEvent;

    // Every window under `uiRoot`, inactive ones included, in hierarchy order.
    void InitWindows(engine::GameObject* uiRoot);
    void InitGamePlayElements() {}
    void UpdateLocalization();
    void AddWindow(BaseWindow* window);

    template <typename T>
    T* OpenWindow(const std::vector<std::any>& arguments = {}) {
        return dynamic_cast<T*>(OpenWindow(Find<T>(), arguments));
    }
    BaseWindow* OpenWindow(BaseWindow* window, const std::vector<std::any>& arguments = {});
    void CloseWindow(BaseWindow* window);
    template <typename T>
    void CloseWindow() { CloseWindow(Find<T>()); }
    void CloseAllWindows();
    template <typename T>
    T* GetWindow() const { return dynamic_cast<T*>(Find<T>()); }
    bool IsWindowOpened() const { return !_windowsStack.empty(); }
    // Class names of the windows now open, in discovery order.
    std::vector<std::string> OpenWindowNames() const;
    BaseWindow* FindByName(const std::string& name) const;

    void Tick(float deltaTime) override;

private:
    template <typename T>
    BaseWindow* Find() const {
        for (BaseWindow* w : _all)
            if (typeid(*w) == typeid(T)) return w;
        return nullptr;
    }
    void OnCloseButtonPressed(BaseWindow* window);

    std::vector<BaseWindow*> _all;
    std::vector<BaseWindow*> _windowsStack;  // at most one
    BaseWindow* _openedWindow = nullptr;
};

}  // namespace game
