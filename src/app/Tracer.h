#pragma once
// Per-second samples of a run as JSON lines, for the balance report: what a player would
// watch (money, gate health, enemies, the wave, deaths) and what is still for sale.
//
//   {"t": 12, "level": 1, "soft": 40, "hard": 0, "wave": 1, "wave_state": "running",
//    "victory": false, "enemies": 3, "gate": 280, "alive": true, "carried": 4,
//    "for_sale": {"BuyPoint@5,14": 60}}
//
// A station's name is its kind and where it stands; it leaves "for_sale" when bought.
#include <cstdio>
#include <string>

namespace game {
class Game;
}

namespace app {

class Tracer {
public:
    Tracer(const game::Game& game, const std::string& path);
    ~Tracer();
    Tracer(const Tracer&) = delete;
    Tracer& operator=(const Tracer&) = delete;
    bool Ok(std::string& error) const;
    // After each step: a sample on every whole second of game time, and one at the step a
    // level is won (the victory window may be gone within the second).
    void AfterStep(long long step);
    // The last sample, at the end of the run.
    void Finish(long long steps);

private:
    void Sample(double t);

    const game::Game& _game;
    std::string _path;
    std::FILE* _file = nullptr;
    std::string _error;
    bool _finished = false;
    bool _won = false;
};

}  // namespace app
