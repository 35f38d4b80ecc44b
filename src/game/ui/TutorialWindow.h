#pragma once
// The guide's tip at the top of the screen. It stays out of the window stack: the player
// keeps walking while it shows.
#include <string>

#include "game/ui/BaseWindow.h"

namespace engine {
class Text;
}

namespace game {

class TutorialWindow : public BaseWindow {
public:
    const char* WindowName() const override { return "TutorialWindow"; }
    // Sets the tip; shows the window when it is hidden.
    void Open(const std::string& text);
    void Open(const std::vector<std::any>& arguments) override;
    void Close() override;

    bool Shown() const;
    // The tip as the label shows it ("" while hidden).
    std::string Tip() const;

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    engine::Text* _tipText = nullptr;
};

}  // namespace game
