#include "game/defence/UpgradeWeaponPointView.h"

#include <nlohmann/json.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Container.h"
#include "engine/core/WeakRef.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelSystem.h"
#include "game/defence/WeaponView.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/fx/FXType.h"
#include "game/fx/FxFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/CollisionListener.h"
#include "game/points/PointsFactory.h"
#include "game/points/StationPlayer.h"

namespace game {

namespace {
constexpr float SunkHeight = -3.0f;
constexpr float ModelMoveTime = 0.5f;
constexpr float EffectHeight = 3.0f;
constexpr float EffectTime = 3.0f;
constexpr float FillTime = 0.5f;
}  // namespace

void UpgradeWeaponPointView::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _levels = c.Resolve<LevelSystem>();
    _points = c.Resolve<PointsFactory>();
    _fx = c.Resolve<FxFactory>();
    _routines = c.Resolve<engine::RoutineRunner>();
    // The points factory heard the event first: the pad is configured and its save restored.
    // A restarted level raises it again for the same pad.
    if (_levels) _loaded = _levels->OnLoadedLevel.Subscribe([this] { OnLevelLoaded(); });
}

void UpgradeWeaponPointView::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f.Ref("_text", _text);
    f.Ref("_fillImage", _fillImage);
    f.Ref("_outline", _outline);
    f.Ref("_listener", _listener);
    f.Ref("_storageView", _storageView);
    f("_upgradableWeapons", _upgradableWeapons);
    f.Ref("_shootWeapon", _shootWeapon);
}

void UpgradeWeaponPointView::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    _playerEnter = false;
    _delta = 0;
    _currentValue = 0;
    if (_storageView) _storageView->RestoreLayout();
    if (_listener) {
        _enter = _listener->OnEnter.Subscribe([this](engine::Collider& c) { OnZoneEnter(c); });
        _exit = _listener->OnExit.Subscribe([this](engine::Collider& c) { OnZoneExit(c); });
    }
    // The label shows the first price before anything is paid.
    UpdateInfo();
}

void UpgradeWeaponPointView::OnLevelLoaded() {
    // A pad of the level just left still hears the next one load until it is freed: its
    // weapon is torn down and must stay so.
    if (!IsConfigured() || Owner()->IsDestroyed()) return;
    KillModelTweens(true);
    for (engine::Transform* m : _upgradableWeapons)
        if (m) m->Owner()->SetActive(false);
    if (engine::Transform* m = Model(Level())) {
        m->SetLocalPosition(engine::Vec3(0.0f));
        m->Owner()->SetActive(true);
    }
    _shownLevel = Level();
    if (_shootWeapon) _shootWeapon->UpgradeWeapon(Level());
}

void UpgradeWeaponPointView::OnZoneEnter(engine::Collider& other) {
    if (!station::IsPlayer(other)) return;
    _playerEnter = true;
    if (_outline) _outline->Play("Increase");
    if (!IsBought() && _routines) _routines->Start(Spend(this), this);
}

void UpgradeWeaponPointView::OnZoneExit(engine::Collider& other) {
    if (!station::IsPlayer(other)) return;
    _playerEnter = false;
    if (_outline) _outline->Play("Decrease");
}

engine::Routine UpgradeWeaponPointView::Spend(UpgradeWeaponPointView* self) {
    if (!self->_balance || !self->_gameSystem) co_return;
    // The price of the pad's level, by its level (the list starts at the start level).
    const int level = self->Level();
    std::size_t index = 0;
    while (index < self->Prices.size() && self->Prices[index].Level != level) ++index;
    if (index == self->Prices.size()) co_return;
    float wait = self->_balance->DefaultBalance().CollectDelay;
    self->_delta = self->Prices[index].Target;
    for (;;) {
        // The loop comes back here straight after a payment, before the player can have
        // left, so a price paid in full always reaches the upgrade below.
        if (!self->_playerEnter) {
            if (self->_points) self->_points->StopBuy();
            co_return;
        }
        wait = self->NextCollectDelay(wait);
        co_await engine::WaitRealtime(wait);
        if (index >= self->Prices.size()) co_return;  // configured anew meanwhile
        const PointPrice price = self->Prices[index];
        self->_delta = price.Target - price.Current;
        // Paid (also when a last fractional step paid more than was owed). Checked before
        // the money: the last coin may have gone into this very price.
        if (price.IsCompleted) {
            if (self->_points) self->_points->StopBuy();
            // Another drain of the same entry may have upgraded already.
            if (self->_shownLevel != self->Level()) self->Upgrade();
            co_return;
        }
        const float step = self->DrainStep(price.Target, self->_delta, GameParamType::Hard);
        if (step <= 0) co_return;  // the player cannot pay even one
        self->_currentValue = static_cast<int>(step);
        if (self->_delta <= 0) continue;
        if (self->_points) self->_points->BuyPoint(self, step, self->_storageView, price.Type);
        self->Buy(GameParamType::Hard, step);
        self->UpdateInfo();
    }
}

