/*
 * Hands out pooled interface objects and takes them back. Each spawn draws from the pool
 * registered under a type name through Take and records the object in the list of its kind. Each
 * return ends in Give, which accepts only an object still on that list, so returning it twice does
 * nothing. Progress bars, health bars, messages and currency icons are also returned by their own
 * event, through a subscription kept in _returns. Spawns give null when no pool is found, so
 * callers must check the result.
 */
#include "game/ui/UIFactory.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/SceneData.h"
#include "game/ui/BadgeNotification.h"
#include "game/ui/BaseGamePlayElement.h"
#include "game/ui/Bubble.h"
#include "game/ui/BubbleView.h"
#include "game/ui/CapacityUI.h"
#include "game/ui/HealthBarView.h"
#include "game/ui/MessageUI.h"
#include "game/ui/ProgressBarView.h"
#include "game/ui/ResourceBubbleUI.h"
#include "game/ui/TruckBubble.h"
#include "game/ui/WindowsSystem.h"

namespace game {

// These pointers are borrowed, and the other methods test them for null before use, so a call made
// before this one spawns nothing instead of crashing.
void UIFactory::Construct(engine::Container& c) {
    _pools = c.Resolve<engine::ScenePools>();
    _sceneData = c.Resolve<SceneData>();
    _windows = c.Resolve<WindowsSystem>();
    _input = c.Resolve<engine::Input>();
}

// The list is a snapshot of raw pointers: a badge added to the interface later is not redrawn
// until this runs again. Without an interface root the list stays empty.
void UIFactory::FindBadges() {
    _badges.clear();
    if (engine::Transform* root = InterfaceRoot())
        _badges = root->Owner()->GetComponentsInChildren<BadgeNotification>(true);
    UpdateBadges(GamePlayElement::None);
}

void UIFactory::UpdateBadges(GamePlayElement kind) {
    for (BadgeNotification* b : _badges) {
        if (kind != GamePlayElement::None && b->Type() != kind) continue;
        b->Redraw();
        if (kind != GamePlayElement::None) return;
    }
}

// Both roots are read from the scene data on each call and never cached, so a spawn goes under the
// canvas that is current at that moment.
engine::Transform* UIFactory::WorldCanvas() const { return _sceneData ? _sceneData->WorldSpaceCanvas() : nullptr; }

engine::Transform* UIFactory::InterfaceRoot() const {
    engine::GameObject* ui = _sceneData ? _sceneData->UI() : nullptr;
    return ui ? &ui->GetTransform() : nullptr;
}

// Gives null when the type has no pool or when the pooled component is not a T. A null parent
// leaves the object where the pool put it; the types spawned that way receive the canvas through
// Attach instead.
template <typename T>
T* UIFactory::Take(const char* type, engine::Transform* parent) {
    Pool* pool = _pools ? _pools->Find(type) : nullptr;
    if (!pool) {
        engine::Log::Warning("UIFactory: no {0} template, nothing spawned", type);
        return nullptr;
    }
    auto* item = dynamic_cast<T*>(pool->Spawn());
    if (item && parent) item->Owner()->SetParent(parent->Owner(), false);
    return item;
}

template <typename T>
void UIFactory::Give(const char* type, std::vector<T*>& list, T* item) {
    if (!item) return;
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;  // not one of ours, or back already
    list.erase(it);
    // The subscription goes before the despawn, so an event raised on the way back to the pool no
    // longer reaches this factory, and the next spawn of the same object starts with a new one.
    // Kinds that never subscribed have no entry here, and the erase does nothing.
    _returns.erase(item);
    // When the scene is torn down (quit, reload) the stations hand their bars back from
    // their OnDestroy while the bars are being destroyed with the canvas they hang on:
    // such an object cannot go back to its pool, and nothing is lost by letting it go.
    if (item->Owner()->IsDestroyed()) return;
    // The name must be the one Take was called with, or the object would end up in another pool or
    // in none.
    if (Pool* pool = _pools ? _pools->Find(type) : nullptr) pool->Despawn(item);
}

Bubble* UIFactory::SpawnBubble() {
    auto* b = Take<Bubble>("Bubble", WorldCanvas());
    if (b) _bubbles.push_back(b);
    return b;
}
void UIFactory::RemoveBubble(Bubble* b) { Give("Bubble", _bubbles, b); }

ProgressBarView* UIFactory::SpawnProgressBar(const engine::Vec3& position, GameProgress* progress, bool updatable) {
    auto* bar = Take<ProgressBarView>("ProgressBarView", nullptr);
    if (!bar) return nullptr;
    bar->Attach(WorldCanvas(), position, progress, updatable);
    _progressBars.push_back(bar);
    // A bar whose event fires takes the same route as one removed by hand. The map key is the
    // bar's own address, which Give uses again to find the entry.
    _returns[bar] = bar->DespawnedEvent.Subscribe([this](ProgressBarView* b) { RemoveProgressBar(b); });
    return bar;
}
void UIFactory::RemoveProgressBar(ProgressBarView* bar) {
    // Only a bar still on the list has its progress removed: one already returned may be serving
    // another owner by now.
    if (bar && std::find(_progressBars.begin(), _progressBars.end(), bar) != _progressBars.end())
        bar->RemoveProgress();
    Give("ProgressBarView", _progressBars, bar);
}

HealthBarView* UIFactory::SpawnHealthBar(const engine::Vec3& position) {
    auto* bar = Take<HealthBarView>("HealthBarView", nullptr);
    if (!bar) return nullptr;
    bar->Attach(WorldCanvas(), position);
    _healthBars.push_back(bar);
    _returns[bar] = bar->DespawnedEvent.Subscribe([this](HealthBarView* b) { RemoveHealthBar(b); });
    return bar;
}
void UIFactory::RemoveHealthBar(HealthBarView* bar) { Give("HealthBarView", _healthBars, bar); }

CapacityUI* UIFactory::SpawnCapacityUI() {
    auto* c = Take<CapacityUI>("CapacityUI", WorldCanvas());
    if (c) _capacities.push_back(c);
    return c;
}
void UIFactory::RemoveCapacity(CapacityUI* c) { Give("CapacityUI", _capacities, c); }

TruckBubble* UIFactory::SpawnTruckBubble() {
    auto* t = Take<TruckBubble>("TruckBubble", WorldCanvas());
    if (t) _truckBubbles.push_back(t);
    return t;
}
void UIFactory::RemoveTruckBubble(TruckBubble* t) { Give("TruckBubble", _truckBubbles, t); }

BubbleView* UIFactory::SpawnBubbleView(const engine::Vec3& position) {
    auto* b = Take<BubbleView>("BubbleView", nullptr);
    if (!b) return nullptr;
    b->Attach(WorldCanvas(), position);
    _bubbleViews.push_back(b);
    return b;
}
void UIFactory::RemoveOrderUI(BubbleView* b) { Give("BubbleView", _bubbleViews, b); }

MessageUI* UIFactory::SpawnMessage(const std::string& text) {
    // The oldest goes highest: with n live messages it rises to Step * (n + 1), each newer
    // one a step lower, and the new one takes the first step.
    const float n = static_cast<float>(_messages.size());
    // This relies on the list running from oldest to newest, which push_back and erase both keep.
    // With two live messages the older goes to Step * 3 and the newer to Step * 2. They rise
    // before the new one is taken, so they move even when no message can be spawned.
    for (std::size_t i = 0; i < _messages.size(); ++i)
        _messages[i]->MoveTo(MessageUI::Step * (n + 1.0f - static_cast<float>(i)));
    auto* m = Take<MessageUI>("MessageUI", InterfaceRoot());
    if (!m) return nullptr;
    m->Show(text);
    _messages.push_back(m);
    _returns[m] = m->OnFinished.Subscribe([this](MessageUI* done) { Give("MessageUI", _messages, done); });
    return m;
}

void UIFactory::SpawnResourceBubble(GameParamType kind, float count, engine::Vec3 screenPosition) {
    if (kind != GameParamType::Soft && kind != GameParamType::Hard) return;
    if (count == 0 || !_sceneData) return;
    const auto& setups = _sceneData->ResourceBubbleSetups();
    auto setup = std::find_if(setups.begin(), setups.end(), [kind](const ResourceBubbleSetup& s) { return s.Type == kind; });
    if (setup == setups.end()) return;
    // All zeros stands for "no position given", so the exact bottom-left corner cannot be asked
    // for as a start while there is an input to read.
    if (screenPosition == engine::Vec3(0.0f) && _input) {
        // Already bottom-left like the interface: the front ends flip the window's y.
        const engine::Vec2 p = _input->GetPointer().Position();
        screenPosition = {p.x, p.y, 0.0f};
    }
    engine::Vec3 target(0.0f);
    // The cast needs Soft and Hard to have the same numeric values in GameParamType and
    // GamePlayElement; renumbering either enum would send the icons to the wrong counter.
    if (_windows)
        if (BaseGamePlayElement* e = _windows->GetGamePlayElement(static_cast<GamePlayElement>(kind)))
            target = e->GetTransform().Position();
    // A target still at zero means that no counter was found, and then no icon is spawned.
    if (target == engine::Vec3(0.0f)) return;
    // A setup without a positive conversion shows one icon per unit rather than dividing by it.
    const float conversion = setup->Conversion > 0 ? setup->Conversion : 1.0f;
    // With a conversion of 10 and a Max of 5, a count of 25 gives 2 icons, 3 gives 1 and 100 gives
    // 5. The inner max keeps the upper bound from falling below 1, since std::clamp is undefined
    // when its bounds cross.
    const int icons = std::clamp(static_cast<int>(count / conversion), 1, std::max(setup->Max, 1));
    for (int i = 0; i < icons; ++i) {
        auto* b = Take<ResourceBubbleUI>("ResourceBubbleUI", InterfaceRoot());
        if (!b) return;
        b->Play(setup->Icon, {screenPosition.x, screenPosition.y}, {target.x, target.y}, 0.01f * static_cast<float>(i));
        _resourceBubbles.push_back(b);
        _returns[b] = b->OnFinished.Subscribe(
            [this](ResourceBubbleUI* done) { Give("ResourceBubbleUI", _resourceBubbles, done); });
    }
}

}  // namespace game
