#pragma once
// Optional per-child settings for a LayoutGroup: a preferred size (negative: not set) and
// a way to keep the child out of the layout altogether.
#include "engine/scene/Component.h"
#include "engine/ui/UITypes.h"

namespace engine {

class LayoutElement : public Component {
public:
    float PreferredWidth() const { return _preferred.x; }
    float PreferredHeight() const { return _preferred.y; }
    void SetPreferredWidth(float w) { _preferred.x = w; }
    void SetPreferredHeight(float h) { _preferred.y = h; }
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool on) { _ignoreLayout = on; }

    // _preferredWidth, _preferredHeight (negative: not set), _ignoreLayout.
    void DescribeFields(FieldVisitor& f) override;

private:
    Vec2 _preferred{-1.0f};
    bool _ignoreLayout = false;
};

}  // namespace engine
