#pragma once
// A full-screen fade over everything: darkens, runs the action given as its first argument
// (a std::function<void()>) while the screen is dark, then clears and closes itself. Runs on
// unscaled time.
//
//   windows.OpenWindow<FadeWindow>({std::function<void()>([&] { levels.RestartLevel(); })});
#include <functional>

#include "engine/tween/Tween.h"
#include "game/ui/BaseWindow.h"

namespace engine {
class Image;
}

namespace game {

class FadeWindow : public BaseWindow {
public:
    const char* WindowName() const override { return "FadeWindow"; }
    void Open(const std::vector<std::any>& arguments) override;
    // Dark: runs the action, then fades back in.
    void OpenSecondPhaseFade() override;
    // Clears the screen and closes.
    void FadeIn() override;

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    engine::Image* _image = nullptr;
    float _fadeDuration = 0.3f;
    std::function<void()> _action;
    engine::Tween _fade;
};

}  // namespace game