void UpgradeWeaponPointView::Upgrade() {
    const int level = Level();
    KillModelTweens(true);
    if (engine::Transform* old = Model(level - 1)) {
        _sinkTween = engine::Tween::LocalMoveY(old, SunkHeight, ModelMoveTime)
                         .SetEase(engine::Ease::InBack)
                         .OnComplete([old] { old->Owner()->SetActive(false); });
    }
    _shownLevel = level;
    if (_shootWeapon) _shootWeapon->UpgradeWeapon(level);
    UpdateInfo();
    if (engine::Transform* model = Model(level)) {
        // It comes up from where the old one went.
        model->SetLocalPosition(engine::Vec3(0.0f, SunkHeight, 0.0f));
        model->Owner()->SetActive(true);
        engine::WeakRef<UpgradeWeaponPointView> self(this);
        _riseDelay = engine::Tween::DelayedCall(ModelMoveTime, [self, model] {
                         UpgradeWeaponPointView* pad = self.Get();
                         if (!pad) return;
                         if (pad->_fx)
                             pad->_fx->PlayFx(FXType::PlayerRespawn, EffectTime,
                                              model->Position() + engine::Vec3(0.0f, EffectHeight, 0.0f),
                                              engine::Vec3(0.0f));
                         pad->_riseTween = engine::Tween::LocalMoveY(model, 0.0f, ModelMoveTime)
                                               .SetEase(engine::Ease::OutBack);
                     }).SetTarget(model);
    }
    _playerEnter = false;
    if (level != ConfiguredLevels()) _isBought = false;
}

void UpgradeWeaponPointView::UpdateInfo() {
    if (_text) _text->SetText(GetPriceText(Level(), true));
    if (_fillImage) {
        _fillTween.Kill();
        engine::Image* image = _fillImage;
        _fillTween = engine::Tween::Float([image] { return image->FillAmount(); },
                                          [image](float v) { image->SetFillAmount(v); },
                                          GetProgressValue(Level()), FillTime)
                         .SetTarget(image);
    }
    BasePointView::UpdateInfo();
}

engine::Transform* UpgradeWeaponPointView::Model(int level) const {
    if (level < 0 || level >= static_cast<int>(_upgradableWeapons.size())) return nullptr;
    return _upgradableWeapons[static_cast<std::size_t>(level)];
}

int UpgradeWeaponPointView::ConfiguredLevels() const {
    return Config() ? static_cast<int>(Config()->Levels.size()) : 0;
}

void UpgradeWeaponPointView::KillModelTweens(bool finishSink) {
    // The sinking look is put away as the finished tween would have done.
    _sinkTween.Kill(finishSink);
    _riseDelay.Kill();
    _riseTween.Kill();
}

void UpgradeWeaponPointView::DumpState(nlohmann::json& entry) const {
    entry["player_inside"] = _playerEnter;
    // The price as the pad shows it, with the icon of the currency it takes.
    entry["label"] = _text ? _text->GetText() : "";
}

void UpgradeWeaponPointView::TearDown() {
    // The level subscription stays: a restarted level sets this same pad up again.
    _enter.Reset();
    _exit.Reset();
    _fillTween.Kill();
    KillModelTweens(false);
    if (_routines) _routines->StopAll(*this);
    BasePointView::TearDown();
}

}  // namespace game
