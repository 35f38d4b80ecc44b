/*
 * Aims pointers at tracked targets that have left the view. Tick serves the enemy first and the
 * assistants after it, and Place either hides a pointer or sets it near the edge and turns it.
 * Targets are weak references, so a destroyed one reads as null and its pointer is switched off.
 * The three assistant vectors run in parallel, index i meaning the same assistant in each, so they
 * must grow and shrink together. Until Init supplies a camera, Tick does nothing.
 */
#include "game/ui/UIWaveFloatIndicate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRect.h"

namespace game {

void UIWaveFloatIndicate::DescribeFields(engine::FieldVisitor& f) {
    f("_enemyTrackedObject", _enemyTrackedObject);
    f("_asistantPointers", _asistantPointers);
}

void UIWaveFloatIndicate::Init(engine::Camera* camera, engine::Transform* player, Check canShowAssistants) {
    _camera = camera;
    _player = player;
    _canShowAsistants = std::move(canShowAssistants);
    if (_enemyTrackedObject) _enemyTrackedObject->SetActive(false);
    for (engine::GameObject* p : _asistantPointers)
        if (p) p->SetActive(false);
    // The old _enemyAlive check may stay, because Tick does not call it while _lookEnemy is false
    // and TrackEnemy replaces it before setting the flag.
    _enemyTarget.Reset();
    _lookEnemy = _lookAsistant = false;
    AllWavesEnded();
}

// There is one enemy pointer, so a new enemy replaces the previous one. The pointer is switched on
// at once, and the next Tick hides it again if the enemy is null, dead or in view.
void UIWaveFloatIndicate::TrackEnemy(engine::Transform* enemy, Check alive) {
    _enemyTarget = enemy ? enemy->Owner() : nullptr;
    _enemyAlive = std::move(alive);
    if (_enemyTrackedObject) _enemyTrackedObject->SetActive(true);
    _lookEnemy = true;
}

void UIWaveFloatIndicate::TrackAssistant(engine::Transform* assistant, Check working) {
    if (!assistant) return;
    for (const auto& a : _asistantTarget)
        if (a.Get() == assistant->Owner()) return;
    engine::GameObject* pointer = nullptr;
    // A pointer is free when no assistant holds it, not when it is inactive: Place switches off a
    // held pointer while its target is in view.
    for (engine::GameObject* p : _asistantPointers)
        if (p && std::find(_assistanceTraked.begin(), _assistanceTraked.end(), p) == _assistanceTraked.end()) {
            pointer = p;
            break;
        }
    if (!pointer) return;  // more rescued at once than pointers: the later ones go without
    pointer->SetActive(true);
    _asistantTarget.emplace_back(assistant->Owner());
    _asistantWorking.push_back(std::move(working));
    _assistanceTraked.push_back(pointer);
    _lookAsistant = true;
}

void UIWaveFloatIndicate::AllWavesEnded() {
    for (engine::GameObject* p : _assistanceTraked)
        if (p) p->SetActive(false);
    _asistantTarget.clear();
    _asistantWorking.clear();
    _assistanceTraked.clear();
}

bool UIWaveFloatIndicate::OnScreen(const engine::Vec3& s) const {
    const engine::Vec2 size = engine::Screen::Size();
    return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= size.x && s.y <= size.y;
}

// Needs a camera; Tick has checked for one before calling.
void UIWaveFloatIndicate::Place(engine::GameObject* pointer, engine::Transform* target) {
    if (!pointer) return;
    const engine::Vec2 size = engine::Screen::Size();
    const engine::Vec3 s = _camera->WorldToScreen(target->Position(), size);
    if (OnScreen(s)) {
        pointer->SetActive(false);
        return;
    }
    pointer->SetActive(true);
    // Behind the camera the projection mirrors: flip it so the pointer still leads the way.
    engine::Vec2 at{s.x, s.y};
    // On a 1000 by 600 screen a mirrored point at (200, 100) becomes (800, 500).
    if (s.z <= 0) at = size - at;
    // On a screen 1080 wide, x = 1500 becomes 1010 and x = -200 becomes 70. The max keeps the
    // clamp's bounds in order on a screen narrower than two margins.
    at.x = std::clamp(at.x, EdgeMargin, std::max(EdgeMargin, size.x - EdgeMargin));
    at.y = std::clamp(at.y, EdgeMargin, std::max(EdgeMargin, size.y - EdgeMargin));
    if (auto* rect = pointer->GetComponent<engine::UIRect>()) rect->SetWorldPosition(at);
    engine::Vec2 from = size * 0.5f;
    if (_player) {
        const engine::Vec3 p = _camera->WorldToScreen(_player->Position(), size);
        from = {p.x, p.y};
    }
    // The direction runs from the player's screen point, or the screen's centre without a player,
    // out to the pointer. Zero degrees is along +x, so a pointer straight above the player gets
    // 90.
    const engine::Vec2 d = at - from;
    const float degrees = std::atan2(d.y, d.x) * 57.29578f;
    pointer->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void UIWaveFloatIndicate::Tick(float) {
    if (!_camera) return;
    if (_lookEnemy && _enemyTrackedObject) {
        engine::GameObject* enemy = _enemyTarget.Get();
        // An inactive enemy is hidden but not forgotten, so its pointer can come back when it is
        // active again. An empty check counts as alive.
        if (enemy && enemy->ActiveInHierarchy() && (!_enemyAlive || _enemyAlive()))
            Place(_enemyTrackedObject, &enemy->GetTransform());
        else
            _enemyTrackedObject->SetActive(false);
    }
    if (!_lookAsistant) return;
    // This leaves before the pass that frees pointers, so an assistant that starts working
    // meanwhile keeps its pointer reserved until showing is allowed again.
    if (_canShowAsistants && !_canShowAsistants()) {
        for (engine::GameObject* p : _assistanceTraked)
            if (p) p->SetActive(false);
        return;
    }
    for (std::size_t i = 0; i < _asistantTarget.size(); ++i) {
        engine::GameObject* a = _asistantTarget[i].Get();
        if (!a || (_asistantWorking[i] && _asistantWorking[i]())) {
            // Working (or gone): its pointer is freed, one a frame.
            if (_assistanceTraked[i]) _assistanceTraked[i]->SetActive(false);
            _asistantTarget.erase(_asistantTarget.begin() + static_cast<std::ptrdiff_t>(i));
            _asistantWorking.erase(_asistantWorking.begin() + static_cast<std::ptrdiff_t>(i));
            _assistanceTraked.erase(_assistanceTraked.begin() + static_cast<std::ptrdiff_t>(i));
            // Leaving here keeps the loop off the shifted indices. The other pointers hold their
            // last place for this frame, and two assistants finishing together take two frames to
            // clear.
            return;
        }
    }
    for (std::size_t i = 0; i < _asistantTarget.size(); ++i)
        if (engine::GameObject* a = _asistantTarget[i].Get()) Place(_assistanceTraked[i], &a->GetTransform());
}

bool UIWaveFloatIndicate::EnemyPointerShown() const { return _enemyTrackedObject && _enemyTrackedObject->ActiveSelf(); }

int UIWaveFloatIndicate::AssistantPointersShown() const {
    int n = 0;
    // After a Tick this can be lower than AssistantsTracked, as an assistant in view is still
    // tracked while its pointer is off.
    for (engine::GameObject* p : _assistanceTraked) n += p && p->ActiveSelf();
    return n;
}

}  // namespace game
