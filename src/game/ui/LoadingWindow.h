#pragma once
// Shown while the game loads: the loader's progress as a bar fill and as "{0}%".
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
    void DescribeFields(engine::FieldVisitor& f) override;
    void ShowProgress(float value);

private:
    engine::Image* _progressImage = nullptr;
    engine::Text* _progressText = nullptr;
    engine::ScopedSubscription _progress;
};

}  // namespace game
