#pragma once
// The turning 3D preview of the truck window. It shows one truck kind at one level: the
// kind's model among the renderer's models, the parts of that level in their slots, painted
// or, before the truck is bought (level 0), black. The view turns by itself at
// _rotateSpeedDefault degrees a second; while the player drags on the preview
// (TruckRendererUI) it follows the finger instead. A purchase plays the upgrade burst: the
// model pops and a shower of sparks flies from it.
//
// The game only says what to show: the engine's ModelView (_modelView) holds the view
// angle, and the models are plain ShapeRenderer objects below it; the renderer draws them.
//
//   {"type": "TruckRenderer", "_modelView": {"ref": "Window/Preview"}, "_models": {"ref": "Window/Preview/Models"},
//    "_particleSystem": {"ref": "Window/Preview/Burst"}, "_rendererUI": {"ref": "Window/Preview"},
//    "_truckVisualConfigs": [{"Type": 40, "Truck": "GreenTruck", "Material": [0.3, 0.7, 0.3, 1],
//        "TruckSlots": [{"TruckPartType": 2, "Parts": ["Flatbed", "Box"]}],
//        "CarLevelConfigs": [{"Level": 1, "TruckParts": [{"TruckPartType": 2, "Mesh": "Flatbed"}]}]}]}
//
// A config naming an object the model does not have is reported once (file-free: the names
// are the template's) and that part is left out.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/base/ITickableSystem.h"
#include "game/economy/GameParamType.h"
#include "game/trucks/TruckVisualConfig.h"

namespace engine {
class GameObject;
class ModelView;
class ParticleSystem;
class ShapeRenderer;
}  // namespace engine

namespace game {

class TruckRendererUI;

class TruckRenderer : public engine::Component, public ITickableSystem {
public:
    static constexpr float BuyAnimationSeconds = 0.45f;
    static constexpr float BuyAnimationScale = 0.18f;  // the pop's growth at its peak

    void Init() override;
    void Tick(float deltaTime) override;

    // Shows `truckType` at `level`; a kind without a visual config, or a level without its
    // entry, keeps the model as it was. Stops the burst; with setDefaultRotation the view
    // goes back to _defaultRotation.
    void SetTruckVisual(GameParamType truckType, int level, bool setDefaultRotation);
    void PlayUpgradeEffect();
    // The player's drag: the automatic turn stops while it lasts.
    void StartRotateCamera() { _rotateByPlayer = true; }
    void StopRotateCamera() { _rotateByPlayer = false; }
    // Turns the view by a horizontal pointer movement (interface units).
    void RotateRendererCamera(float pointerDelta);

    GameParamType TruckType() const { return _truckType; }
    int Level() const { return _level; }
    bool RotatedByPlayer() const { return _rotateByPlayer; }
    bool BurstPlaying() const { return _popTime >= 0; }
    float Yaw() const;
    engine::ModelView* View() const { return _modelView; }
    // The kind, level, view angle, paint, burst and the parts shown (tests, the state dump).
    nlohmann::json Dump() const;

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    struct Paint {
        engine::ShapeRenderer* shape;
        bool hub;  // a white shape of a wheel part
    };
    struct Model {
        const TruckVisualConfig* config = nullptr;
        engine::GameObject* truck = nullptr;
        engine::GameObject* roof = nullptr;
        // The part objects of each slot, by slot, in the config's order.
        std::vector<std::pair<TruckPartType, std::vector<engine::GameObject*>>> slots;
        std::vector<Paint> painted;              // white in the template
        std::vector<engine::ShapeRenderer*> all;  // every shape, for the black
        std::vector<engine::Vec4> colours;        // their template colours, by `all`
    };
    Model* ModelOf(GameParamType type);
    engine::GameObject* FindPart(engine::GameObject* model, const std::string& name, const TruckVisualConfig& config);
    void Colour(Model& m, int level, bool yellowWheels);
    void ApplyScale();

    // Editor values.
    engine::ModelView* _modelView = nullptr;
    engine::GameObject* _models = nullptr;
    engine::ParticleSystem* _particleSystem = nullptr;
    TruckRendererUI* _rendererUI = nullptr;
    std::vector<TruckVisualConfig> _truckVisualConfigs;
    float _rotateSpeedDefault = 24.0f;  // degrees per second
    float _rotateSpeedByPlayer = 0.5f;  // degrees per interface unit of pointer movement
    engine::Vec3 _defaultRotation{18.0f, 215.0f, 0.0f};  // pitch, yaw
    engine::Vec4 _black{0.05f, 0.05f, 0.06f, 1.0f};
    engine::Vec4 _hubColor{0.62f, 0.64f, 0.68f, 1.0f};
    engine::Vec4 _yellowHubColor{1.0f, 0.82f, 0.15f, 1.0f};

    std::vector<Model> _modelsByKind;
    GameParamType _truckType = GameParamType::None;
    int _level = 0;
    Model* _truckVisualConfig = nullptr;
    bool _yellowWheels = false;
    bool _rotateByPlayer = false;
    float _popTime = -1.0f;  // seconds into the burst; below 0 when none plays
};

}  // namespace game
