#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavAgent.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// An agent that came to rest walks again only once pushed this much beyond its stopping
// distance, so a crowd jostling at the goal does not set it walking back and forth.
constexpr float ResumeMargin = 0.25f;
// Agents this much closer than touching (as a share of their radii) count as in contact.
constexpr float ContactSlack = 0.15f;
// The share of an overlap a walking agent takes when it meets a resting one; the resting
// one takes the rest. Walkers thread through idle crowds without shoving them far.
constexpr float WalkerShare = 0.9f;
// Pushes move an agent no faster than this many times its own walking speed (and at least
// 1 m/s): a dozen neighbours overlapping at once would otherwise fling it, and the crowd
// would gain energy instead of settling. A resting agent gives way slower still.
constexpr float MaxPushSpeed = 1.0f;
constexpr float MaxRestingPushSpeed = 0.25f;
// Seconds an agent presses against the crowd at its goal without getting nearer before it
// gives up and rests there.
constexpr float CrowdPatience = 0.4f;
constexpr float CrowdGain = 0.05f;  // metres that count as getting nearer
// Sight of the next corner is checked every few steps (staggered); pushes can hide it.
constexpr unsigned SightCheckPeriod = 4;
// Sight tests between the ends of plans one step may make, per plan of its budget: agents
// waiting for a flood are tested once each, a wave of them over a few steps.
constexpr int SightTestsPerPlan = 4;
}  // namespace

NavWorld::NavWorld(const NavGridSettings& settings) : _grid(settings), _gridVersion(_grid.Version()) {
    // The first crowd's field has its memory before the first wave: touching a fresh
    // megabyte costs that wave's first frame more than its flood.
    _spareFields.push_back(std::make_unique<NavFlowField>(_grid, NavGrid::NoCell));
}

NavWorld::~NavWorld() {
    for (NavAgent* a : _agents) {
        a->_world = nullptr;
        a->_slot = -1;
    }
}

void NavWorld::Add(NavAgent* agent) {
    agent->_slot = static_cast<int>(_agents.size());
    agent->_serial = ++_nextSerial;
    _agents.push_back(agent);
}

void NavWorld::Remove(NavAgent* agent) {
    int i = agent->_slot;
    if (i < 0 || i >= static_cast<int>(_agents.size()) || _agents[i] != agent) return;
    _agents[i] = _agents.back();
    _agents[i]->_slot = i;
    _agents.pop_back();
    agent->_slot = -1;
}

void NavWorld::Step(float dt) {
    ++_frame;
    Sync();
    Plan();
    if (_agents.empty()) return;
    if (!(dt > 0.0f)) dt = 0.0f;
    Walk(dt);
    Separate(dt);
    Finish(dt);
}

void NavWorld::Sync() {
    if (_grid.Version() != _gridVersion) {
        _gridVersion = _grid.Version();
        // Their memory serves the fields of the new grid: a fresh megabyte would cost the
        // first frame after the change more in page faults than the flood itself.
        for (CachedField& c : _fields)
            if (_spareFields.size() < static_cast<std::size_t>(_maxFlowFields))
                _spareFields.push_back(std::move(c.field));
        _fields.clear();
        for (NavAgent* a : _agents)
            if (a->_hasDestination) {
                a->_needsPlan = true;
                a->_pathPending = true;
            }
    }
    for (NavAgent* a : _agents) {
        // Someone moved the object (a teleport through its transform): walk on from there.
        Transform& t = a->GetTransform();
        if (t.Version() == a->_transformVersion) continue;
        a->_transformVersion = t.Version();
        Vec3 p = _grid.ClampToBounds(t.Position());
        if (math::DistanceXZ(p, a->_position) > 1e-4f) {
            a->_position = p;
            if (a->_hasDestination) a->_needsPlan = true;
        }
    }
}

// --- planning ---

