#pragma once
// Finds every window under the interface root once, opens and closes them by class, keeps
// at most one stacked window, and tells listeners (the tutorial) when a window opens or
// closes. Also finds the heads-up elements by kind.
//
//   windows.OpenWindow<VictoryWindow>({10});
//   windows.CloseWindow<SettingsWindow>();
//   if (windows.IsWindowOpened()) ...   // a stacked window shows: the player stands still
//
// Stack rules: a window with AddToOpenedStack takes the single slot, and while the slot is
// taken another such window is answered without being opened. A window without it closes
// the stacked window first, unless it is ToOpenOverStack. Closing a window through
// CloseWindow raises WindowClosedEvent, and the window's own Closed event raises it again.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/base/ITickableSystem.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/GamePlayElement.h"

namespace engine {
class Container;
class GameObject;
}  // namespace engine

namespace game {

class BaseGamePlayElement;
class SceneData;

class WindowsSystem : public ITickableSystem {
public:
    engine::Event<BaseWindow*> WindowOpenedEvent;
    engine::Event<BaseWindow*> WindowClosedEvent;

    void Construct(engine::Container& container);

    // Every window under the interface root, inactive ones included, in hierarchy order.
    void InitWindows();
    void InitWindows(engine::GameObject* uiRoot);
    // Every heads-up element under the interface root.
    void InitGamePlayElements();
    void InitGamePlayElements(engine::GameObject* uiRoot);
    void UpdateLocalization();
    void AddWindow(BaseWindow* window);

    // The first window of exactly class T; none when there is none or it is open already.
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
    // The back key (Escape, a phone's back button, the heads-up BACK): closes the open window
    // that has a close button, the one found last first; with none, opens the settings.
    // False when it did nothing.
    bool Back();

    BaseGamePlayElement* GetGamePlayElement(GamePlayElement kind) const;
    // Lifts the elements of these kinds above the windows (world position kept) and shows them.
    void MoveToOverlay(const std::vector<GamePlayElement>& kinds);
    // Puts them back under their parent at their starting anchored position.
    void ReturnFromOverlay(const std::vector<GamePlayElement>& kinds);

    // Ticks the window last passed to an opening.
    void Tick(float deltaTime) override;

    // Class names of the windows now open, in discovery order.
    std::vector<std::string> OpenWindowNames() const;
    BaseWindow* FindByName(const std::string& name) const;
    const std::vector<BaseWindow*>& Windows() const { return _all; }
    const std::vector<BaseWindow*>& Stack() const { return _windowsStack; }
    BaseWindow* OpenedWindow() const { return _openedWindow; }

private:
    template <typename T>
    BaseWindow* Find() const {
        for (BaseWindow* w : _all)
            if (typeid(*w) == typeid(T)) return w;
        return nullptr;
    }
    void OnCloseButtonPressed(BaseWindow* window);
    void RemoveFromStack(BaseWindow* window);
    void ReopenStacked();

    SceneData* _sceneData = nullptr;
    std::vector<BaseWindow*> _all;
    std::vector<BaseWindow*> _windowsStack;  // at most one
    std::vector<BaseGamePlayElement*> _gamePlayElements;
    BaseWindow* _openedWindow = nullptr;
    std::map<BaseWindow*, engine::ScopedSubscription> _closedHandlers;
};

}  // namespace game
