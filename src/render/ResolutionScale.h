#pragma once
// How much of the window's resolution the world is drawn at, from how long frames take. It
// drops when frames run over their budget and climbs back when they are well under it,
// never below its floor. Frames are judged a few at a time by their median, so one slow
// frame (a level loading, a pool growing) moves nothing. Pixel work goes with the square
// of the scale, so a drop aims straight at the budget; a climb is one step, and a climb
// that runs over at once waits twice as long before the next try, so the scale does not
// see-saw at the edge of the budget. A front end that wants its slow frames held too sets a
// tail budget: a window whose slowest frames but one run over it counts as long as well, and
// the scale climbs only while they stay under it.
//
//   ResolutionScale scale;             // 16 ms budget, never below half
//   each frame: scale.Report(workMilliseconds); ... draw the world at scale.Value()
namespace render {

class ResolutionScale {
public:
    struct Settings {
        float budgetMilliseconds = 16.0f;
        float recoverBelow = 0.75f;  // share of the budget under which the scale climbs
        float minimum = 0.5f;
        float step = 0.05f;
        int window = 12;  // frames judged together, at most MaxWindow
        float tailBudgetMilliseconds = 0;  // for the slowest frames but one; 0: not judged
    };
    static constexpr int MaxWindow = 64;

    ResolutionScale() = default;
    explicit ResolutionScale(const Settings& settings) : _settings(settings) {}

    void Report(double frameMilliseconds);
    float Value() const { return _value; }
    // Full resolution again, every judgement forgotten (a new budget, a resized window).
    void Reset();
    void SetSettings(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

private:
    float Minimum() const;
    void Judge(float median, float tail);

    Settings _settings;
    float _value = 1.0f;
    float _recent[MaxWindow] = {};
    int _count = 0;
    int _calmWindows = 0;  // judged under the climbing mark in a row
    int _climbWait = 1;    // calm windows needed before a climb
    bool _justClimbed = false;
};

}  // namespace render
