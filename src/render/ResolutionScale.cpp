#include "render/ResolutionScale.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {
constexpr int LongestClimbWait = 32;
}

float ResolutionScale::Minimum() const { return std::clamp(_settings.minimum, 0.5f, 1.0f); }

void ResolutionScale::SetSettings(const Settings& settings) {
    _settings = settings;
    Reset();
}

void ResolutionScale::Reset() {
    _value = 1.0f;
    _count = 0;
    _calmWindows = 0;
    _climbWait = 1;
    _justClimbed = false;
}

void ResolutionScale::Report(double frameMilliseconds) {
    if (!std::isfinite(frameMilliseconds) || frameMilliseconds < 0) return;
    const int window = std::clamp(_settings.window, 1, MaxWindow);
    _recent[_count++] = static_cast<float>(frameMilliseconds);
    if (_count < window) return;
    _count = 0;
    // The second slowest first: the partition it leaves keeps the median among the frames before it.
    float* tail = _recent + std::max(window - 2, 0);
    std::nth_element(_recent, tail, _recent + window);
    float* mid = _recent + window / 2;
    std::nth_element(_recent, mid, tail + 1);
    Judge(*mid, *tail);
}

void ResolutionScale::Judge(float median, float tail) {
    const float budget = std::max(_settings.budgetMilliseconds, 0.1f);
    const float step = std::clamp(_settings.step, 0.01f, 0.5f);
    const bool judgeTail = _settings.tailBudgetMilliseconds > 0;
    const float tailBudget = std::max(_settings.tailBudgetMilliseconds, budget);
    // How far over its budget the worse of the two runs (pixel work goes with the square).
    const float over = std::max(median / budget, judgeTail ? tail / tailBudget : 0.0f);
    if (over > 1.0f) {
        if (_justClimbed) _climbWait = std::min(_climbWait * 2, LongestClimbWait);
        _justClimbed = false;
        _calmWindows = 0;
        // Aims a little under the budget: part of a frame does not shrink with its pixels.
        float aim = _value * std::sqrt(1.0f / over) * 0.97f;
        float snapped = std::floor(aim / step + 1e-3f) * step;
        _value = std::clamp(std::min(snapped, _value - step), Minimum(), 1.0f);
        return;
    }
    _justClimbed = false;
    const bool tailCalm = !judgeTail || tail < tailBudget * _settings.recoverBelow;
    if (median >= budget * _settings.recoverBelow || !tailCalm || _value >= 1.0f) {
        _calmWindows = 0;
        return;
    }
    if (++_calmWindows < _climbWait) return;
    _calmWindows = 0;
    _value = std::min(_value + step, 1.0f);
    _justClimbed = true;
}

}  // namespace render
