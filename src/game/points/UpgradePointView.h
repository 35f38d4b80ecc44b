#pragma once
// An upgrade station: standing in its zone for Timer seconds (from its level entry) opens
// the upgrade window with _upgradeWindowTypes. A progress bar over the station shows the
// wait (or, with _customEnterAnimation, the outline clip and the fill image do).
// The completed wait opens the window (and raises OnOpenUpgradeWindow with the page numbers).
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/economy/IGameProgress.h"
#include "game/points/BasePointView.h"

namespace engine {
class ClipPlayer;
class Collider;
class Image;
}  // namespace engine

namespace game {

class GameProgress;
class InteractiveView;
class PointsFactory;
class ProgressBarView;
class UIFactory;
class WindowsSystem;

class UpgradePointView : public BasePointView, public IGameProgress {
public:
    // The window types (numbers of the upgrade window's kinds) to open.
    engine::Event<const std::vector<int>&> OnOpenUpgradeWindow;

    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;

    bool PlayerInside() const { return _playerEnter; }
    // How many times the window was asked to open.
    int Opened() const { return _opened; }
    GameProgress* OpenTimer() const { return _progressOpen; }
    BasePointView* PoliceSpawnPoint() const { return _policeSpawnPoint; }

    void DumpState(nlohmann::json& entry) const override;

protected:
    // The wait is over: the upgrade window opens with the station's pages.
    virtual void ShowWindow();
    WindowsSystem* Windows() const { return _windows; }

private:
    void OnZoneEnter(engine::Collider& other);
    void OnZoneExit(engine::Collider& other);
    void OpenWindow();
    void ShowBar(bool shown);

    // Editor values.
    InteractiveView* _interactiveView = nullptr;
    std::vector<int> _upgradeWindowTypes;
    engine::Vec3 _pbOffset{0.0f, 2.5f, 0.0f};
    engine::Vec3 _barScale{1.0f};
    bool _customEnterAnimation = false;
    engine::ClipPlayer* _outline = nullptr;
    engine::Image* _fillImage = nullptr;

    PointsFactory* _points = nullptr;
    UIFactory* _ui = nullptr;
    WindowsSystem* _windows = nullptr;

    BasePointView* _policeSpawnPoint = nullptr;
    GameProgress* _progressOpen = nullptr;
    ProgressBarView* _progressBar = nullptr;
    engine::Tween _fillTween;
    bool _playerEnter = false;
    int _opened = 0;
    engine::Subscription _done, _played;
    engine::ScopedSubscription _enter, _exit;
};

}  // namespace game
