#pragma once
// The scripted guide of the first minutes. It reads the level's steps from the balance
// (BalanceConfig.Tutorial), turns each into a step routine and runs them one after the other:
// a routine shows its tip, pointers, camera look or highlighted button and answers what ends
// the step, nearly always a tutorial event of the bus (the weapon fed, the enemies defeated).
// It also holds the waves back until the chores are done: the wave system waits after each
// wave until a step lets it go on.
//
//   tutorial.Init();                    // loading: the screen arrow, pointers, tip window
//   (level loaded) -> play -> StartTutorial(level, 1) -> StartStep(entry) -> ... -> finish
//
// Progress is not saved as a step number: a restart resumes at the milestone the persistent
// flags tell (indices 0, 4, 9, 12, 19 of the level-1 script), with the wave counter put back
// to where that milestone expects it.
//
// The later levels have short guides of their own (the script's regions 2 and 3) that show
// what is new there. Each plays once, the first time its level is played, beside the waves'
// own pacing; a flag remembers it was shown. A victory ends whatever guide still runs.
//
// When the guide does not play (the development switch SkipTutorial) the waves still wait
// for the first fed weapon and then follow each other on their own, so a level without the
// guide can be played and won.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"
#include "game/base/EventArg.h"
#include "game/base/GameEvents.h"
#include "game/base/IInvoke.h"
#include "game/base/TutorialStepAction.h"
#include "game/base/TutorialTarget.h"

namespace engine {
class Container;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AppEventProvider;
class BaseWindow;
class CustomTutorialTarget;
class EnemiesWaveSystem;
class GameBalanceConfigs;
class GameCamera;
class GameFlags;
class GameSystem;
class LevelSystem;
class PlayerArrow;
class SceneData;
class TargetArrow;
class TutorialArrow;
class TutorialWindow;
class WindowsSystem;
struct ProjectSettings;
struct TutorialConfig;
enum class UpgradeWindowType : int;

class TutorialSystem : public IInvoke {
public:
    enum class TutorialNextStepCondition : std::int32_t {
        None = 0,
        Tap = 1,
        PressedButton = 2,
        Action = 3,
        UIOpened = 4,
        UIClosed = 5,
        GoToNextStep = 6,
    };
    // What ends a step: a GameEvents value for Action, a window's class name (std::string)
    // for UIOpened and UIClosed, nothing otherwise.
    struct StepEnd {
        TutorialNextStepCondition condition = TutorialNextStepCondition::None;
        std::any param;
    };
    using StepRoutine = std::function<StepEnd()>;

    bool IsPlaying = false;

    TutorialSystem() = default;
    TutorialSystem(const TutorialSystem&) = delete;
    TutorialSystem& operator=(const TutorialSystem&) = delete;
    ~TutorialSystem() override;

    void Construct(engine::Container& container);
    // Takes the tutorial channel of the event bus (Construct does it with the bound bus).
    void Listen(AppEventProvider& events);
    // Loading: the screen arrow, the player pointer, the level hooks, the tip window.
    void Init();

    void StartTutorial(int tutorialId, int stepId);
    void StartStep(int stepIndex);
    void FinishTutorial();
    void OnAction(GameEvents gameEvent, const EventArgs& args);
    void OnButtonPressed();
    void OnWindowOpened(BaseWindow* window);
    void OnWindowClosed(BaseWindow* window);
    // Raises the event on the bus's tutorial channel.
    void CheckForEvent(GameEvents gameEvent);

    int CurrentTutorialId() const { return _currentTutorialId; }
    int CurrentStepIndex() const { return _currentStepIndex; }
    int StepCount() const { return static_cast<int>(_steps.size()); }
    // The running step's action (None when no step runs).
    TutorialStepAction CurrentAction() const;
    TutorialNextStepCondition Condition() const { return _nextStepCondition; }
    const std::any& ConditionParam() const { return _nextStepConditionParam; }
    // The tip on screen ("" when none).
    std::string Tip() const;
    // Where the target pointer hovers, when it shows.
    bool TargetPosition(engine::Vec3& out) const;
    // playing, tutorial, step, action, tip, target (position or null), target_tag.
    nlohmann::json Dump() const;

private:
    void OnLevelLoaded();
    void OnPlayLevel();
    bool HasScript(int tutorialId) const;
    void OnLevelWon();
    void SubscribeConditions();
    void StartTutorialSteps(int tutorialId, int stepId);
    int EntryIndex();
    StepRoutine RoutineFor(const TutorialConfig& config);
    void EndStepByHandler();

    // Step set-ups.
    CustomTutorialTarget* FindTarget(TutorialTarget tag, bool includeInactive) const;
    // The level's markers in hierarchy order into `out` (cleared first).
    void CollectTargets(bool includeInactive, std::vector<CustomTutorialTarget*>& out) const;
    CustomTutorialTarget* TargetOf(const TutorialConfig& config, bool includeInactive) const;
    void PointAt(CustomTutorialTarget* target, const TutorialConfig& config);
    void Tip(const std::string& text);
    void LookAt(CustomTutorialTarget* target);
    void ShowEnemies(CustomTutorialTarget* target, bool inChildren);
    void HideAll();
    void HidePointers();
    void SetActiveTagged(TutorialTarget tag, bool active);
    void Highlight(int button, UpgradeWindowType page, bool fade);
    // The line's buy spot gone, the pointer moves to the next active target of its tag.
    void RepointIfGone();

    // Play without the guide.
    void OnUnguidedEvent(GameEvents gameEvent);
    void OnWaveEnd();
    void ContinueWaves();

    LevelSystem* _levels = nullptr;
    const ProjectSettings* _projectSettings = nullptr;
    GameFlags* _flags = nullptr;
    EnemiesWaveSystem* _waves = nullptr;
    GameSystem* _game = nullptr;
    const GameBalanceConfigs* _balance = nullptr;
    SceneData* _sceneData = nullptr;
    WindowsSystem* _windows = nullptr;
    GameCamera* _camera = nullptr;
    PlayerArrow* _playerArrow = nullptr;
    TargetArrow* _targetArrow = nullptr;
    AppEventProvider* _provider = nullptr;
    engine::Container* _container = nullptr;
    TutorialWindow* _tutorial = nullptr;
    TutorialArrow* _arrow = nullptr;

    int _currentTutorialId = 1;
    int _currentStepIndex = 1;
    // Shared, so the running step holds its routine without copying it (and what it captured).
    std::vector<std::shared_ptr<const StepRoutine>> _steps;
    std::vector<TutorialStepAction> _stepActions;  // parallel to _steps, for the dump
    std::vector<CustomTutorialTarget*> _taggedScratch;  // kept between steps: no list made in play
    TutorialNextStepCondition _nextStepCondition = TutorialNextStepCondition::None;
    std::any _nextStepConditionParam;
    bool _unguided = false;
    // The target being pointed at, its tag, and the step's tip.
    engine::WeakRef<engine::GameObject> _pointed;
    TutorialTarget _pointedTag = TutorialTarget::None;
    std::string _stepTip;

    engine::ScopedSubscription _levelLoaded, _playLevel, _waveEnd, _levelWon, _events;
    engine::ScopedSubscription _buttonPressed, _windowOpened, _windowClosed;
};

}  // namespace game
