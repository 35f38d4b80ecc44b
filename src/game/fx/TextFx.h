#pragma once
// An effect object carrying a label ("+5" over a station).
#include <string>

#include "game/fx/BaseFx.h"

namespace engine {
class Text;
}

namespace game {

class TextFx : public BaseFx {
public:
    using BaseFx::Init;
    // Sets the label; answers itself for chaining.
    TextFx* Init(const std::string& text);

    engine::Text* Label() const { return _text; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    engine::Text* _text = nullptr;
};

}  // namespace game