void NavWorld::Plan() {
    _planning.clear();
    for (NavAgent* a : _agents)
        if (a->_needsPlan && a->_hasDestination) _planning.push_back(a);
    if (_planning.empty()) return;
    // Over budget, those planned longest ago go first: agents that ask anew every step would
    // otherwise keep the budget for good and leave the rest of the list pending.
    if (_planning.size() > static_cast<std::size_t>(_plansPerStep))
        std::stable_sort(_planning.begin(), _planning.end(),
                         [](const NavAgent* x, const NavAgent* y) { return x->_plannedAt < y->_plannedAt; });

    _ends.clear();
    _sharing.clear();
    for (NavAgent* a : _agents)
        if (a->_path.Valid() && !a->_needsPlan) ++_sharing[a->_goalCell];
    for (NavAgent* a : _planning) {
        _ends.push_back(EndsOf(*a));
        if (_ends.back().status != NavPath::Status::Invalid) ++_sharing[_ends.back().endCell];
    }
    _floodLeft = static_cast<std::size_t>(_floodCellsPerStep);
    _sightTestsLeft = SightTestsPerPlan * _plansPerStep;
    int plans = 0;
    for (std::size_t i = 0; i < _planning.size() && plans < _plansPerStep; ++i) {
        const auto& e = _ends[i];
        if (PlanOne(*_planning[i], e, e.status == NavPath::Status::Invalid ? 0 : _sharing[e.endCell])) ++plans;
    }
    // Fields nobody used for a while go first when over the limit.
    while (static_cast<int>(_fields.size()) > _maxFlowFields) {
        auto oldest = std::min_element(_fields.begin(), _fields.end(),
                                       [](const CachedField& x, const CachedField& y) { return x.lastUsed < y.lastUsed; });
        _fields.erase(oldest);
    }
}

bool NavWorld::PlanOne(NavAgent& a, const NavPathfinder::Ends& e, int sharing) {
    if (e.status != NavPath::Status::Invalid && !a._sightKnown) {
        if (_sightTestsLeft == 0) return false;  // tested next step
        --_sightTestsLeft;
    }
    NavPath& path = _scratchPath;
    path.Clear();
    bool fromField = false;
    if (e.status == NavPath::Status::Invalid) {
        // Nothing to walk on: no path.
    } else if (InSight(a, e)) {
        ++_stats.straightPaths;
        path.corners = {e.start, e.end};
    } else {
        _cells.clear();
        NavFlowField* field = FieldFor(e.endCell, sharing >= _flowFieldMinAgents);
        auto progress = field ? field->Spread(e.startCell, e.island, _floodLeft) : NavFlowField::Progress::Unreachable;
        if (progress == NavFlowField::Progress::OutOfBudget) return false;  // the flood goes on next step
        if (progress == NavFlowField::Progress::Reached) {
            field->Trace(e.startCell, _cells);
            fromField = true;
            ++_stats.flowFieldPaths;
        } else {
            ++_stats.searches;
            _finder.SearchCells(_grid, e.startCell, e.endCell, _cells);
        }
        // No cells cannot happen while the islands agree; stand still rather than walk blind.
        if (!_cells.empty()) NavPathfinder::BuildCorners(_grid, _cells, e.start, e.end, path.corners);
    }
    ++_stats.plans;
    a._plannedAt = _frame;
    if (path.corners.empty()) {
        a._path.Clear();
        a.AcceptPath(false, -1);
        return true;
    }
    path.status = e.status;
    std::swap(a._path, path);
    a.AcceptPath(fromField, e.endCell);
    return true;
}

const NavPathfinder::Ends& NavWorld::EndsOf(NavAgent& a) {
    // An agent waiting for a flood asks again every step, mostly from the same spot.
    if (a._endsVersion != _grid.Version() || a._endsFrom != a._position || a._endsTo != a._destination) {
        a._ends = NavPathfinder::ResolveEnds(_grid, a._position, a._destination);
        a._endsVersion = _grid.Version();
        a._endsFrom = a._position;
        a._endsTo = a._destination;
        a._sightKnown = false;
    }
    return a._ends;
}

bool NavWorld::InSight(NavAgent& a, const NavPathfinder::Ends& e) {
    if (!a._sightKnown) {
        a._sightClear = _grid.HasLineOfSight(e.start, e.end);
        a._sightKnown = true;
    }
    return a._sightClear;
}

NavFlowField* NavWorld::FieldFor(int goalCell, bool create) {
    for (CachedField& c : _fields)
        if (c.field->GoalCell() == goalCell && !c.field->IsStale()) {
            c.lastUsed = _frame;
            return c.field.get();
        }
    if (!create) return nullptr;
    ++_stats.flowFieldsBuilt;
    if (_spareFields.empty()) {
        _fields.push_back({std::make_unique<NavFlowField>(_grid, goalCell), _frame});
    } else {
        _fields.push_back({std::move(_spareFields.back()), _frame});
        _spareFields.pop_back();
        _fields.back().field->Restart(goalCell);
    }
    return _fields.back().field.get();
}

// --- moving ---

