#include "app/autoplay/AutoPlayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/InputFeed.h"
#include "app/autoplay/SeenState.h"
#include "engine/log/Log.h"
#include "game/root/Game.h"

namespace app::autoplay {

namespace {
constexpr double StuckSeconds = 1.5;  // walking this long without getting 0.5 m on is stuck
constexpr double AvoidSeconds = 15;   // a station that could not be reached rests this long
constexpr double SwitchMargin = 10;   // a plan gives way only to one this much more pressing
constexpr double UnreachableSeconds = 60;  // a station behind walls is looked at again this much later
constexpr double ReadSeconds = 1.5;        // a window is read this long before its button is pressed

// A time as the log shows it, to a tenth of a second.
std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", t);
    return text;
}

// STACKADE_AUTOPLAY_LOG set: every plan taken, on the standard error, for tuning.
bool Logging() {
    static const bool on = std::getenv("STACKADE_AUTOPLAY_LOG") != nullptr;
    return on;
}
}  // namespace

void AutoPlayer::BeforeStep(long long step) {
    if (step % StepsPerLook != 0) return;
    Look();
    Act();
}

void AutoPlayer::Look() {
    _seen = Observation::FromDump(SeenState::Of(_game));
    if (_seen.level != _memory.level) {
        // The staff and the player keep their upgrades from level to level.
        Memory next;
        next.upgradePrices = std::move(_memory.upgradePrices);
        next.upgradesSeenAt = _memory.upgradesSeenAt;
        _memory = std::move(next);
        _memory.level = _seen.level;
        _plan.reset();
        _walker.Replan();
    }
    if (_seen.guide.playing && _seen.guide.hasTarget) _memory.guideLed = true;
    _memory.gateFullHealth = std::max(_memory.gateFullHealth, _seen.gateHealth);
    if (_seen.playerHealth < _memory.playerHealth) _memory.hitAt = _seen.time;
    _memory.playerHealth = _seen.playerHealth;
    for (const Observation::Gate& g : _seen.gates) _memory.gateFull[g.id] = std::max(_memory.gateFull[g.id], g.health);
    if (!_seen.upgradeRows.empty()) {
        _memory.upgradesSeenAt = _seen.time;
        for (const UpgradeRow& r : _seen.upgradeRows) _memory.upgradePrices[r.type] = r.price;
    }
    if (_seen.victory && _seen.level != _wonLevel) {
        _wonLevel = _seen.level;
        ++_levelsWon;
    }
}

void AutoPlayer::Hold(engine::Vec2 d) {
    // The same push again changes nothing; a recording stays short.
    if (_held && glm::length(*_held - d) < 0.02f) return;
    _held = d;
    _feed.Apply({InputEvent::Kind::Joystick, d.x, d.y, {}});
}

void AutoPlayer::Release() {
    if (!_held) return;
    _held.reset();
    _feed.Apply({InputEvent::Kind::ReleaseJoystick, 0, 0, {}});
}

void AutoPlayer::Drop(bool avoidStation) {
    if (_plan && avoidStation && _plan->stationId >= 0) _memory.avoid.emplace_back(_plan->stationId, _seen.time + AvoidSeconds);
    _plan.reset();
    _walker.Replan();
}

const Station* AutoPlayer::Target(const Observation& o) {
    if (!_plan) return nullptr;
    if (!_plan->spot) return o.Find(_plan->stationId);
    _spot = _plan->spot(o);
    return _spot ? &*_spot : nullptr;
}

