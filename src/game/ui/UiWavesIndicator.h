#pragma once
// The waves on the game window: a slot per wave under the level number (the waves done
// filled, the coming one pulsing), a bar that fills while the pause before the next wave runs,
// the wave bar while a wave runs, and a "Wave N STARTED" banner. It is told of the wave
// system's moments by the root's link (the interface sits below the defence).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class Text;
class UIRect;
}  // namespace engine

namespace game {

class MiniGameProgress;
class ParamLevelUI;

class UiWavesIndicator : public engine::Component {
public:
    static constexpr float SlotWidth = 70.0f;
    static constexpr float SlotHeight = 76.0f;
    static constexpr float BarDelay = 0.45f;

    // Hidden, the level's number shown.
    void Init(int levelId);
    using engine::Component::Init;  // the component hook keeps its name beside this one
    // The wave system is ready at wave `currentWave` of `waveCount`.
    void SetupSlots(int currentWave, int waveCount);
    void WaveStart();
    // `hasNext`: another wave follows; without one the indicator closes.
    void WaveFinish(bool hasNext);
    // While a wave runs: the killed fraction and the enemies left.
    void DelayUpdate(float progress, int count);
    // While the pause runs: its elapsed fraction.
    void DelayWave(float progress);
    // After the last wave or at victory: every slot grey, all hidden.
    void Close();
    bool Closed() const { return _closed; }

    int Waves() const { return _waves; }
    std::string BannerText() const;
    bool BannerShown() const;
    float DelayFill() const;
    // slots (filled/pulsing/empty/grey/hidden), delay, bar texts, enemies, banner.
    nlohmann::json Dump() const;

    void OnDisable() override;
    void OnDestroy() override;
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void ShowBanner(int number);
    void KillTweens();

    MiniGameProgress* _waveFillProgress = nullptr;
    engine::UIRect* _backImage = nullptr;
    engine::Text* _levelText = nullptr;
    std::vector<ParamLevelUI*> _paramlevel;
    engine::GameObject* _waveUI = nullptr;
    engine::Image* _filler = nullptr;
    engine::GameObject* _showWaveT = nullptr;
    engine::Text* _waveText = nullptr;
    int _waves = 0;
    int _waveCount = 0;
    bool _closed = true;
    std::vector<std::string> _slotStates;  // per slot, as the dump tells it
    engine::Tween _waveUITween, _bannerTween, _slotTween;
};

}  // namespace game
