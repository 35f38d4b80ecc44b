#pragma once
// The wave bar of the game window: the running wave's number and the next one's at its ends,
// the killed fraction as its fill, and the enemies left. It opens sideways from its middle
// and closes the same way.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
class UIRect;
}  // namespace engine

namespace game {

class MiniGameProgress : public engine::Component {
public:
    static constexpr float OpenTime = 0.5f;
    static constexpr float CapTime = 0.7f;
    static constexpr float FillTime = 0.1f;

    // Opens after `delay`: the width grows from 0 to its size, the end caps grow and move out
    // to its ends (half its width either side).
    void Show(float delay);
    // Closes: the width shrinks to 0, then the bar hides; the caps move back in.
    void Hide();
    // The killed fraction (tweened) and the enemies left.
    void Fill(float progress, int count);
    // A new wave (index `waves`, from 0): the bar reads its number and the next one's, empty.
    void UpdateWavesData(int waves, float delay);

    bool Shown() const;
    float FillAmount() const;
    std::string CurrentWaveText() const;
    std::string NextWaveText() const;
    std::string EnemiesText() const;
    void SetSize(engine::Vec2 size) { _size = size; }
    engine::Vec2 Size() const { return _size; }

    void OnDestroy() override;
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    engine::UIRect* _rectTransform = nullptr;
    engine::Image* _image = nullptr;
    engine::Text* _currenWaveText = nullptr;
    engine::Text* _nextWaveText = nullptr;
    std::vector<engine::UIRect*> _roundedCircles;
    engine::Text* _currentEnemiesText = nullptr;
    engine::Vec2 _size{600.0f, 600.0f};
    float _fillTarget = 0.0f;
    std::vector<engine::Tween> _tweens;
    engine::Tween _fillTween;
};

}  // namespace game
