#include "game/ui/GameWindow.h"

#include <sstream>

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/core/GameSystem.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"

namespace game {

void GameWindow::DescribeFields(engine::FieldVisitor& f) {
    BaseWindow::DescribeFields(f);
    f("_softText", _softText);
    f("_hardText", _hardText);
}

void GameWindow::Construct(engine::Container& container) { _params = container.Resolve<GameParamFactory>(); }

void GameWindow::Open(const std::vector<std::any>& arguments) {
    if (_params) {
        if (GameParam* soft = _params->GetParam<GameSystem>(GameParamType::Soft))
            _softChanged = soft->UpdatedEvent.Subscribe([this] { Refresh(); });
        if (GameParam* hard = _params->GetParam<GameSystem>(GameParamType::Hard))
            _hardChanged = hard->UpdatedEvent.Subscribe([this] { Refresh(); });
    }
    Refresh();
    BaseWindow::Open(arguments);
}

void GameWindow::Close() {
    _softChanged.Reset();
    _hardChanged.Reset();
    BaseWindow::Close();
}

void GameWindow::Refresh() {
    if (!_params) return;
    // Money as a whole number; premium currency in its plain number form.
    if (_softText) _softText->SetText(std::to_string(static_cast<long long>(_params->GetParamValue<GameSystem>(GameParamType::Soft))));
    if (_hardText) {
        std::ostringstream s;
        s << _params->GetParamValue<GameSystem>(GameParamType::Hard);
        _hardText->SetText(s.str());
    }
}

}  // namespace game