void NavWorld::Walk(float dt) {
    for (NavAgent* ap : _agents) {
        NavAgent& a = *ap;
        a._from = a._position;
        a._planned = a._position;
        a._heading = Vec3(0.0f);
        a._crowdAhead = false;
        if (!a._path.Valid() || a._stopped || dt <= 0.0f) {
            a._moveSpeed = 0.0f;
            continue;
        }
        float rem = a.RemainingFrom(a._position);
        if (a._arrived && rem > a._stoppingDistance + ResumeMargin) a._arrived = false;
        if (a._arrived || a._held) {
            a._moveSpeed = 0.0f;
            continue;
        }
        float top = a._speed;
        if (a._autoBraking && a._acceleration > 0.0f) {
            // Brake so as to come to rest at the stopping distance; a small floor keeps the
            // approach from taking forever.
            float brake = std::sqrt(2.0f * a._acceleration * std::max(rem - a._stoppingDistance, 0.0f));
            top = std::min(top, std::max(brake, 0.1f * a._speed));
        }
        a._moveSpeed = a._acceleration > 0.0f ? math::MoveTowards(a._moveSpeed, top, a._acceleration * dt) : top;
        float left = std::min(a._moveSpeed * dt, rem);
        const auto& c = a._path.corners;
        Vec3 p = a._position;
        std::size_t i = a._next < c.size() ? a._next : c.size() - 1;
        while (left > 0.0f) {
            Vec3 leg = c[i] - p;
            leg.y = 0.0f;
            float len = glm::length(leg);
            if (len > 1e-6f && a._heading == Vec3(0.0f)) a._heading = leg / len;
            if (len > left) {
                p += leg * (left / len);
                break;
            }
            p = c[i];
            left -= len;
            if (i + 1 >= c.size()) break;
            ++i;
        }
        a._next = i;
        a._planned = Vec3(p.x, _grid.FloorHeight(), p.z);
    }
}

