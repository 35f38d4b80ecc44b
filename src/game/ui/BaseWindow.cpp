#include "game/ui/BaseWindow.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

void BaseWindow::DescribeFields(engine::FieldVisitor& f) {
    f("_addToOpenedStack", _addToOpenedStack);
    f("_toOpenedOverStack", _toOpenedOverStack);
    f("_ignoreAnimations", _ignoreAnimations);
}

void BaseWindow::InitWindow() {
    _state = WindowState::Closed;
    Owner()->SetActive(false);
}

void BaseWindow::Open(const std::vector<std::any>&) {
    Owner()->SetActive(true);
    _state = WindowState::Opened;
    Opened.Raise(this);
}

void BaseWindow::Close() {
    Owner()->SetActive(false);
    _state = WindowState::Closed;
    Closed.Raise(this);
}

}  // namespace game