void AutoPlayer::Act() {
    const Observation& o = _seen;
    // Knocked out, or riding the helicopter: nothing to steer, but windows still take taps.
    if (!o.playerAlive || (!o.onGround && o.windows.size() <= 1)) {
        Release();
        if (_plan && _plan->click.empty()) Drop(false);
        if (!o.WindowOpen("VictoryWindow") && !o.WindowOpen("MainWindow")) return;
    }
    if (_plan) {
        const bool timedOut = o.time - _planStarted > _plan->giveUpAfter;
        if (_plan->click.empty() && (!Target(o) || (_plan->done && _plan->done(o))))
            Drop(false);
        else if (!_plan->click.empty() && _clickedAt >= 0 && o.time - _clickedAt > 0.5)
            Drop(false);
        else if (timedOut)
            Drop(!_arrived);
    }
    std::optional<Plan> next = _chooser.Choose(o, _memory);
    if (next && (!_plan || (next->priority > _plan->priority + SwitchMargin && next->goal != _plan->goal))) {
        _plan = std::move(next);
        _planStarted = o.time;
        _clickedAt = -1;
        _arrived = false;
        _stuck = 0;
        _progressAt = {o.playerX, o.playerZ};
        _progressTime = o.time;
        _walker.Replan();
        if (Logging())
            std::fprintf(stderr, "autoplay %7.2f level %d: %s (station %d) at %.1f %.1f, soft %.0f, carrying %d\n", o.time,
                         o.level, _plan->goal.c_str(), _plan->stationId, o.playerX, o.playerZ, o.soft, o.Carried());
    }
    if (!_plan) {
        Release();
        return;
    }
    if (_guard.Watch(o, *_plan, _plan->click.empty() ? Target(o) : nullptr)) {
        engine::Log::Info("autoplay {0}: gives up \"{1}\" (station {2}) for {3} s: no progress in {4} s", Seconds(o.time),
                          _plan->goal, _plan->stationId, ProgressGuard::RestSeconds, ProgressGuard::StallSeconds);
        _memory.Rest(*_plan, o.time + ProgressGuard::RestSeconds);
        Release();
        Drop(false);
        return;
    }
    if (!_plan->click.empty()) {
        Release();
        if (_clickedAt < 0 && o.time - _planStarted >= ReadSeconds) {
            std::string why;
            if (!_feed.Apply({InputEvent::Kind::Click, 0, 0, _plan->click}, why) && Logging())
                std::fprintf(stderr, "autoplay %7.2f: %s: %s\n", o.time, _plan->click.c_str(), why.c_str());
            _clickedAt = o.time;
        }
        return;
    }
    const Station* target = Target(o);
    if (!target) return;
    auto dir = _walker.Steer(o, *target);
    if (_walker.Unreachable()) {
        if (Logging()) std::fprintf(stderr, "autoplay %7.2f: station %d cannot be reached\n", o.time, target->id);
        _memory.avoid.emplace_back(target->id, o.time + UnreachableSeconds);
        Release();
        Drop(false);
        return;
    }
    if (!dir) {
        if (!_arrived || !_plan->progress) {
            _progressValue = _plan->progress ? _plan->progress(o) : 0;
            _progressSince = o.time;
        } else {
            const double v = _plan->progress(o);
            if (_plan->progressMustRise ? v > _progressValue : v != _progressValue) {
                _progressValue = v;
                _progressSince = o.time;
            } else {
                _progressValue = v;  // a fall is no progress, but the next rise counts from here
                if (o.time - _progressSince > _plan->stallSeconds) {
                    if (Logging()) std::fprintf(stderr, "autoplay %7.2f: station %d takes nothing\n", o.time, target->id);
                    _memory.avoid.emplace_back(target->id, o.time + _plan->restSeconds);
                    Drop(false);
                    return;
                }
            }
        }
        _arrived = true;
        Release();
        return;
    }
    Hold(*dir);
    const engine::Vec2 at{o.playerX, o.playerZ};
    if (glm::length(at - _progressAt) > 0.5f) {
        _progressAt = at;
        _progressTime = o.time;
    } else if (o.time - _progressTime > StuckSeconds) {
        _progressTime = o.time;
        // The game lets go of the joystick while it turns input off (the camera flying to
        // something the guide shows): the push is given again.
        Release();
        _walker.Replan();
        if (++_stuck >= 3) Drop(true);
    }
}

}  // namespace app::autoplay
