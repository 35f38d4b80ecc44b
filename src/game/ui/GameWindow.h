#pragma once
// The heads-up window of play: the money and premium currency counters.
#include "engine/core/Event.h"
#include "game/ui/BaseWindow.h"

namespace engine {
class Text;
}

namespace game {

class GameParam;

class GameWindow : public BaseWindow {
public:
    const char* WindowName() const override { return "GameWindow"; }
    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void Open(const std::vector<std::any>& arguments) override;
    void Close() override;

private:
    void Refresh();

    engine::Text* _softText = nullptr;
    engine::Text* _hardText = nullptr;
    class GameParamFactory* _params = nullptr;
    engine::ScopedSubscription _softChanged, _hardChanged;
};

}  // namespace game
