/*
 * Shows one guide text by switching the window's own object on and off and keeping the base
 * window's state in step. The argument-list Open ends in the string one, and Shown asks the object
 * itself, not that state.
 */
#include "game/ui/TutorialWindow.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void TutorialWindow::DescribeFields(engine::FieldVisitor& f) {
    BaseWindow::DescribeFields(f);
    f("_tipText", _tipText);
}

void TutorialWindow::Open(const std::string& text) {
    if (_tipText) _tipText->SetText(text);
    if (!Owner()->ActiveSelf()) Owner()->SetActive(true);
    SetState(WindowState::Opened);
}

void TutorialWindow::Open(const std::vector<std::any>& arguments) {
    // The pointer form of any_cast gives null instead of throwing, so a first argument that is not
    // exactly a std::string opens the window with an empty tip.
    const std::string* text = arguments.empty() ? nullptr : std::any_cast<std::string>(&arguments.front());
    Open(text ? *text : std::string());
}

void TutorialWindow::Close() {
    Owner()->SetActive(false);
    SetState(WindowState::Closed);
}

bool TutorialWindow::Shown() const { return Owner()->ActiveSelf(); }

std::string TutorialWindow::Tip() const { return Shown() && _tipText ? _tipText->GetText() : std::string(); }

}  // namespace game
