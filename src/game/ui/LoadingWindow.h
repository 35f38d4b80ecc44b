#pragma once
// Shown while the game loads: the loader's progress as a bar fill and as "{0}%" (a whole
// percentage). It is open from the start and the loader closes it at the end.
#include "engine/core/Event.h"
#include "game/ui/BaseWindow.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadingWindow : public BaseWindow {
public:
    const char* WindowName() const override { return "LoadingWindow"; }
    void Construct(engine::Container& container) override;
    // Set up like any window, then shown at once: loading has already begun.
    void InitWindow() override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void ShowProgress(float value);

private:
    engine::Image* _progressImage = nullptr;
    engine::Text* _progressText = nullptr;
    engine::ScopedSubscription _progress;
};

}  // namespace game
