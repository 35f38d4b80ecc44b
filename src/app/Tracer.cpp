/*
 * Writes a run's progress as one JSON line per sample. AfterStep and Finish decide when a sample
 * is due; Sample takes a fresh state dump, condenses it and appends the line. A failed open or
 * write leaves _file null and the reason in _error, so the run goes on while later samples do
 * nothing.
 */
#include "app/Tracer.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "app/autoplay/SeenState.h"
#include "engine/log/Log.h"
#include "engine/core/Container.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/root/Game.h"
#include "game/root/GameInstaller.h"

namespace app {

namespace {
constexpr long long StepsPerSample = 60;  // one a second at the fixed 1/60 s step

// Height is left out: a BuyPoint at [5, 0, 14.04] becomes "BuyPoint@5,14", since %g drops the
// trailing zero.
std::string StationName(const nlohmann::json& p) {
    const auto& pos = p["position"];
    auto coord = [](double v) {
        // One decimal is enough to tell stations apart and reads well in a table.
        char b[32];
        std::snprintf(b, sizeof b, "%g", std::round(v * 10) / 10);
        return std::string(b);
    };
    return p.value("type", "?") + "@" + coord(pos[0].get<double>()) + "," + coord(pos[2].get<double>());
}
}  // namespace

Tracer::Tracer(const game::Game& game, const std::string& path) : _game(game), _path(path) {
    _file = std::fopen(path.c_str(), "w");
    if (!_file) _error = path + ": cannot write the trace (" + std::strerror(errno) + ")";
}

Tracer::~Tracer() {
    if (_file) std::fclose(_file);
}

bool Tracer::Ok(std::string& error) const {
    error = _error;
    return _error.empty();
}

void Tracer::AfterStep(long long step) {
    const game::EnemiesWaveSystem* waves =
        _game.Installer() ? _game.Installer()->Container().Resolve<game::EnemiesWaveSystem>() : nullptr;
    const bool won = waves && waves->Victory();
    // Steps count from 0, so step 59 gives the sample at t = 1. The comparison with _won catches
    // only the step where victory begins; a win at step 89 is sampled at 1.5.
    const bool sample = (step + 1) % StepsPerSample == 0 || (won && !_won);
    _won = won;
    if (sample) Sample(static_cast<double>(step + 1) / StepsPerSample);
}

void Tracer::Finish(long long steps) {
    if (_finished) return;
    _finished = true;
    // Here steps is a count, not an index: 150 steps leave half a second over and add a sample at
    // 2.5, while 120 add none because AfterStep(119) wrote it.
    if (steps % StepsPerSample != 0) Sample(static_cast<double>(steps) / StepsPerSample);
}

void Tracer::Sample(double t) {
    if (!_file) return;
    const nlohmann::json d = autoplay::SeenState::Of(_game);
    nlohmann::json s;
    s["t"] = std::round(t * 1000) / 1000;
    s["level"] = d.value("level", 0);
    s["state"] = d.value("state", "");
    s["soft"] = d.value("soft", 0.0);
    s["hard"] = d.value("hard", 0.0);
    s["wave"] = d.value("wave", 0);
    s["wave_state"] = d.value("wave_state", "");
    s["victory"] = d.value("victory", false);
    s["enemies"] = d.value("enemies", 0);
    // -1 means no gate seen yet, so a broken gate at 0 still counts. Gates at 280 and 120 give
    // 120; without gates the field is null.
    double gate = -1;
    if (d.contains("gates"))
        for (const auto& g : d["gates"]) {
            const double h = g.value("health", 0.0);
            if (gate < 0 || h < gate) gate = h;
        }
    s["gate"] = gate < 0 ? nlohmann::json(nullptr) : nlohmann::json(gate);
    // Without a player entry the empty object makes the defaults apply: alive, carrying 0.
    const nlohmann::json& player = d.contains("player") ? d["player"] : nlohmann::json::object();
    s["alive"] = player.value("alive", true);
    int carried = 0;
    if (player.contains("items"))
        for (const auto& n : player["items"]) carried += n.get<int>();
    s["carried"] = carried;
    // The staff on the ground: hired workers (and those carrying), mechanics, assistants at work.
    int workers = 0, carrying = 0, mechanics = 0, working = 0;
    if (d.contains("staff"))
        for (const auto& u : d["staff"]) {
            const std::string kind = u.value("kind", "");
            if (kind == "worker") {
                ++workers;
                // A loaded worker counts in both numbers, so carrying never exceeds workers.
                if (u.contains("items") && !u["items"].empty()) ++carrying;
            }
            if (kind == "mechanic") ++mechanics;
            if (kind == "assistant" && u.value("working", false)) ++working;
        }
    s["staff"] = {{"workers", workers}, {"carrying", carrying}, {"mechanics", mechanics}, {"assistants_working", working}};
    // Starts as an object so that nothing for sale prints as {} and not null.
    nlohmann::json sale = nlohmann::json::object();
    if (d.contains("points"))
        for (const auto& p : d["points"])
            if (!p.value("bought", false) && p.value("owed", 0.0) > 0 && p.value("active", true))
                sale[StationName(p)] = p["owed"];
    s["for_sale"] = std::move(sale);
    const std::string line = s.dump() + "\n";
    if (std::fwrite(line.data(), 1, line.size(), _file) != line.size()) {
        // The text is built first because logging and closing may change errno.
        _error = _path + ": cannot write the trace (" + std::strerror(errno) + ")";
        engine::Log::Error("{0}", _error);
        std::fclose(_file);
        // Null stops further samples and keeps the destructor from closing the file twice.
        _file = nullptr;
    }
}

}  // namespace app
