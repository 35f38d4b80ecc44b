/*
 * Hit-tests the screen canvases and turns a pointer's down and up into at most one button click.
 * PointerDown records what was hit under the pointer's id; PointerUp takes that record out,
 * hit-tests again and clicks if the same button is on top. A record that names a button holds one
 * count in its _pressCount, tied to the epoch of the press, and Release gives it back. Find and
 * Click skip the pointers and reach objects by path.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

UIRaycastHit UIEventSystem::Raycast(Vec2 p) {
    auto canvases = Canvas::Ordered(_scene, Canvas::RenderMode::ScreenSpace);
    std::vector<Graphic*> graphics;
    // Canvases and graphics are both listed back to front, so both are walked in reverse.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        Canvas* canvas = *c;
        canvas->UpdateLayout();
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            UIRect* r = graphic->GetRect();
            if (!graphic->RaycastTarget() || !r || !r->ContainsWorldPoint(p)) continue;
            UIRaycastHit hit{graphic, nullptr, canvas};
            // The climb passes over an inactive or disabled button and goes on upward, but ends at
            // the canvas's own object, so a button above the canvas is not reached.
            for (GameObject* o = graphic->Owner(); o; o = o->Parent()) {
                auto* b = o->GetComponent<Button>();
                if (b && b->IsActiveAndEnabled()) {
                    hit.button = b;
                    break;
                }
                if (o == canvas->Owner()) break;
            }
            // The first graphic ends the search even without a button, so a plain panel blocks
            // what lies beneath it.
            return hit;
        }
    }
    return {};
}

UIEventSystem::Press* UIEventSystem::FindPress(int id) {
    for (Press& p : _presses)
        if (p.pointerId == id) return &p;
    return nullptr;
}
const UIEventSystem::Press* UIEventSystem::FindPress(int id) const {
    return const_cast<UIEventSystem*>(this)->FindPress(id);
}

bool UIEventSystem::PointerDown(Vec2 point, int pointerId) {
    // A second down without an up: the old count is given back before its record goes, or the
    // button would stay counted as pressed.
    if (Press* old = FindPress(pointerId)) {
        Release(*old);
        std::erase_if(_presses, [&](const Press& p) { return p.pointerId == pointerId; });
    }
    UIRaycastHit hit = Raycast(point);
    // A button that cannot be clicked is left out of the record, yet the press still counts as
    // over the interface.
    Button* b = hit.button && hit.button->IsClickable() ? hit.button : nullptr;
    if (b) ++b->_pressCount;
    _presses.push_back({pointerId, static_cast<bool>(hit), WeakRef<Button>(b), b ? b->_pressEpoch : 0,
                        WeakRef<Graphic>(hit.graphic)});
    return static_cast<bool>(hit);
}

void UIEventSystem::PointerUp(Vec2 point, int pointerId) {
    Press* found = FindPress(pointerId);
    if (!found) return;
    // Work on a copy and erase the record first, so nothing here refers to _presses by the time
    // Click runs.
    Press press = *found;
    std::erase_if(_presses, [&](const Press& p) { return p.pointerId == pointerId; });
    Button* pressed = press.button.Get();  // none if it was destroyed meanwhile
    // A differing epoch voids the press: there is no click, and the count is left alone because it
    // belongs to a newer epoch.
    if (!pressed || pressed->_pressEpoch != press.epoch) return;
    Release(press);
    // Letting go elsewhere clicks nothing; dragging off the button and back before letting go
    // still clicks it.
    if (Raycast(point).button == pressed) pressed->Click();
}

void UIEventSystem::Release(const Press& p) {
    Button* b = p.button.Get();
    if (b && b->_pressEpoch == p.epoch && b->_pressCount > 0) --b->_pressCount;
}

bool UIEventSystem::IsPressOverUI(int pointerId) const {
    const Press* p = FindPress(pointerId);
    return p && p->overUI;
}

Button* UIEventSystem::PressedButton(int pointerId) const {
    const Press* p = FindPress(pointerId);
    return p ? p->button.Get() : nullptr;
}

Graphic* UIEventSystem::PressedGraphic(int pointerId) const {
    const Press* p = FindPress(pointerId);
    return p ? p->graphic.Get() : nullptr;
}

void UIEventSystem::CancelPresses() {
    for (const Press& p : _presses) Release(p);
    _presses.clear();
}

GameObject* UIEventSystem::Find(std::string_view path) const {
    std::vector<const GameObject*> bases;
    // Inserting at the front puts the front-most canvas first. A canvas that the next loop lists
    // again only yields the same object, which changes nothing.
    for (auto& c : Canvas::Ordered(_scene, Canvas::RenderMode::ScreenSpace)) bases.insert(bases.begin(), c->Owner());
    for (Canvas* c : _scene.FindAll<Canvas>(true)) bases.push_back(c->Owner());
    bases.push_back(_scene.Root());
    GameObject* fallback = nullptr;
    for (const GameObject* base : bases) {
        GameObject* o = base->Find(path);
        if (!o || o == base) continue;
        auto* b = o->GetComponent<Button>();
        if (o->ActiveInHierarchy() && b && b->IsClickable()) return o;
        // Keep the first match of whatever state, so Click can tell why it failed instead of
        // reporting that nothing was found.
        if (!fallback) fallback = o;
    }
    return fallback;
}

UIEventSystem::ClickResult UIEventSystem::Click(std::string_view path) {
    GameObject* o = Find(path);
    if (!o) return ClickResult::NotFound;
    auto* b = o->GetComponent<Button>();
    if (!b) return ClickResult::NoButton;
    // The result names the first obstacle: a button both inactive and not interactable reports
    // Inactive.
    if (!b->IsActiveAndEnabled()) return ClickResult::Inactive;
    if (!b->Interactable()) return ClickResult::NotInteractable;
    b->Click();
    return ClickResult::Clicked;
}

const char* UIEventSystem::Describe(ClickResult r) {
    switch (r) {
        case ClickResult::Clicked: return "clicked";
        case ClickResult::NotFound: return "no object at that path";
        case ClickResult::NoButton: return "the object has no button";
        case ClickResult::Inactive: return "the button is not active";
        case ClickResult::NotInteractable: return "the button is not interactable";
    }
    return "?";
}

}  // namespace engine
