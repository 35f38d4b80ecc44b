/*
 * Runs a state machine over named states: each Tick advances the current state's normalized time,
 * moves a running fade on, then takes at most one transition. Parameters are keyed by the hash of
 * their name; a value is stored on the first set, and until then reads fall back to the declared
 * default. State changes from Play, CrossFade and transitions meet in Enter, which replaces the
 * playback position and then raises OnStateChanged. A set _previous means a fade is running, and
 * transitions wait until it ends.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Returned by reference when there is no state, so it has to outlive the call.
const std::string kNone;
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, so ids may be kept in static constants.
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended into the upper bits where char
        // is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// ---- parameters ----

Animator::Value* Animator::Find(int id) {
    for (auto& v : _values)
        if (v.id == id) return &v;
    return nullptr;
}

const Animator::Value* Animator::Find(int id) const { return const_cast<Animator*>(this)->Find(id); }

const Animator::Parameter* Animator::Declared(int id) const {
    for (auto& p : parameters)
        if (StringToHash(p.name) == id) return &p;
    return nullptr;
}

// The declared type wins over the setter's, so SetFloat on a declared Bool stores a Bool; an
// undeclared parameter takes the type of its first setter. The reference holds only until another
// value is added.
Animator::Value& Animator::Write(int id, ParameterType type) {
    if (Value* v = Find(id)) return *v;
    const Parameter* d = Declared(id);
    _values.push_back({id, d ? d->type : type, 0, 0});
    return _values.back();
}

float Animator::ReadFloat(int id) const {
    if (const Value* v = Find(id)) return v->type == ParameterType::Float ? v->f : static_cast<float>(v->i);
    if (const Parameter* d = Declared(id)) return d->defaultValue;
    return 0;
}

int Animator::ReadInt(int id) const {
    if (const Value* v = Find(id)) return v->type == ParameterType::Float ? static_cast<int>(v->f) : v->i;
    if (const Parameter* d = Declared(id)) return static_cast<int>(d->defaultValue);
    return 0;
}

void Animator::SetFloat(int id, float value) {
    Value& v = Write(id, ParameterType::Float);
    bool flag = v.type == ParameterType::Bool || v.type == ParameterType::Trigger;
    // A flag becomes 0 or 1 before any truncation: 0.4 sets a Bool to 1, while an Int given 2.7
    // keeps 2 in both fields.
    v.i = flag ? (value != 0 ? 1 : 0) : static_cast<int>(value);
    v.f = v.type == ParameterType::Float ? value : static_cast<float>(v.i);
}

void Animator::SetInteger(int id, int value) {
    Value& v = Write(id, ParameterType::Int);
    v.i = value;
    v.f = static_cast<float>(value);
}

void Animator::SetBool(int id, bool value) {
    Value& v = Write(id, ParameterType::Bool);
    v.i = value ? 1 : 0;
    v.f = static_cast<float>(v.i);
}

void Animator::SetTrigger(int id) {
    Value& v = Write(id, ParameterType::Trigger);
    v.i = 1;
    v.f = 1;
}

void Animator::ResetTrigger(int id) { SetBool(id, false); }

float Animator::GetFloat(int id) const { return ReadFloat(id); }
int Animator::GetInteger(int id) const { return ReadInt(id); }
bool Animator::GetBool(int id) const { return ReadFloat(id) != 0; }

void Animator::SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
void Animator::SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
void Animator::SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
void Animator::SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
void Animator::ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
float Animator::GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
int Animator::GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
bool Animator::GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

bool Animator::HasParameter(std::string_view name) const {
    int id = StringToHash(name);
    return Find(id) || Declared(id);
}

// ---- layers ----

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0) return;
    if (!_layersTouched) {
        // The first write copies the defaults, so runtime changes leave the described field alone.
        _layerWeights = defaultLayerWeights;
        _layersTouched = true;
    }
    auto n = static_cast<std::size_t>(layer);
    if (_layerWeights.size() <= n) {
        std::size_t old = _layerWeights.size();
        _layerWeights.resize(n + 1, 0.0f);
        // Layer 0 counts as full weight when nothing is listed, and growing the list must keep
        // that: setting layer 2 to 0.5 on an empty list gives 1, 0, 0.5.
        if (old == 0) _layerWeights[0] = 1.0f;
    }
    _layerWeights[n] = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0) return 0;
    const auto& w = _layersTouched ? _layerWeights : defaultLayerWeights;
    auto n = static_cast<std::size_t>(layer);
    if (n < w.size()) return w[n];
    return layer == 0 ? 1.0f : 0.0f;
}

int Animator::LayerCount() const {
    const auto& w = _layersTouched ? _layerWeights : defaultLayerWeights;
    return std::max(1, static_cast<int>(w.size()));
}

// ---- states ----

int Animator::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::DefaultIndex() const {
    // A default name that matches no state gives -1, so nothing is entered; the first state is
    // used only when no name is given.
    if (!defaultState.empty()) return StateIndex(defaultState);
    return states.empty() ? -1 : 0;
}

const Animator::State* Animator::StateAt(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < states.size() ? &states[index] : nullptr;
}

const std::string& Animator::CurrentState() const {
    // Until the first Tick enters the default state, its name is already reported as current.
    const State* s = StateAt(_enterPending && _current < 0 ? DefaultIndex() : _current);
    return s ? s->name : kNone;
}

const std::string& Animator::PreviousState() const {
    const State* s = StateAt(_previous);
    return s ? s->name : kNone;
}

float Animator::StateProgress() const {
    const State* s = StateAt(_current);
    if (!s) return 0;
    if (!s->loop) return std::min(_normalizedTime, 1.0f);
    // A loop reports the fraction of its present pass, 2.25 giving 0.25, while a one-shot stays at
    // 1 once it has ended.
    return _normalizedTime - std::floor(_normalizedTime);
}

float Animator::BlendWeight() const {
    if (_previous < 0 || _fadeDuration <= 0) return 1;
    return std::min(_fadeElapsed / _fadeDuration, 1.0f);
}

void Animator::Enter(int index, float normalizedTime, int previous, float previousTime, float fade) {
    const State* old = StateAt(_current);
    std::string from = old ? old->name : std::string();
    _enterPending = false;
    bool changed = index != _current;
    _current = index;
    _normalizedTime = normalizedTime;
    _previous = previous;
    _previousTime = previousTime;
    _fadeDuration = fade;
    _fadeElapsed = 0;
    // Raised after the fields are set, so a handler that calls Play or CrossFade acts on the new
    // state. Restarting the same state raises nothing.
    if (changed) OnStateChanged.Raise(from, states[index].name);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    int index = StateIndex(state);
    if (index < 0) {
        Log::Warning("Animator on '{0}': no state '{1}'", Owner() ? Owner()->Path() : std::string(), state);
        return false;
    }
    // A negative time means "make sure it is playing": the current state runs on from where it is,
    // while zero or more restarts it there.
    if (index == _current && normalizedTime < 0) {
        _previous = -1;  // a fade towards it is cut short
        return true;
    }
    Enter(index, std::max(normalizedTime, 0.0f), -1, 0, 0);
    return true;
}

bool Animator::CrossFade(std::string_view state, float duration) {
    // Without a duration this is a cut to the start, which also restarts the state if it is
    // already current; a real fade to the current state leaves it alone.
    if (duration <= 0) return Play(state, 0);
    int index = StateIndex(state);
    if (index < 0) {
        Log::Warning("Animator on '{0}': no state '{1}'", Owner() ? Owner()->Path() : std::string(), state);
        return false;
    }
    if (index == _current) return true;
    // The outgoing state takes its time along so it can keep moving under the fade. If another
    // fade was running, its older outgoing state is dropped.
    Enter(index, 0, _current, _normalizedTime, duration);
    return true;
}

// ---- transitions ----

bool Animator::Holds(const Condition& c) const {
    int id = StringToHash(c.parameter);
    // Each type is compared as a float, and a parameter neither set nor declared reads 0, so IfNot
    // holds for it.
    float v = ReadFloat(id);
    switch (c.mode) {
        case Condition::Mode::If: return v != 0;
        case Condition::Mode::IfNot: return v == 0;
        case Condition::Mode::Greater: return v > c.threshold;
        case Condition::Mode::Less: return v < c.threshold;
        case Condition::Mode::Equals: return v == c.threshold;
        case Condition::Mode::NotEqual: return v != c.threshold;
    }
    return false;
}

void Animator::EvaluateTransitions() {
    if (_previous >= 0 || _current < 0) return;
    const std::string& current = states[_current].name;
    for (const Transition& t : transitions) {
        // An empty from matches whichever state is current except the transition's own target,
        // which would otherwise be chosen again and again.
        if (t.from.empty() ? t.to == current : t.from != current) continue;
        // The time is not wrapped for loops, so an exit time of 0.9 stays satisfied after the
        // first pass, and 1.5 means halfway through the second. A negative exit time means no
        // wait.
        if (t.exitTime >= 0 && _normalizedTime < t.exitTime) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const Condition& c) { return Holds(c); }))
            continue;
        // Triggers are used up only once the whole transition holds, so a failed candidate leaves
        // them set for later ones. The first match in list order wins.
        for (const Condition& c : t.conditions) {
            Value* v = Find(StringToHash(c.parameter));
            if (v && v->type == ParameterType::Trigger) {
                v->i = 0;
                v->f = 0;
            }
        }
        // Copy: a state-change handler may edit the transition list.
        std::string to = t.to;
        float duration = t.duration;
        CrossFade(to, duration);
        return;
    }
}

// ---- life cycle ----

void Animator::DescribeFields(FieldVisitor& f) {
    AnimComponent::DescribeFields(f);
    f("parameters", parameters);
    f("states", states);
    f("defaultState", defaultState);
    f("transitions", transitions);
    f("defaultLayerWeights", defaultLayerWeights);
    f("speed", speed);
    f("keepStateOnDisable", keepStateOnDisable);
}

void Animator::Rebind() {
    // Dropping the stored values brings back the declared defaults. The default state is left to
    // the next Tick, so no event is raised here.
    _values.clear();
    _layerWeights.clear();
    _layersTouched = false;
    _current = -1;
    _enterPending = true;
    _normalizedTime = 0;
    _previous = -1;
    _previousTime = 0;
    _fadeDuration = _fadeElapsed = 0;
}

void Animator::OnActivated() {
    if (!keepStateOnDisable) Rebind();
}

void Animator::Tick(float deltaTime) {
    if (_enterPending && _current < 0) {
        int d = DefaultIndex();
        // With no state before it, OnStateChanged gets an empty name as the one left.
        if (d >= 0) Enter(d, 0, -1, 0, 0);
    }
    const State* s = StateAt(_current);
    if (!s) return;
    // A negative animator speed is held at zero. With both speeds at 1 and a length of 2, a tick
    // of 0.1 adds 0.05 to the normalized time.
    float step = deltaTime * std::max(speed, 0.0f);
    // A state of no length has played through at once.
    _normalizedTime = s->length > 0 ? _normalizedTime + step * s->speed / s->length : std::max(_normalizedTime, 1.0f);
    if (_previous >= 0) {
        if (const State* p = StateAt(_previous); p && p->length > 0) _previousTime += step * p->speed / p->length;
        // The fade follows the animator's speed but not the state's: at speed 2, a fade of 0.4 is
        // over after 0.2 of delta time.
        _fadeElapsed += step;
        // Cleared before the transitions are evaluated, so one can start in the same tick that
        // ends the fade.
        if (_fadeElapsed >= _fadeDuration) _previous = -1;
    }
    EvaluateTransitions();
}

}  // namespace engine
