/*
 * Opens the upgrade window once the player has stood in the zone for the configured wait. The
 * zone's enter and exit events, subscribed in SetConfig, play and rewind one timer, whose
 * completion runs OpenWindow. Feedback during the wait takes one of two forms, chosen by
 * _customEnterAnimation: an outline clip with a filling image, or a progress bar made on first
 * use. TearDown undoes the subscriptions, the tween, the bar and the timer, so SetConfig has to
 * run again before the zone reacts.
 */
#include "game/points/UpgradePointView.h"

#include <nlohmann/json.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Container.h"
#include "engine/input/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/points/InteractiveView.h"
#include "game/points/PointLayers.h"
#include "game/points/PointsFactory.h"
#include "game/ui/ProgressBarView.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UpgradePoliceWindow.h"
#include "game/ui/WindowsSystem.h"

namespace game {

void UpgradePointView::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _points = c.Resolve<PointsFactory>();
    _ui = c.Resolve<UIFactory>();
    _windows = c.Resolve<WindowsSystem>();
}

void UpgradePointView::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f.Ref("_interactiveView", _interactiveView);
    f("_upgradeWindowTypes", _upgradeWindowTypes);
    f("_pbOffset", _pbOffset);
    f("_barScale", _barScale);
    f("_customEnterAnimation", _customEnterAnimation);
    f.Ref("_outline", _outline);
    f.Ref("_fillImage", _fillImage);
}

void UpgradePointView::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    if (!_config || !_config->FindLevel(_level) || !_progresses) return;
    const float wait = _config->GetParam(_level, GameParamType::Timer).BaseValue;
    // The old subscriptions go first, so that a repeated set-up does not leave two handlers
    // opening the window.
    _done.Unsubscribe();
    _played.Unsubscribe();
    _progressOpen = &_progresses->Timer(this, GameParamType::Timer, wait);
    _progressOpen->SetTarget(wait);
    _progressOpen->Reset().Pause();
    _done = _progressOpen->CompletedEvent.Subscribe([this] { OpenWindow(); });
    _played = _progressOpen->PlayEvent.Subscribe([this] {
        if (!_customEnterAnimation || !_fillImage) return;
        engine::Image* image = _fillImage;
        _fillTween.Kill();
        // The fill starts from the image's present amount and takes its own one second, whatever
        // the wait; the previous tween is killed first so that two do not write the same amount.
        _fillTween = engine::Tween::Float([image] { return image->FillAmount(); },
                                          [image](float v) { image->SetFillAmount(v); }, 1.0f, 1.0f)
                         .SetEase(engine::Ease::InSine);
    });
    if (_interactiveView) {
        _enter = _interactiveView->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) { OnZoneEnter(c); });
        _exit = _interactiveView->OnTriggerExitAction.Subscribe([this](engine::Collider& c) { OnZoneExit(c); });
    }
    _policeSpawnPoint = _points ? _points->GetPointViewTypeOf(PointType::SpawnPolicePoint) : nullptr;
}

void UpgradePointView::ShowBar(bool shown) {
    if (_progressBar) _progressBar->Owner()->SetActive(shown);
}

void UpgradePointView::OnZoneEnter(engine::Collider& other) {
    if (other.Layer() != layers::Player || !_progressOpen) return;
    _playerEnter = true;
    engine::Haptics::LightImpact();
    if (_customEnterAnimation) {
        if (_outline) _outline->Play("Increase");
    } else {
        // The bar is kept while hidden and reused on later entries; if none could be made, the
        // next entry tries again.
        if (!_progressBar && _ui) {
            _progressBar = _ui->SpawnProgressBar(GetTransform().Position() + _pbOffset, _progressOpen, true);
            if (_progressBar) {
                _progressBar->SetHorizontalRotation();
                _progressBar->SetTransparentBackground();
                _progressBar->SetBorder(0.8f);
                _progressBar->SetColor();
            }
        }
        ShowBar(true);
    }
    _progressOpen->Play();
}

void UpgradePointView::OnZoneExit(engine::Collider& other) {
    if (other.Layer() != layers::Player || !_progressOpen) return;
    _playerEnter = false;
    // The wait does not add up over visits: with a wait of 2 s, leaving after 1.5 s means a full 2
    // s next time.
    _progressOpen->Reset().Pause();
    if (_customEnterAnimation) {
        if (_outline) _outline->Play("Decrease");
        if (_fillImage) {
            engine::Image* image = _fillImage;
            _fillTween.Kill();
            _fillTween = engine::Tween::Float([image] { return image->FillAmount(); },
                                              [image](float v) { image->SetFillAmount(v); }, 0.0f, 1.0f)
                             .SetEase(engine::Ease::OutSine);
        }
    } else {
        ShowBar(false);
    }
}

void UpgradePointView::OpenWindow() {
    ++_opened;
    OnOpenUpgradeWindow.Raise(_upgradeWindowTypes);
    ShowWindow();
    // Rewound and paused so that a player who stays in the zone is not shown the window again; the
    // next opening needs a new entry.
    if (_progressOpen) _progressOpen->Reset().Pause();
    ShowBar(false);
}

void UpgradePointView::ShowWindow() {
    if (!_windows) return;
    std::vector<UpgradeWindowType> pages;
    // Each number in _upgradeWindowTypes must be a value of UpgradeWindowType, since the cast
    // takes it as it stands; their order is kept.
    for (int page : _upgradeWindowTypes) pages.push_back(static_cast<UpgradeWindowType>(page));
    _windows->OpenWindow<UpgradePoliceWindow>({pages});
}

void UpgradePointView::TearDown() {
    _enter.Reset();
    _exit.Reset();
    _fillTween.Kill();
    _done.Unsubscribe();
    _played.Unsubscribe();
    // The bar was made with _progressOpen, so it is removed before the timer it shows.
    if (_progressBar && _ui) _ui->RemoveProgressBar(_progressBar);
    if (_progresses) _progresses->RemoveProgresses(this);
    _progressBar = nullptr;
    _progressOpen = nullptr;
    BasePointView::TearDown();
}

void UpgradePointView::DumpState(nlohmann::json& entry) const {
    entry["player_inside"] = _playerEnter;
    // This is a running count of openings, not a yes or no.
    entry["window_opened"] = _opened;
}

}  // namespace game