void NavWorld::Separate(float dt) {
    std::size_t n = _agents.size();
    _push.assign(n, Vec3(0.0f));
    float maxRadius = 0.0f;
    for (NavAgent* a : _agents) maxRadius = std::max(maxRadius, a->_radius);
    // Buckets one contact distance wide: each agent's neighbours lie in the 3 x 3 around it.
    const NavGridSettings& s = _grid.Settings();
    float size = std::max(2.0f * maxRadius * (1.0f + ContactSlack), 0.25f);
    float spanX = _grid.Width() * _grid.CellSize(), spanZ = _grid.Depth() * _grid.CellSize();
    int bw = std::max(1, static_cast<int>(std::ceil(spanX / size)));
    int bd = std::max(1, static_cast<int>(std::ceil(spanZ / size)));
    // A huge grid with tiny agents would make a huge bucket table; coarser buckets stay correct.
    while (static_cast<std::size_t>(bw) * bd > 4 * n + 65536 && size < spanX + spanZ) {
        size *= 2.0f;
        bw = std::max(1, static_cast<int>(std::ceil(spanX / size)));
        bd = std::max(1, static_cast<int>(std::ceil(spanZ / size)));
    }
    _bucketStart.assign(static_cast<std::size_t>(bw) * bd + 1, 0);
    _bucketOf.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& p = _agents[i]->_from;
        int bx = std::clamp(static_cast<int>((p.x - s.min.x) / size), 0, bw - 1);
        int bz = std::clamp(static_cast<int>((p.z - s.min.z) / size), 0, bd - 1);
        _bucketOf[i] = bz * bw + bx;
        ++_bucketStart[_bucketOf[i] + 1];
    }
    for (std::size_t b = 1; b < _bucketStart.size(); ++b) _bucketStart[b] += _bucketStart[b - 1];
    // The agents in bucket order, with what the pair test reads, side by side in memory.
    _sep.resize(n);
    {
        std::vector<int>& fill = _cells;  // reused as the running insert position per bucket
        fill.assign(_bucketStart.begin(), _bucketStart.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const NavAgent& a = *_agents[i];
            SepItem& it = _sep[fill[_bucketOf[i]]++];
            it.x = a._from.x;
            it.z = a._from.z;
            it.radius = a._radius;
            it.goal = a._goalCell;
            it.serial = a._serial;
            it.agent = static_cast<int>(i);
            it.rest = a.Settled();
            it.member = a._path.Valid() && (a._arrived || a._held);
            it.crowd = a._arrived || (a._held && a._anchored);
            it.rem = a._path.Valid() ? a.RemainingFrom(a._from) : 0.0f;
        }
    }

    _links.clear();
    for (std::size_t k = 0; k < n; ++k) {
        const SepItem& ai = _sep[k];
        std::size_t i = static_cast<std::size_t>(ai.agent);
        NavAgent& a = *_agents[i];
        bool aRest = ai.rest;
        bool crowdable = a._path.Valid() && !a._arrived && !a._stopped;
        Vec3 step = a._planned - a._from;
        step.y = 0.0f;
        Vec3 push(0.0f);
        int bx = _bucketOf[i] % bw, bz = _bucketOf[i] / bw;
        // Most of the 3 x 3 are out of reach: first the ones in contact are picked out of
        // each row of buckets (one run in memory) without a branch, then each is taken in
        // the order of the row, so the sums come out as they would one by one.
        constexpr int Batch = 64;
        int near[Batch];
        int nearCount = 0;
        const int x0 = std::max(bx - 1, 0), x1 = std::min(bx + 1, bw - 1);
        auto takeNear = [&] {
            for (int h = 0; h < nearCount; ++h) {
                const SepItem& o = _sep[near[h]];
                float dx = ai.x - o.x, dz = ai.z - o.z;
                float d2 = dx * dx + dz * dz;
                float touch = ai.radius + o.radius;
                bool oRest = o.rest;
                if (crowdable && o.crowd && o.goal == ai.goal && o.rem <= ai.rem + 1e-3f) a._crowdAhead = true;
                if (ai.member && o.member && o.goal == ai.goal && ai.agent < o.agent)
                    _links.push_back({ai.agent, o.agent});
                float d = std::sqrt(d2);
                Vec3 dir;  // from the neighbour towards this agent
                if (d > 1e-5f) {
                    dir = Vec3(dx / d, 0.0f, dz / d);
                } else {
                    // On the same spot: a direction fixed by the pair, opposite for each.
                    unsigned key = ai.serial ^ o.serial;
                    float ang = static_cast<float>(key) * 2.3999632f;
                    dir = Vec3(std::cos(ang), 0.0f, std::sin(ang));
                    if (ai.serial > o.serial) dir = -dir;
                }
                // Walking into someone in contact: give up that part of the step and
                // step aside instead. Agents following one field walk the same line,
                // and walking on into each other would stack them in a queue or shove
                // them back and forth; sliding round a resting agent spreads a crowd,
                // and two walkers meeting head-on each keep to their right.
                // Of two walkers closing on one goal, the nearer has the way.
                bool sameGoal = !aRest && !oRest && ai.goal == o.goal;
                bool behind = ai.rem > o.rem || (ai.rem == o.rem && ai.serial > o.serial);
                float into = -glm::dot(step, dir);
                if (!aRest && into > 0.0f && (!sameGoal || behind)) {
                    Vec3 side(dir.z, 0.0f, -dir.x);
                    float sd = glm::dot(side, a._heading);
                    if (!oRest && glm::dot(a._heading, dir) < -0.5f)
                        sd = glm::dot(side, Vec3(a._heading.z, 0.0f, -a._heading.x));
                    else if (std::fabs(sd) < 0.2f)
                        sd = (ai.serial & 1u) ? 1.0f : -1.0f;
                    step += dir * into + side * ((sd >= 0.0f ? 1.0f : -1.0f) * into);
                }
                if (d >= touch) continue;
                float share = aRest == oRest ? 0.5f : (aRest ? 1.0f - WalkerShare : WalkerShare);
                // ...or several arriving together would hold each other off it for good.
                if (sameGoal) share = behind ? WalkerShare : 1.0f - WalkerShare;
                push += dir * ((touch - d) * share);
            }
            nearCount = 0;
        };
        for (int z = std::max(bz - 1, 0); z <= std::min(bz + 1, bd - 1); ++z) {
            const int end = _bucketStart[z * bw + x1 + 1];
            for (int m = _bucketStart[z * bw + x0]; m < end; ++m) {
                const SepItem& o = _sep[m];
                float dx = ai.x - o.x, dz = ai.z - o.z;
                float d2 = dx * dx + dz * dz;
                float touch = ai.radius + o.radius;
                float contact = touch * (1.0f + ContactSlack);
                near[nearCount] = m;
                nearCount += (d2 < contact * contact) & (static_cast<std::size_t>(m) != k);
                if (nearCount == Batch) takeNear();
            }
        }
        takeNear();
        float cap = (aRest ? MaxRestingPushSpeed : MaxPushSpeed) * std::max(a._speed, 1.0f) * dt;
        float len = glm::length(push);
        if (len > cap) push *= cap / len;
        _push[i] = step + push;
    }
    AnchorCrowds();
}

