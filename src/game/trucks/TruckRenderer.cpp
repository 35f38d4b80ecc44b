/*
 * Shows one truck model at a time, with the parts, colours, scale and angle that its kind and
 * level call for. Init comes first: it looks up each configured model's roof, slot parts and
 * shapes once and hides the model. SetTruckVisual then picks from that prepared list,
 * PlayUpgradeEffect starts the growth and the burst, and Tick carries both to their end. _popTime
 * drives the growth: below 0 none is running, otherwise it holds the seconds since the start.
 */
#include "game/trucks/TruckRenderer.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/ui/ModelView.h"
#include "game/trucks/TruckRendererUI.h"

namespace game {

namespace {
// White marks a shape that Colour may repaint; the small tolerance allows for rounding, and alpha
// plays no part.
bool IsWhite(const engine::Vec4& c) { return c.x >= 0.999f && c.y >= 0.999f && c.z >= 0.999f; }
}  // namespace

void TruckRenderer::DescribeFields(engine::FieldVisitor& f) {
    f("_modelView", _modelView);
    f("_models", _models);
    f("_particleSystem", _particleSystem);
    f("_rendererUI", _rendererUI);
    f("_truckVisualConfigs", _truckVisualConfigs);
    f("_rotateSpeedDefault", _rotateSpeedDefault);
    f("_rotateSpeedByPlayer", _rotateSpeedByPlayer);
    f("_defaultRotation", _defaultRotation);
    f("_black", _black);
    f("_hubColor", _hubColor);
    f("_yellowHubColor", _yellowHubColor);
}

engine::GameObject* TruckRenderer::FindPart(engine::GameObject* model, const std::string& name,
                                           const TruckVisualConfig& config) {
    if (name.empty() || !model) return nullptr;
    engine::GameObject* part = model->Find(name);
    if (!part)
        engine::Log::Error("TruckRenderer: the model \"{0}\" of {1} has no part \"{2}\"", config.Truck,
                           ToString(config.Type), name);
    return part;
}

void TruckRenderer::Init() {
    // ModelOf hands out pointers into this list and each entry points at its config, so neither
    // list may be resized while those pointers are in use.
    _modelsByKind.clear();
    _modelsByKind.reserve(_truckVisualConfigs.size());
    for (const TruckVisualConfig& config : _truckVisualConfigs) {
        Model m;
        m.config = &config;
        m.truck = _models ? _models->Find(config.Truck) : nullptr;
        if (!m.truck) {
            engine::Log::Error("TruckRenderer: no model \"{0}\" for {1}", config.Truck, ToString(config.Type));
        } else {
            m.roof = FindPart(m.truck, config.Roof, config);
            std::vector<engine::GameObject*> wheels;
            for (const TruckSlot& slot : config.TruckSlots) {
                std::vector<engine::GameObject*> parts;
                for (const std::string& name : slot.Parts)
                    if (engine::GameObject* part = FindPart(m.truck, name, config)) parts.push_back(part);
                if (slot.TruckPartType == TruckPartType::Wheel) wheels.insert(wheels.end(), parts.begin(), parts.end());
                m.slots.emplace_back(slot.TruckPartType, std::move(parts));
            }
            // The colours are noted before Colour first paints over them: levels above 0 are
            // restored from this list, and whiteness decides which shapes are repainted.
            for (engine::ShapeRenderer* s : m.truck->GetComponentsInChildren<engine::ShapeRenderer>(true)) {
                m.all.push_back(s);
                m.colours.push_back(s->GetColor());
                if (!IsWhite(s->GetColor())) continue;
                bool hub = false;
                // A shape belongs to a hub when its own object or one of its ancestors is a wheel
                // part, so the climb starts at the owner itself.
                for (engine::GameObject* w : wheels)
                    for (engine::GameObject* o = s->Owner(); o && !hub; o = o->Parent()) hub = o == w;
                m.painted.push_back({s, hub});
            }
            m.truck->SetActive(false);
        }
        // A kind whose model was not found is listed too, with a null truck; ModelOf passes over
        // it.
        _modelsByKind.push_back(std::move(m));
    }
    if (_particleSystem) _particleSystem->Owner()->SetActive(false);
}

TruckRenderer::Model* TruckRenderer::ModelOf(GameParamType type) {
    for (Model& m : _modelsByKind)
        if (m.config->Type == type && m.truck) return &m;
    return nullptr;
}

void TruckRenderer::SetTruckVisual(GameParamType truckType, int level, bool setDefaultRotation) {
    _truckType = truckType;
    _level = level;
    Model* m = ModelOf(truckType);
    const CarLevelConfig* look = m ? m->config->FindLevel(level) : nullptr;
    if (m && look) {
        for (Model& other : _modelsByKind)
            if (other.truck) other.truck->SetActive(false);
        m->truck->SetActive(true);
        if (m->roof) m->roof->SetActive(true);
        // Each slot shows the part this level puts there and nothing else.
        for (auto& [type, parts] : m->slots) {
            // Stays empty for a slot the level does not list, which hides all its parts; of two
            // entries for one slot the last wins.
            std::string wanted;
            for (const TruckPart& p : look->TruckParts)
                if (p.TruckPartType == type) wanted = p.Mesh;
            for (engine::GameObject* part : parts) part->SetActive(part->Name() == wanted);
        }
        _yellowWheels = look->YellowWheels;
        Colour(*m, level, look->YellowWheels);
        _truckVisualConfig = m;
    }
    // Ends a growth still running and puts the model now shown at scale 1, even if it was switched
    // away halfway through an earlier one.
    _popTime = -1.0f;
    ApplyScale();
    if (_particleSystem) {
        _particleSystem->Stop(engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        _particleSystem->Owner()->SetActive(false);
    }
    if (setDefaultRotation && _modelView) {
        _modelView->SetPitch(_defaultRotation.x);
        _modelView->SetYaw(_defaultRotation.y);
    }
}

void TruckRenderer::Colour(Model& m, int level, bool yellowWheels) {
    // Every shape is set first, so nothing of the previous level's paint remains. Level 0 stops
    // there as a silhouette in _black; above it the white shapes are painted over their restored
    // colour, while a shape that was red from the start stays red.
    for (std::size_t i = 0; i < m.all.size(); ++i) m.all[i]->SetColor(level == 0 ? _black : m.colours[i]);
    if (level == 0) return;
    for (const Paint& p : m.painted) p.shape->SetColor(p.hub ? (yellowWheels ? _yellowHubColor : _hubColor) : m.config->Material);
}

void TruckRenderer::PlayUpgradeEffect() {
    if (_particleSystem) {
        // The object was switched off by Init or SetTruckVisual, so it goes on before playing;
        // Clear drops particles left from a burst just before.
        _particleSystem->Owner()->SetActive(true);
        _particleSystem->Clear();
        _particleSystem->Play();
    }
    _popTime = 0.0f;
    ApplyScale();
}

void TruckRenderer::ApplyScale() {
    if (!_truckVisualConfig) return;
    float grow = 0.0f;
    if (_popTime >= 0) {
        // Out and back once, with a small overshoot on the way back.
        const float t = _popTime / BuyAnimationSeconds;
        // Halfway, at t = 0.5, the sine is 1 and the growth is 0.825 of BuyAnimationScale; at 0.25
        // it is about 0.65 and at 0.75 about 0.52, so the way back runs lower than the way out.
        grow = BuyAnimationScale * std::sin(t * 3.14159265f) * (1.0f - 0.35f * t);
    }
    _truckVisualConfig->truck->GetTransform().SetLocalScale(engine::Vec3(1.0f + grow));
}

float TruckRenderer::Yaw() const { return _modelView ? _modelView->Yaw() : 0.0f; }

void TruckRenderer::RotateRendererCamera(float pointerDelta) {
    if (_modelView) _modelView->SetYaw(_modelView->Yaw() - pointerDelta * _rotateSpeedByPlayer);
}

void TruckRenderer::Tick(float deltaTime) {
    if (_rendererUI) _rendererUI->Poll(*this);
    if (!_rotateByPlayer && _modelView) _modelView->SetYaw(_modelView->Yaw() + _rotateSpeedDefault * deltaTime);
    if (_popTime >= 0) {
        _popTime += deltaTime;
        // Set below 0 before ApplyScale, so the last step writes a scale of exactly 1 instead of a
        // remainder of the growth.
        if (_popTime >= BuyAnimationSeconds) _popTime = -1.0f;
        ApplyScale();
    }
    if (_particleSystem && _particleSystem->Owner()->ActiveSelf() && !_particleSystem->IsAlive())
        _particleSystem->Owner()->SetActive(false);
}

nlohmann::json TruckRenderer::Dump() const {
    nlohmann::json parts = nlohmann::json::array();
    bool shown = false;
    // After a request for a kind without a model the pointer still names the former truck;
    // comparing the kinds keeps that truck's parts out of the report.
    if (_truckVisualConfig && _truckVisualConfig->config->Type == _truckType) {
        shown = _truckVisualConfig->truck->ActiveSelf();
        for (const auto& [type, list] : _truckVisualConfig->slots)
            for (const engine::GameObject* p : list)
                if (p->ActiveSelf()) parts.push_back(p->Name());
    }
    // The yaw is rounded to two decimals, 12.3456 becoming 12.35, and the colour entries are true
    // only while the model is shown.
    return {{"type", ToString(_truckType)},
            {"level", _level},
            {"shown", shown},
            {"black", shown && _level == 0},
            {"yellow_wheels", shown && _level > 0 && _yellowWheels},
            {"parts", parts},
            {"yaw", std::round(Yaw() * 100.0f) / 100.0f},
            {"dragging", _rotateByPlayer},
            {"burst", BurstPlaying()}};
}

}  // namespace game
