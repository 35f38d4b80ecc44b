#include "game/units/CameraLook.h"

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "game/units/GameCamera.h"

namespace game {

void CameraLook::Construct(engine::Container& c) {
    _container = &c;
    _gameCamera = c.Resolve<GameCamera>();
}

void CameraLook::Launch() {
    // A look built in the same template as the camera finds it on first use.
    if (!_gameCamera && _container) _gameCamera = _container->Resolve<GameCamera>();
    if (_gameCamera) _gameCamera->TutorialMoveTo(_target, true);
}

void CameraLook::DescribeFields(engine::FieldVisitor& f) { f("_target", _target); }

}  // namespace game