void NavWorld::AnchorCrowds() {
    // A resting crowd stays only while it hangs together with someone who really arrived:
    // walk the contacts out from those. Otherwise two waiting agents could hold each other
    // in place for good after the one at the goal left.
    std::size_t n = _agents.size();
    _linkStart.assign(n + 1, 0);
    for (const auto& l : _links) {
        ++_linkStart[l.first + 1];
        ++_linkStart[l.second + 1];
    }
    for (std::size_t i = 1; i <= n; ++i) _linkStart[i] += _linkStart[i - 1];
    _linkTo.resize(_links.size() * 2);
    _cells.assign(_linkStart.begin(), _linkStart.end() - 1);  // running insert positions
    for (const auto& l : _links) {
        _linkTo[_cells[l.first]++] = l.second;
        _linkTo[_cells[l.second]++] = l.first;
    }
    _queue.clear();
    for (std::size_t i = 0; i < n; ++i) {
        NavAgent& a = *_agents[i];
        a._anchored = a._arrived;
        if (a._arrived) _queue.push_back(static_cast<int>(i));
    }
    for (std::size_t q = 0; q < _queue.size(); ++q)
        for (int k = _linkStart[_queue[q]]; k < _linkStart[_queue[q] + 1]; ++k) {
            NavAgent& b = *_agents[_linkTo[k]];
            if (b._anchored || !b._held) continue;
            b._anchored = true;
            _queue.push_back(_linkTo[k]);
        }
}

Vec3 NavWorld::HoldByWalls(const Vec3& from, const Vec3& to) const {
    // An agent already inside a blocked cell (warped or built over) may walk out freely.
    if (_grid.IsWalkable(to) || !_grid.IsWalkable(from)) return to;
    Vec3 alongX(to.x, to.y, from.z), alongZ(from.x, to.y, to.z);
    if (_grid.IsWalkable(alongX)) return alongX;
    if (_grid.IsWalkable(alongZ)) return alongZ;
    return from;
}

void NavWorld::Finish(float dt) {
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        NavAgent& a = *_agents[i];
        Vec3 p = HoldByWalls(a._from, _grid.ClampToBounds(a._from + _push[i]));
        a._position = p;
        a._velocity = dt > 0.0f ? (p - a._from) / dt : Vec3(0.0f);
        a._velocity.y = 0.0f;

        if (a._path.Valid()) {
            float rem = a.RemainingFrom(p);
            a._remaining = rem;
            if (!a._arrived && (rem < a._stoppingDistance || rem <= 1e-4f)) {
                a._arrived = true;
                a._held = false;
                a._moveSpeed = 0.0f;
            }
            // Joining the crowd already standing at the goal instead of shoving into it: an
            // agent pressing against it from behind without getting nearer for a while rests
            // there (meanwhile it slides round the crowd, which spreads it), and rests until
            // it has been cut off from those who arrived for as long (the crowd moved on, or
            // the ones in front left).
            if (a._held) {
                a._crowdTime = a._anchored ? 0.0f : a._crowdTime + dt;
                if (a._crowdTime > CrowdPatience) {
                    a._held = false;
                    a._crowdTime = 0.0f;
                    a._crowdBest = rem;
                }
            } else if (!a._arrived && !a._stopped) {
                if (!a._crowdAhead || rem < a._crowdBest - CrowdGain) {
                    a._crowdBest = rem;
                    a._crowdTime = 0.0f;
                } else {
                    a._crowdTime += dt;
                }
                if (a._crowdTime > CrowdPatience) {
                    a._held = true;
                    a._crowdTime = 0.0f;
                }
            }
            if (a._held) a._moveSpeed = 0.0f;
            // Pushed off the line: skip a corner now in sight, plan again if the next is hidden.
            if (!a._arrived && !a._held && !a._needsPlan && (a._serial + _frame) % SightCheckPeriod == 0) {
                const auto& c = a._path.corners;
                if (a._next + 1 < c.size() && _grid.HasLineOfSight(p, c[a._next + 1]))
                    ++a._next;
                else if (!_grid.HasLineOfSight(p, c[a._next]))
                    a._needsPlan = true;
            }
        }

        if (a._updateRotation && a._heading != Vec3(0.0f)) {
            float want = math::YawOf(a._heading);
            float turn = math::DeltaAngle(a._yaw, want);
            float maxTurn = a._angularSpeed * dt;
            a._yaw += std::clamp(turn, -maxTurn, maxTurn);
        }
        Transform& t = a.GetTransform();
        bool turned = a._updateRotation && a._heading != Vec3(0.0f);
        if (p != a._from) t.SetPosition(p);
        if (turned) t.SetRotation(math::Euler(0.0f, a._yaw, 0.0f));
        a._transformVersion = t.Version();
    }
}

}  // namespace engine
