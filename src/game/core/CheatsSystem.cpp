/*
 * Polls the keyboard once per tick and turns key presses into time scale changes, money, staff
 * requests or a reload. Construct has to run first, because until it has resolved the game and the
 * settings, Tick returns at once.
 */
#include "game/core/CheatsSystem.h"

#include "engine/core/Container.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/core/GameSystem.h"
#include "game/economy/ProjectSettings.h"

namespace game {

void CheatsSystem::Construct(engine::Container& c) {
    _game = c.Resolve<GameSystem>();
    _projectSettings = c.Resolve<ProjectSettings>();
}

void CheatsSystem::Tick(float) {
    using engine::Key;
    using engine::Time;
    // The gate looks at the game state, not at the time scale, so a scale of 0 set by P does not
    // close it.
    if (!_projectSettings || !_projectSettings->DevBuild || !_game || _game->GamePaused()) return;
    const auto& keys = _input.GetKeyboard();
    // P stops time from 1 or faster and otherwise returns to 1: 3 becomes 0, while 0 and 0.3
    // become 1.
    if (keys.WasPressed(Key::P)) Time::SetTimeScale(Time::TimeScale() >= 1.0f ? 0.0f : 1.0f);
    // The three speed keys share one rule: above 1 they return to 1, otherwise they set their own
    // value. So F11 takes 1 to 3, and F12 pressed next goes back to 1 rather than up to 10.
    if (keys.WasPressed(Key::F11)) Time::SetTimeScale(Time::TimeScale() > 1.0f ? 1.0f : 3.0f);
    if (keys.WasPressed(Key::F4)) Time::SetTimeScale(Time::TimeScale() > 1.0f ? 1.0f : 0.3f);
    if (keys.WasPressed(Key::F12)) Time::SetTimeScale(Time::TimeScale() > 1.0f ? 1.0f : 10.0f);
    if (keys.WasPressed(Key::S)) _game->AddCurrency(GameParamType::Soft, 100000);
    if (keys.WasPressed(Key::H)) _game->AddCurrency(GameParamType::Hard, 100000);
    if (keys.WasPressed(Key::W)) OnStaffKey.Raise(GameParamType::ClerkCount);
    if (keys.WasPressed(Key::M)) OnStaffKey.Raise(GameParamType::MechanicCount);
    if (keys.WasPressed(Key::R) && _reload) _reload();
}

}  // namespace game
