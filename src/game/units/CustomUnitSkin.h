#pragma once
// Names the skin of the unit it sits on; a tag only, read by whoever dresses units.
#include "game/base/BaseView.h"
#include "game/base/UnitSkinType.h"

namespace game {

class CustomUnitSkin : public BaseView {
public:
    UnitSkinType Type() const { return _type; }
    // _type.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    UnitSkinType _type = UnitSkinType::None;
};

}  // namespace game
