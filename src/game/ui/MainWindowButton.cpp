#include "game/ui/MainWindowButton.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/ui/BaseButton.h"
#include "game/ui/WindowsSystem.h"

namespace game {

void MainWindowButton::DescribeFields(engine::FieldVisitor& f) {
    BaseGamePlayElement::DescribeFields(f);
    f("_button", _button);
}

void MainWindowButton::AttachTo(WindowsSystem* windows) {
    BaseGamePlayElement::AttachTo(windows);
    if (!_button) _button = Owner()->GetComponent<BaseButton>();
    if (!_button || _type != GamePlayElement::SkillsButton) return;
    // By name: the skills window belongs to the upgrade screens, which the system finds.
    _button->SetCallback([this] {
        if (Windows) Windows->OpenWindow(Windows->FindByName("SkillsWindow"));
    });
}

}  // namespace game
