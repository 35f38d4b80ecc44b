/*
 * Feeds the loader's progress events straight into a bar and a percentage text. Construct makes
 * the subscription, and InitWindow puts the window on screen without a call to Open.
 */
#include "game/ui/LoadingWindow.h"

#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LoadingSystem.h"

namespace game {

void LoadingWindow::DescribeFields(engine::FieldVisitor& f) {
    BaseWindow::DescribeFields(f);
    f("_progressImage", _progressImage);
    f("_progressText", _progressText);
}

void LoadingWindow::Construct(engine::Container& container) {
    BaseWindow::Construct(container);
    if (auto* loader = container.Resolve<LoadingSystem>())
        _progress = loader->OnUpdateProgress.Subscribe([this](float v) { ShowProgress(v); });
}

void LoadingWindow::InitWindow() {
    BaseWindow::InitWindow();
    Owner()->SetActive(true);
    // Set by hand because Open is not called here; otherwise the state would not match the active
    // object.
    _state = WindowState::Opened;
}

void LoadingWindow::ShowProgress(float value) {
    // The value is a fraction: 0.5 fills half the bar and reads 50%.
    if (_progressImage) _progressImage->SetFillAmount(value);
    // Rounded, not truncated: a step of 1/6 reads 17%, and the end never falls short of 100%.
    if (_progressText) _progressText->SetText(engine::Format("{0}%", static_cast<int>(std::lround(value * 100.0f))));
}

}  // namespace game
