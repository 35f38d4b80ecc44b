/*
 * Carries level and wave events from the game systems to two interface views, the indicator and
 * the pointers. Construct looks up both ends and keeps every subscription in a member; the
 * handlers capture this, so the link must stay at its address while they are subscribed. A loaded
 * level gives the indicator its id, and each start of the wave system then sets up the slots and
 * takes the wave start and finish events afresh.
 */
#include "game/root/WavesIndicatorLink.h"

#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/core/SceneData.h"
#include "game/defence/AIEnemyBase.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/ui/UIWaveFloatIndicate.h"
#include "game/ui/UiWavesIndicator.h"
#include "game/units/AIAssistant.h"
#include "game/units/GameCamera.h"
#include "game/units/PlayerView.h"

namespace game {

void WavesIndicatorLink::Construct(engine::Container& c) {
    _waves = c.Resolve<EnemiesWaveSystem>();
    _levels = c.Resolve<LevelSystem>();
    auto* scene = c.Resolve<SceneData>();
    // When one of these is absent the link stays idle: both view pointers remain null, and Dump
    // still answers.
    if (!_waves || !_levels || !scene || !scene->UI()) return;
    _indicator = scene->UI()->GetComponentInChildren<UiWavesIndicator>(true);
    _pointers = scene->UI()->GetComponentInChildren<UIWaveFloatIndicate>(true);
    if (_pointers) {
        auto* camera = c.Resolve<GameCamera>();
        auto* player = c.Resolve<PlayerView>();
        EnemiesWaveSystem* waves = _waves;
        // A missing camera or player is passed on as null rather than keeping the pointers from
        // being set up.
        _pointers->Init(camera ? camera->MainCamera() : nullptr, player ? &player->GetTransform() : nullptr,
                        [waves] { return waves->CanShowAsistants(); });
        _enemy = _waves->OnStartTrackingEnemy.Subscribe([this](AIEnemyBase* enemy) {
            if (!enemy) return;
            // The view asks this test for the enemy's state through a raw pointer, so the enemy
            // must exist for as long as the test is called.
            _pointers->TrackEnemy(&enemy->GetTransform(), [enemy] { return enemy->Alive(); });
        });
        _assistant = _waves->OnStartTrackingAsistant.Subscribe([this](BaseUnitView* unit) {
            // The event carries the base unit type; a unit that is not an AIAssistant has no busy
            // state to ask for and is skipped.
            auto* assistant = dynamic_cast<AIAssistant*>(unit);
            if (!assistant) return;
            _pointers->TrackAssistant(&assistant->GetTransform(), [assistant] { return assistant->IsAsistantBusy(); });
        });
    }
    // The tracking above is already subscribed, so it does not depend on the indicator.
    if (!_indicator) return;
    _loaded = _levels->OnLoadedLevel.Subscribe([this] {
        const LevelView* level = _levels->CurrentLevel();
        _indicator->Init(level ? level->Id() : 0);
    });
    _inited = _waves->OnWaveSystemInited.Subscribe([this] { OnWaveSystemInited(); });
    _delayUpdate = _waves->OnDelayUpdate.Subscribe([this](float progress, int count) {
        // Once all waves have ended the indicator is closed, and later progress must not reach it.
        if (!_indicator->Closed()) _indicator->DelayUpdate(progress, count);
    });
    _delayWave = _waves->OnDelayWave.Subscribe([this](float progress) {
        if (!_indicator->Closed()) _indicator->DelayWave(progress);
    });
    _allEnded = _waves->OnAllWavesEnded.Subscribe([this] {
        _indicator->Close();
        if (_pointers) _pointers->AllWavesEnded();
    });
}

// The wave system drops every listener of its wave start and finish when a level is won, so
// they are taken again each time it starts.
void WavesIndicatorLink::OnWaveSystemInited() {
    const WaveData* current = _waves->CurrentWave();
    _indicator->SetupSlots(current ? current->Id : 0, _waves->WavesOnLevel());
    _start = _waves->OnWaveStart.Subscribe([this](const WaveData*) {
        if (!_indicator->Closed()) _indicator->WaveStart();
    });
    _finish = _waves->OnWaveFinish.Subscribe([this](const WaveData*, const WaveData* next) {
        // A null next wave means that none follows; the indicator learns only that fact.
        if (!_indicator->Closed()) _indicator->WaveFinish(next != nullptr);
    });
}

nlohmann::json WavesIndicatorLink::Dump() const {
    nlohmann::json d = _indicator ? _indicator->Dump() : nlohmann::json::object();
    d["pointers"] = {{"enemy", _pointers && _pointers->EnemyPointerShown()},
                     {"assistants", _pointers ? _pointers->AssistantPointersShown() : 0}};
    return d;
}

}  // namespace game
