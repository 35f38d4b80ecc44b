#pragma once
#include <string>

#include "game/base/TutorialStepAction.h"

namespace game {

// One configured tutorial step. Region is the level number the tutorial belongs to;
// StepActionParam1 names a tutorial target, StepActionParam2 is the tip text shown as
// written. AnalyticsStep is carried but not read.
struct TutorialConfig {
    int Region = 0;
    int StepId = 0;
    TutorialStepAction StepAction = TutorialStepAction::None;
    std::string StepActionParam1;
    std::string AnalyticsStep;
    std::string StepActionParam2;

    template <class V>
    void Visit(V& v) {
        v("Region", Region);
        v("StepId", StepId);
        v("StepAction", StepAction);
        v("StepActionParam1", StepActionParam1);
        v("AnalyticsStep", AnalyticsStep);
        v("StepActionParam2", StepActionParam2);
    }
};

}  // namespace game
