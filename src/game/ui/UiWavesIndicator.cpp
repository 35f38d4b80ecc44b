/*
 * Takes the wave display through its cycle. SetupSlots shows the slots, DelayWave fills the pause
 * bar, WaveStart folds the slot panel away and brings up the wave bar and banner, DelayUpdate
 * feeds that bar, and WaveFinish unfolds the panel and moves on to the next wave or closes. _waves
 * is the zero-based index of the current or coming wave. _slotStates describes the slots in words
 * for Dump, and WaveFinish updates it at once while the slot images wait for a tween.
 */
#include "game/ui/UiWavesIndicator.h"

#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/ui/MiniGameProgress.h"
#include "game/ui/ParamLevelUI.h"

namespace game {

void UiWavesIndicator::DescribeFields(engine::FieldVisitor& f) {
    f.Ref("_waveFillProgress", _waveFillProgress);
    f.Ref("_backImage", _backImage);
    f.Ref("_levelText", _levelText);
    f("_paramlevel", _paramlevel);
    f("_waveUI", _waveUI);
    f.Ref("_filler", _filler);
    f("_showWaveT", _showWaveT);
    f.Ref("_waveText", _waveText);
}

// The tweens' callbacks hold raw pointers to this component, the panel and the banner, so none may
// outlive them. That is why disabling and destroying both come here.
void UiWavesIndicator::KillTweens() {
    _waveUITween.Kill();
    _bannerTween.Kill();
    _slotTween.Kill();
}

void UiWavesIndicator::OnDisable() { KillTweens(); }
void UiWavesIndicator::OnDestroy() { KillTweens(); }

void UiWavesIndicator::Init(int levelId) {
    // Killed first, so that a callback left from the previous level cannot touch the state reset
    // below.
    KillTweens();
    _closed = false;
    _waves = 0;
    Owner()->SetActive(false);
    if (_waveFillProgress) _waveFillProgress->Owner()->SetActive(false);
    if (_showWaveT) _showWaveT->SetActive(false);
    if (_levelText) _levelText->SetText("LEVEL " + std::to_string(levelId));
}

void UiWavesIndicator::SetupSlots(int currentWave, int waveCount) {
    Owner()->SetActive(true);
    _closed = false;
    _waves = currentWave;
    _waveCount = waveCount;
    // Rebuilt with one entry per authored slot, so both vectors share an index. A null slot stays
    // "hidden" whatever the wave count.
    _slotStates.assign(_paramlevel.size(), "hidden");
    for (std::size_t i = 0; i < _paramlevel.size(); ++i) {
        ParamLevelUI* slot = _paramlevel[i];
        if (!slot) continue;
        const int index = static_cast<int>(i);
        slot->Owner()->SetActive(index < waveCount);
        // With currentWave 2 of 5, slots 0 and 1 are filled, slot 2 is set pulsing after the loop,
        // 3 and 4 are empty, and any further ones are hidden. The background is then 5 * 70 = 350
        // wide.
        if (index < _waves) {
            slot->FillImage(0.0f);
            _slotStates[i] = "filled";
        } else if (index < waveCount) {
            _slotStates[i] = "empty";
        }
    }
    const engine::Vec2 size{SlotWidth * static_cast<float>(waveCount), SlotHeight};
    if (_backImage) _backImage->SetSize(size);
    if (_waveFillProgress) _waveFillProgress->SetSize(size);
    // A current wave outside the authored slots leaves none pulsing.
    if (_waves >= 0 && _waves < static_cast<int>(_paramlevel.size()) && _paramlevel[static_cast<std::size_t>(_waves)]) {
        _paramlevel[static_cast<std::size_t>(_waves)]->EmptyImage(0.0f);
        _slotStates[static_cast<std::size_t>(_waves)] = "pulsing";
    }
    // WaveStart leaves the panel flat and inactive, so both its scale and its active flag have to
    // be restored here.
    if (_waveUI) {
        _waveUI->SetActive(true);
        _waveUI->GetTransform().SetLocalScale(engine::Vec3(1.0f));
    }
    if (_filler) _filler->SetFillAmount(0.0f);
}

void UiWavesIndicator::WaveStart() {
    if (_filler) _filler->SetFillAmount(0.0f);
    if (_waveFillProgress) _waveFillProgress->Owner()->SetActive(true);
    if (engine::GameObject* panel = _waveUI) {
        // The unfolding tween of WaveFinish may still be running on this panel, and two tweens
        // would fight over its height.
        _waveUITween.Kill();
        _waveUITween = engine::Tween::ScaleY(&panel->GetTransform(), 0.0f, 0.5f)
                           .SetEase(engine::Ease::OutSine)
                           .OnComplete([panel] { panel->SetActive(false); });
    }
    if (_waveFillProgress) _waveFillProgress->UpdateWavesData(_waves, BarDelay);
    // The wave bar receives the zero-based index, the banner the number a player counts: with
    // _waves at 0 it reads "Wave 1".
    ShowBanner(_waves + 1);
}

void UiWavesIndicator::ShowBanner(int number) {
    if (_waveText) _waveText->SetText("Wave " + std::to_string(number) + "\nSTARTED");
    engine::GameObject* banner = _showWaveT;
    if (!banner) return;
    banner->SetActive(true);
    engine::Transform* t = &banner->GetTransform();
    // Starting from zero width lets a banner that is still showing an earlier wave open afresh
    // with the new text.
    t->SetLocalScale({0.0f, 1.0f, 0.0f});
    _bannerTween.Kill();
    // Opens in 0.5, holds for 1.5 and folds in 0.5, so the banner is up for 2.5 in all before it
    // is switched off.
    _bannerTween = engine::Tween::ScaleX(t, 1.0f, 0.5f)
                       .SetEase(engine::Ease::OutBack)
                       .OnComplete([this, t, banner] {
                           // The folding tween goes into the same member as the opening one, so a
                           // single Kill stops the banner in either half.
                           _bannerTween = engine::Tween::ScaleX(t, 0.0f, 0.5f)
                                              .SetEase(engine::Ease::InSine)
                                              .SetDelay(1.5f)
                                              .OnComplete([banner] { banner->SetActive(false); });
                       });
}

void UiWavesIndicator::WaveFinish(bool hasNext) {
    if (_waveFillProgress) _waveFillProgress->Hide();
    // Copied because _waves is raised below, long before the tween's callback runs; reading the
    // member there would fill the following wave's slot.
    const int need = _waves;
    if (engine::GameObject* panel = _waveUI) {
        panel->SetActive(true);
        engine::Transform* t = &panel->GetTransform();
        // Flattened first, so the panel unfolds from zero height even if the wave ended before the
        // folding in WaveStart was done.
        t->SetLocalScale({1.0f, 0.0f, 1.0f});
        _waveUITween.Kill();
        _waveUITween = engine::Tween::ScaleY(t, 1.0f, 0.5f)
                           .SetEase(engine::Ease::InSine)
                           .SetDelay(0.5f)
                           .OnComplete([this, need] {
                               // Runs after the 0.5 delay and the 0.5 unfolding, so the change of
                               // slots is seen on an open panel.
                               const auto n = static_cast<std::size_t>(need);
                               if (n < _paramlevel.size() && _paramlevel[n]) {
                                   _paramlevel[n]->FillImage(0.0f);
                                   _slotStates[n] = "filled";
                               }
                               // There may be more authored slots than waves. With 3 waves and 5
                               // slots, finishing wave index 2 leaves slot 3 alone, because 3 is
                               // not below _waveCount.
                               if (n + 1 < _paramlevel.size() && _paramlevel[n + 1] && need + 1 < _waveCount) {
                                   _paramlevel[n + 1]->EmptyImage(0.5f);
                                   _slotStates[n + 1] = "pulsing";
                               }
                           });
    }
    // Counted at once: a slot filled half a second later still belongs to this wave.
    if (static_cast<std::size_t>(need) < _slotStates.size()) _slotStates[static_cast<std::size_t>(need)] = "filled";
    // The same limits as in the callback, so the words and the images agree on which slot comes
    // next.
    if (static_cast<std::size_t>(need + 1) < _slotStates.size() && need + 1 < _waveCount)
        _slotStates[static_cast<std::size_t>(need + 1)] = "pulsing";
    ++_waves;
    // Close undoes part of the work above: it kills the tween just started, turns the slot words
    // to "grey" and sets _waves back to 0.
    if (!hasNext) Close();
}

// This feeds the wave bar while enemies are being killed. DelayWave below feeds a different image,
// _filler, which SetupSlots and WaveStart set back to zero so that the next pause starts empty.
void UiWavesIndicator::DelayUpdate(float progress, int count) {
    if (_waveFillProgress) _waveFillProgress->Fill(progress, count);
}

void UiWavesIndicator::DelayWave(float progress) {
    if (_filler) _filler->SetFillAmount(progress);
}

void UiWavesIndicator::Close() {
    // The tweens stop before the slots are greyed, so no late callback can fill a slot or set one
    // pulsing again. Closing twice is harmless, and SetupSlots opens the indicator again.
    KillTweens();
    for (std::size_t i = 0; i < _paramlevel.size(); ++i) {
        if (_paramlevel[i]) _paramlevel[i]->Graying();
        if (i < _slotStates.size()) _slotStates[i] = "grey";
    }
    Owner()->SetActive(false);
    if (_waveFillProgress) _waveFillProgress->Owner()->SetActive(false);
    _waves = 0;
    _closed = true;
}

std::string UiWavesIndicator::BannerText() const { return _waveText ? _waveText->GetText() : ""; }
// Asks the whole hierarchy, so a banner left switched on under a hidden parent does not count as
// shown.
bool UiWavesIndicator::BannerShown() const { return _showWaveT && _showWaveT->ActiveInHierarchy(); }
float UiWavesIndicator::DelayFill() const { return _filler ? _filler->FillAmount() : 0.0f; }

// Only reads. The wave bar and the banner are null while not shown, which tells a hidden one from
// one with empty text.
nlohmann::json UiWavesIndicator::Dump() const {
    nlohmann::json d;
    d["shown"] = Owner()->ActiveSelf();
    d["slots"] = _slotStates;
    int filled = 0;
    // Only the exact word "filled" counts, so after Close, with the slots grey, the total is 0.
    for (const std::string& s : _slotStates) filled += s == "filled";
    d["slots_filled"] = filled;
    d["delay_fill"] = DelayFill();
    const bool bar = _waveFillProgress && _waveFillProgress->Shown();
    d["wave_bar"] = bar ? nlohmann::json{{"current", _waveFillProgress->CurrentWaveText()},
                                         {"next", _waveFillProgress->NextWaveText()},
                                         {"fill", _waveFillProgress->FillAmount()},
                                         {"enemies_left", _waveFillProgress->EnemiesText()}}
                        : nlohmann::json(nullptr);
    d["banner"] = BannerShown() ? nlohmann::json(BannerText()) : nlohmann::json(nullptr);
    return d;
}

}  // namespace game
