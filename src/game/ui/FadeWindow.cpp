/*
 * Chains two alpha tweens on one image: Open raises it to full, OpenSecondPhaseFade runs the
 * stored action, and FadeIn lowers it and closes the window. Both tweens share the _fade handle,
 * which is killed before a new one starts. Without an image the chain runs straight through to
 * Close inside Open.
 */
#include "game/ui/FadeWindow.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Image.h"

namespace game {

void FadeWindow::DescribeFields(engine::FieldVisitor& f) {
    BaseWindow::DescribeFields(f);
    f("_image", _image);
    f("_fadeDuration", _fadeDuration);
}

void FadeWindow::Open(const std::vector<std::any>& arguments) {
    // Cleared first, so an opening without an action does not inherit one still waiting.
    _action = nullptr;
    // The pointer form of any_cast gives null for another type, so such an argument is ignored
    // instead of throwing.
    if (!arguments.empty())
        if (auto* action = std::any_cast<std::function<void()>>(&arguments.front())) _action = *action;
    BaseWindow::Open(arguments);
    _fade.Kill();
    if (!_image) {
        OpenSecondPhaseFade();
        return;
    }
    engine::Image* image = _image;
    image->SetAlpha(0.0f);
    _fade = engine::Tween::Float([image] { return image->Alpha(); }, [image](float a) { image->SetAlpha(a); }, 1.0f,
                                 _fadeDuration)
                .SetTarget(image)
                .SetUpdate(true)
                .OnComplete([this] { OpenSecondPhaseFade(); });
}

void FadeWindow::OpenSecondPhaseFade() {
    if (auto action = std::move(_action)) action();
    // A moved-from function is left in an unspecified state, so it is emptied explicitly.
    _action = nullptr;
    FadeIn();
}

void FadeWindow::FadeIn() {
    _fade.Kill();
    if (!_image) {
        Close();
        return;
    }
    engine::Image* image = _image;
    _fade = engine::Tween::Float([image] { return image->Alpha(); }, [image](float a) { image->SetAlpha(a); }, 0.0f,
                                 _fadeDuration)
                .SetTarget(image)
                .SetUpdate(true)
                .OnComplete([this] { Close(); });
}

}  // namespace game
