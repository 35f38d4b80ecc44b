/*
 * Tells when a followed goal has stalled by keeping one record per plan key and comparing each
 * look with it. Watch first drops records not looked at for SamePursuitGap, then opens a record or
 * updates the one it finds, and each kind of change restarts that record's stall clock. Time comes
 * from the observation, so no clock is read here.
 */
#include "app/autoplay/ProgressGuard.h"

#include <algorithm>
#include <cmath>

namespace app::autoplay {

namespace {
// How far the player stands outside the zone; 0 inside it.
float Outside(const Observation& o, const Zone& z) {
    // With minX 2 and maxX 6, a player at 0 gives 2, at 4 gives 0 and at 9 gives 3.
    const float dx = std::max({z.minX - o.playerX, 0.0f, o.playerX - z.maxX});
    const float dz = std::max({z.minZ - o.playerZ, 0.0f, o.playerZ - z.maxZ});
    return std::hypot(dx, dz);
}
}  // namespace

std::vector<double> ProgressGuard::Holdings(const Observation& o) {
    std::vector<double> h{o.soft, o.hard, static_cast<double>(o.Followers())};
    for (const auto& [kind, n] : o.carried) h.push_back(n);
    return h;
}

bool ProgressGuard::Watch(const Observation& o, const Plan& plan, const Station* target) {
    // Pursuits not followed for a while are over.
    for (auto it = _pursuits.begin(); it != _pursuits.end();)
        it = o.time - it->second.lastLook > SamePursuitGap ? _pursuits.erase(it) : std::next(it);
    const std::string key = plan.Key();
    const float distance = target && target->hasZone ? Outside(o, target->zone) : 0.0f;
    const auto holdings = Holdings(o);
    auto it = _pursuits.find(key);
    if (it == _pursuits.end()) {
        Pursuit p;
        p.since = p.lastLook = o.time;
        p.nearest = distance;
        if (plan.progress) {
            p.value = plan.progress(o);
            p.hasValue = true;
        }
        p.holdings = holdings;
        p.windows = o.windows;
        p.guideStep = o.guide.playing ? o.guide.step : -1;
        _pursuits.emplace(key, std::move(p));
        return false;
    }
    Pursuit& p = it->second;
    bool moved = false;
    // Nearest stays put for smaller gains, so slow steps add up: from 10, 9.7 does not count but
    // 9.5 does. The second test catches the last short step into the zone.
    if (distance <= p.nearest - NearerBy || (distance == 0 && p.nearest > 0)) {
        p.nearest = distance;
        moved = true;
    }
    if (plan.progress) {
        const double v = plan.progress(o);
        if (p.hasValue && (plan.progressMustRise ? v > p.value : v != p.value)) moved = true;
        p.value = v;
        p.hasValue = true;
    }
    if (holdings != p.holdings) {
        p.holdings = holdings;
        moved = true;
    }
    if (o.windows != p.windows) {
        p.windows = o.windows;
        moved = true;
    }
    if (const int step = o.guide.playing ? o.guide.step : -1; step != p.guideStep) {
        p.guideStep = step;
        moved = true;
    }
    p.lastLook = o.time;
    if (moved) p.since = o.time;
    if (plan.idle || o.time - p.since <= StallSeconds) return false;
    // The goal starts with a fresh record if chosen again; p refers into the erased entry and must
    // not be used after this.
    _pursuits.erase(it);
    return true;
}

}  // namespace app::autoplay
