#pragma once
// State of a character's animation controller: named parameters the game writes, named
// states with a clock, optional transitions between them, layer weights and a speed. A
// renderer reads it to pose the model (e.g. swings the limbs from the "Speed" float).
//
//   auto* a = obj->AddComponent<Animator>();
//   a->states = {{"Idle"}, {"Walk", 0.8f}};
//   a->SetFloat("Speed", 1);   a->Play("Walk");   a->CrossFade("Idle", 0.25f);
//
// Parameters read 0 / false until set; setting an unknown name creates it. Values convert
// between kinds (an int read as float, a float read as bool is "not 0"); ints derived from
// floats are truncated toward zero. Disabling the object forgets the run-time values, the
// state and the layer weights (back to the declared defaults) unless keepStateOnDisable.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimComponent.h"
#include "engine/core/Event.h"

namespace engine {

class Animator : public AnimComponent {
public:
    enum class ParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

    // A declared parameter and the value it reads before anything is written.
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultValue = 0;
        template <class V>
        void Visit(V& v) {
            v("name", name);
            v("type", type);
            v("defaultValue", defaultValue);
        }
    };
    struct State {
        std::string name;
        float length = 1;  // seconds of one pass at speed 1
        float speed = 1;
        bool loop = true;
        template <class V>
        void Visit(V& v) {
            v("name", name);
            v("length", length);
            v("speed", speed);
            v("loop", loop);
        }
    };
    struct Condition {
        enum class Mode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
        std::string parameter;
        Mode mode = Mode::If;
        float threshold = 0;
        template <class V>
        void Visit(V& v) {
            v("parameter", parameter);
            v("mode", mode);
            v("threshold", threshold);
        }
    };
    // Taken when the current state is `from` (empty: any state other than `to`), every
    // condition holds and, with exitTime >= 0, the state's normalized time reached it.
    // Triggers among the conditions are consumed. Not evaluated during a cross-fade.
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        float duration = 0;  // cross-fade seconds
        float exitTime = -1;
        template <class V>
        void Visit(V& v) {
            v("from", from);
            v("to", to);
            v("conditions", conditions);
            v("duration", duration);
            v("exitTime", exitTime);
        }
    };

    // Set by a template or by code before the first step.
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::string defaultState;  // empty: the first state
    std::vector<Transition> transitions;
    std::vector<float> defaultLayerWeights;  // by layer index; unlisted layers read 0, layer 0 reads 1
    float speed = 1;                         // below 0 counts as 0
    bool keepStateOnDisable = false;

    // Raised with (previous state, new state) whenever the current state changes.
    Event<const std::string&, const std::string&> OnStateChanged;

    // A stable id for a name, for hot paths: `static const int SpeedId = StringToHash("Speed")`.
    static int StringToHash(std::string_view name);

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    // A bool that a transition using it switches off again.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(std::string_view name) const;

    // Switches to a state at once. With normalizedTime < 0 the current state keeps its
    // clock, another one starts at 0. An unknown state is refused with a warning.
    bool Play(std::string_view state, float normalizedTime = -1);
    // Starts the state at 0 and blends it in over `duration` seconds; the state being left
    // is kept as the previous one until the blend ends.
    bool CrossFade(std::string_view state, float duration);

    // The current state's name (the default one until the first step); empty when none.
    const std::string& CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    // Passes of the current state so far: 0.5 is half way through the first pass; it keeps
    // growing past 1 (looping states repeat, others hold their last pose).
    float NormalizedTime() const { return _normalizedTime; }
    // Position inside the current pass in [0, 1]: what a pose is sampled at.
    float StateProgress() const;
    bool IsInTransition() const { return _previous >= 0; }
    const std::string& PreviousState() const;
    float PreviousNormalizedTime() const { return _previousTime; }
    // Weight of the current state against the previous one during a cross-fade (1 when none).
    float BlendWeight() const;

    void SetLayerWeight(int layer, float weight);  // clamped to [0, 1]; negative layers ignored
    float GetLayerWeight(int layer) const;
    int LayerCount() const;

    // Back to the declared defaults and the default state.
    void Rebind();

    void Tick(float deltaTime) override;

    // unscaledTime, then the settings above by their names: parameters, states,
    // defaultState, transitions, defaultLayerWeights, speed, keepStateOnDisable.
    void DescribeFields(FieldVisitor& f) override;

protected:
    void OnActivated() override;

private:
    struct Value {
        int id;
        ParameterType type;
        float f;
        int i;
    };
    Value* Find(int id);
    const Value* Find(int id) const;
    const Parameter* Declared(int id) const;
    Value& Write(int id, ParameterType type);
    float ReadFloat(int id) const;
    int ReadInt(int id) const;
    int StateIndex(std::string_view name) const;
    int DefaultIndex() const;
    const State* StateAt(int index) const;
    void Enter(int index, float normalizedTime, int previous, float previousTime, float fade);
    bool Holds(const Condition& c) const;
    void EvaluateTransitions();

    std::vector<Value> _values;
    std::vector<float> _layerWeights;
    bool _layersTouched = false;
    int _current = -1;
    bool _enterPending = true;  // the default state is entered on the first step
    float _normalizedTime = 0;
    int _previous = -1;
    float _previousTime = 0;
    float _fadeDuration = 0;
    float _fadeElapsed = 0;
};

}  // namespace engine
