/*
 * Runs the guide as a chain of steps built from the balance's tutorial table. OnPlayLevel decides
 * whether a guide plays; StartTutorialSteps turns table entries of the region into routines, and
 * StartStep runs one, which sets up arrows, tips and flags and returns the condition that ends it.
 * OnAction and the button and window handlers compare what happens with that condition and start
 * the next step, until FinishTutorial clears the list. The game flags serve as milestones, so
 * EntryIndex can resume the first level's guide part way. When _unguided is set, OnUnguidedEvent
 * and OnWaveEnd keep the waves coming.
 */
#include "game/tutorial/TutorialSystem.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIRect.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameFlags.h"
#include "game/core/GameSystem.h"
#include "game/core/InvokeSystem.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/core/SceneData.h"
#include "game/defence/BaseEnemiesGenerator.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/ProjectSettings.h"
#include "game/tutorial/CustomTutorialTarget.h"
#include "game/ui/BaseButton.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/PlayerArrow.h"
#include "game/ui/TargetArrow.h"
#include "game/ui/TutorialArrow.h"
#include "game/ui/TutorialWindow.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradePoliceWindow.h"
#include "game/ui/UpgradeWindowType.h"
#include "game/ui/WindowsSystem.h"
#include "game/units/CameraLook.h"
#include "game/units/GameCamera.h"

namespace game {

namespace {
using Condition = TutorialSystem::TutorialNextStepCondition;
using StepEnd = TutorialSystem::StepEnd;

// The event is stored as a GameEvents value because OnAction casts it back to exactly that type;
// anything else would never match.
StepEnd On(GameEvents e) { return {Condition::Action, std::any(e)}; }

// The first level's guide is the long one that holds the waves; each later level has a short
// one of its own, shown once, remembered by its flag.
constexpr int FirstRegion = 1;
// Level 1 has no flag here, as TutorialFinished records its guide. A level without a flag gets no
// short guide, even if the balance holds a script for it.
std::optional<GameFlag> ShownFlag(int region) {
    switch (region) {
        case 2: return GameFlag::SecondLevelGuideShown;
        case 3: return GameFlag::ThirdLevelGuideShown;
        default: return std::nullopt;
    }
}

// The buttons of the upgrade window a step can highlight.
enum HighlightButton { HelperButton, PlayerUpgradeButton, CloseButton };
}  // namespace

// RepointIfGone and ContinueWaves are queued with this object as their owner, so a call still
// waiting must not outlive it.
TutorialSystem::~TutorialSystem() { InvokeSystem::CancelInvoke(this, true); }

void TutorialSystem::Construct(engine::Container& c) {
    _container = &c;
    _levels = c.Resolve<LevelSystem>();
    _projectSettings = c.Resolve<ProjectSettings>();
    _flags = c.Resolve<GameFlags>();
    _waves = c.Resolve<EnemiesWaveSystem>();
    _game = c.Resolve<GameSystem>();
    _balance = c.Resolve<GameBalanceConfigs>();
    _windows = c.Resolve<WindowsSystem>();
    // Subscribed here and not in Init, as the wave system does not depend on the loaded scene.
    if (_waves) {
        _waveEnd = _waves->OnWaveEnd.Subscribe([this] { OnWaveEnd(); });
        _levelWon = _waves->OnAllWavesEnded.Subscribe([this] { OnLevelWon(); });
    }
    if (auto* events = c.Resolve<AppEventProvider>()) Listen(*events);
}

void TutorialSystem::Listen(AppEventProvider& events) {
    _provider = &events;
    _events = events.OnTutorialEvent.Subscribe([this](GameEvents gameEvent, const EventArgs& args) {
        // The bus hands the guide its events only while it plays; the save-loaded signal
        // always.
        // A later level's short guide plays beside the pacing of unguided play.
        if (gameEvent == GameEvents::SaveLoaded || IsPlaying) OnAction(gameEvent, args);
        if (_unguided) OnUnguidedEvent(gameEvent);
    });
}

void TutorialSystem::Init() {
    // The scene exists once loading runs: its references are bound by now.
    if (_container) {
        _sceneData = _container->Resolve<SceneData>();
        _camera = _container->Resolve<GameCamera>();
        _playerArrow = _container->Resolve<PlayerArrow>();
        _targetArrow = _container->Resolve<TargetArrow>();
        if (!_windows) _windows = _container->Resolve<WindowsSystem>();
    }
    if (_sceneData && _sceneData->UI()) _arrow = _sceneData->UI()->GetComponentInChildren<TutorialArrow>(true);
    if (_arrow) _arrow->Init();
    // OnLevelLoaded and OnPlayLevel use _levels without a check; they are subscribed only when it
    // exists.
    if (_levels) {
        _levelLoaded = _levels->OnLoadedLevel.Subscribe([this] { OnLevelLoaded(); });
        _playLevel = _levels->OnPlayLevel.Subscribe([this] { OnPlayLevel(); });
    }
    HidePointers();
    if (_windows) _tutorial = _windows->GetWindow<TutorialWindow>();
}

// FinishTutorial drops the button subscription, so StartTutorial has to come through here again
// before a later guide can hear buttons.
void TutorialSystem::SubscribeConditions() {
    _buttonPressed = BaseButton::AnyButtonClickedEvent.Subscribe([this] { OnButtonPressed(); });
    if (_windows) {
        _windowOpened = _windows->WindowOpenedEvent.Subscribe([this](BaseWindow* w) { OnWindowOpened(w); });
        _windowClosed = _windows->WindowClosedEvent.Subscribe([this](BaseWindow* w) { OnWindowClosed(w); });
    }
}

void TutorialSystem::OnLevelLoaded() {
    SubscribeConditions();
    const LevelView* level = _levels->CurrentLevel();
    // Level 1, or any level in a development build, starts at once; otherwise something else has
    // to call PlayLevel.
    if ((level && level->Id() == 1) || (_projectSettings && _projectSettings->DevBuild)) _levels->PlayLevel();
}

void TutorialSystem::OnPlayLevel() {
    const bool skip = _projectSettings && _projectSettings->SkipTutorial;
    // Without a game system the level counts as the first.
    const int level = _game ? _game->Level() : FirstRegion;
    // Whatever a level left of its guide is not the next level's.
    _steps.clear();
    _stepActions.clear();
    // The first level's guide; a save from a later level that never saw it ended (the guide
    // was once carried over a victory) does not start it there.
    if (!skip && _flags && !_flags->Has(GameFlag::TutorialFinished) && level <= FirstRegion) {
        _unguided = false;
        // Set before the start, because a guide without steps finishes inside StartTutorial and
        // clears it again; set afterwards, it would stay true with nothing playing.
        IsPlaying = true;
        StartTutorial(level, 1);
        return;
    }
    // Also set when a short guide follows: TutorialFinished speaks for the first level's guide
    // only, and the later ones have their own flags.
    if (_flags) _flags->Set(GameFlag::TutorialFinished, true);
    IsPlaying = false;
    // Without the guide nobody lets the waves go on after each one, nor unlocks the
    // assistants the waves leave behind; the pacing below stands in.
    _unguided = true;
    if (_flags) _flags->Set(GameFlag::UnlockAsistant, true);
    const std::optional<GameFlag> shown = ShownFlag(level);
    // The short guide needs a flag for this level that is not yet set and at least one table
    // entry. On level 2 with SecondLevelGuideShown set, play stays unguided.
    if (skip || !_flags || !shown || _flags->Has(*shown) || !HasScript(level)) return;
    IsPlaying = true;
    StartTutorial(level, 1);
}

bool TutorialSystem::HasScript(int tutorialId) const {
    if (!_balance) return false;
    for (const TutorialConfig& c : _balance->DefaultBalance().Tutorial)
        if (c.Region == tutorialId) return true;
    return false;
}

void TutorialSystem::OnLevelWon() {
    // A level's guide ends with its level: the victory finishes what is left of it, before
    // the victory window stores the game, so that neither the next level nor a restart
    // plays it again.
    if (!IsPlaying) return;
    // FinishTutorial hides the player and target arrows but not this one, which may still point at
    // a window button.
    if (_arrow) _arrow->Hide();
    FinishTutorial();
}

void TutorialSystem::StartTutorial(int tutorialId, int stepId) {
    SubscribeConditions();
    StartTutorialSteps(tutorialId, stepId);
}

// Turns one table entry into a function that StartStep calls when the step begins. The function
// does the step's set-up and returns what ends it. An action without a routine gives an empty
// function, and StartTutorialSteps leaves that step out.
TutorialSystem::StepRoutine TutorialSystem::RoutineFor(const TutorialConfig& c) {
    using A = TutorialStepAction;
    // Each routine keeps its own copy of the configured step.
    switch (c.StepAction) {
        case A::None:
        case A::WaitForLanding:
            return [this] {
                // The objects tagged Deactivate stay hidden until the MoveToBuyZone step switches
                // them on again.
                SetActiveTagged(TutorialTarget::Deactivate, false);
                return On(GameEvents::PlayerArrived);
            };
        case A::TakeBoxes:
            return [this, c] {
                // Only visible markers are looked for here, unlike in the steps that pass true and
                // may first have to show theirs.
                PointAt(TargetOf(c, false), c);
                return On(GameEvents::PlayerIsFull);
            };
        case A::PutInWeapon:
            return [this, c] {
                PointAt(TargetOf(c, false), c);
                // Besides its use in play, this flag is the first milestone EntryIndex resumes
                // from.
                if (_flags) _flags->Set(GameFlag::CanSpawnEnemies, true);
                return On(GameEvents::PutInWeapon);
            };
        case A::CameraLookToEnemies:
            return [this, c] {
                ShowEnemies(TargetOf(c, true), false);
                Tip(c.StepActionParam2);
                // HidePointers takes the arrows away but leaves the tip open; HideAll would close
                // the text just shown.
                HidePointers();
                return On(GameEvents::TutorialCameraLookToEnemies);
            };
        case A::WaitForEnemiesDie_1:
        case A::WaitForEnemiesDie_2:
            return [this, c] {
                Tip(c.StepActionParam2);
                return On(GameEvents::DefeatAllEnemies);
            };
        case A::GateRepair:
            return [this, c] {
                PointAt(TargetOf(c, false), c);
                if (_flags) _flags->Set(GameFlag::GateTutorStarted, true);
                return On(GameEvents::GateRepair);
            };
        case A::BuyWeapon:
        case A::BuyWeapon_2:
        case A::MoveToPlayerUpgradeZone:
            return [this, c] {
                CustomTutorialTarget* t = TargetOf(c, true);
                // Shown before it is pointed at: PointAt passes a hidden marker over in favour of
                // a visible one with the same tag.
                if (t) t->Owner()->SetActive(true);
                LookAt(t);
                PointAt(t, c);
                return On(c.StepAction == A::MoveToPlayerUpgradeZone ? GameEvents::OpenUpgradePanel
                                                                     : GameEvents::CameraMoved);
            };
        case A::WaitForWeaponBuyed:
            // Nothing is set up, so the arrows and tip of the step before stay in view while the
            // player buys.
            return [] { return On(GameEvents::BuyNewWapon); };
        case A::CameraLookToEnemies2:
            return [this, c] {
                ShowEnemies(TargetOf(c, true), false);
                Tip(c.StepActionParam2);
                HidePointers();
                if (_flags) _flags->Set(GameFlag::UnlockAsistant, true);
                return On(GameEvents::TutorialCameraLookToEnemies);
            };
        case A::MoveToAssistant:
        case A::MoveToWorkPoint:
            return [this, c] {
                CustomTutorialTarget* t = TargetOf(c, true);
                LookAt(t);
                PointAt(t, c);
                // The assistant step returns before the flag below. AsistantStartWorking belongs
                // to the work point step alone, and EntryIndex resumes behind it.
                if (c.StepAction == A::MoveToAssistant) return On(GameEvents::TakeAssistant);
                if (_flags) _flags->Set(GameFlag::AsistantStartWorking, true);
                return On(GameEvents::MoveToWorkPoint);
            };
        case A::ContinueSpawn:
        case A::ContinueSpawn_2:
            return [this, c] {
                // The marker may sit above the generator here, so its children are searched too;
                // the other enemy steps look on the marked object itself.
                ShowEnemies(TargetOf(c, true), true);
                HideAll();
                return On(c.StepAction == A::ContinueSpawn ? GameEvents::DefeatAllEnemies : GameEvents::CameraMoved);
            };
        case A::MoveToBuyZone:
            return [this, c] {
                SetActiveTagged(TutorialTarget::Deactivate, true);
                CustomTutorialTarget* t = TargetOf(c, true);
                if (t) t->Owner()->SetActive(true);
                LookAt(t);
                PointAt(t, c);
                return On(GameEvents::OpenUpgradePanel);
            };
        case A::BuyHelper:
            return [this] {
                // The last milestone of EntryIndex. Together with AsistantStartWorking it also
                // stops OnWaveEnd from queuing the next wave.
                if (_flags) _flags->Set(GameFlag::BuyHelper, true);
                HideAll();
                Highlight(HelperButton, UpgradeWindowType::Workers, true);
                return On(GameEvents::BuyUpgrade);
            };
        case A::CloseWindow:
        case A::CloseWindowPlayer:
            return [this, c] {
                HideAll();
                // The false lifts the fade that the purchase step put on the same page: Workers
                // after BuyHelper, Player after BuyUpgrade.
                Highlight(CloseButton,
                          c.StepAction == A::CloseWindow ? UpgradeWindowType::Workers : UpgradeWindowType::Player, false);
                return On(GameEvents::CloseWindow);
            };
        case A::WaitForEnemiesDie_4:
            return [] { return On(GameEvents::DefeatAllEnemies); };
        case A::BuyUpgrade:
            return [this] {
                HideAll();
                Highlight(PlayerUpgradeButton, UpgradeWindowType::Player, true);
                return On(GameEvents::BuyUpgrade);
            };
        case A::TutorialFinish:
            return [this] {
                // HideAll does not reach the button arrow, so it is hidden separately.
                if (_arrow) _arrow->Hide();
                HideAll();
                FinishTutorial();
                // FinishTutorial has emptied the list and set the index to -1, so StartStep goes
                // on to step 0, finds no steps and finishes once more. The tutorial id is -1 by
                // then, so no shown flag is touched.
                return StepEnd{Condition::GoToNextStep, {}};
            };
        case A::WaitForEnemiesDie_3:
        case A::WaitForFullTruck:
            break;
    }
    return nullptr;
}

void TutorialSystem::StartTutorialSteps(int tutorialId, int stepId) {
    _currentTutorialId = tutorialId;
    if (_balance)
        for (const TutorialConfig& c : _balance->DefaultBalance().Tutorial) {
            // Steps keep the table's order; stepId only drops those numbered below it and does not
            // sort.
            if (c.Region != tutorialId || c.StepId < stepId) continue;
            if (StepRoutine r = RoutineFor(c)) {
                // Both lists grow together, so one index fits both and CurrentAction can name the
                // running step. Entries without a routine leave no gap: of steps 1, 2 and 3, with
                // 2 lacking one, step 3 gets index 1.
                _steps.push_back(std::make_shared<const StepRoutine>(std::move(r)));
                _stepActions.push_back(c.StepAction);
            }
        }
    // Only the first level's guide resumes at the milestones its flags tell.
    StartStep(tutorialId == FirstRegion ? EntryIndex() : 0);
}

// Finds where the first level's guide resumes after a restart. The flags are tested in the order
// the guide sets them, and a later one overrides the index of an earlier one. With CanSpawnEnemies
// and BuyNewWeapon set but neither later flag, the counter goes to 0, then 1, and the guide starts
// at 9. The numbers are positions in _steps, not StepIds, so adding, removing or reordering table
// entries shifts what they mean.
int TutorialSystem::EntryIndex() {
    if (!_flags) return 0;
    int index = 0;
    auto waveCounter = [this](int value) {
        if (_game) _game->SetValue(value);
    };
    if (_flags->Has(GameFlag::CanSpawnEnemies)) {
        _flags->Set(GameFlag::SpawnTutorialAssistant, false);
        waveCounter(0);
        index = 4;
    }
    if (_flags->Has(GameFlag::BuyNewWeapon)) {
        _flags->Set(GameFlag::SpawnTutorialAssistant, false);
        waveCounter(1);
        index = 9;
    }
    if (_flags->Has(GameFlag::AsistantStartWorking)) {
        waveCounter(2);
        index = 12;
    }
    if (_flags->Has(GameFlag::BuyHelper)) {
        waveCounter(3);
        index = 19;
    }
    return index;
}

// Runs a step's routine and stores the condition that ends it. An index past the last step
// finishes the guide, which is how a script without a TutorialFinish entry ends.
void TutorialSystem::StartStep(int stepIndex) {
    if (stepIndex >= static_cast<int>(_steps.size())) {
        FinishTutorial();
        return;
    }
    _currentStepIndex = stepIndex;
    // A routine may finish the guide, which empties the list it lives in: keep it alive.
    const std::shared_ptr<const StepRoutine> routine = _steps[static_cast<std::size_t>(stepIndex)];
    StepEnd end = (*routine)();
    _nextStepCondition = end.condition;
    _nextStepConditionParam = std::move(end.param);
    engine::Log::Info("tutorial step {0}", stepIndex);
    // The index is read again after the routine, as finishing the guide inside it sets it to -1.
    if (_nextStepCondition == Condition::GoToNextStep) StartStep(_currentStepIndex + 1);
}

void TutorialSystem::FinishTutorial() {
    // Must come before _currentTutorialId is reset below, since the id tells which level's flag to
    // set.
    if (const std::optional<GameFlag> shown = ShownFlag(_currentTutorialId); shown && _flags) _flags->Set(*shown, true);
    IsPlaying = false;
    _currentTutorialId = -1;
    _currentStepIndex = -1;
    if (_tutorial) _tutorial->Close();
    HidePointers();
    _steps.clear();
    _stepActions.clear();
    if (_flags) _flags->Set(GameFlag::TutorialFinished, true);
    engine::Log::Info("FINISH");
    _buttonPressed.Reset();
}

void TutorialSystem::OnAction(GameEvents gameEvent, const EventArgs&) {
    // The station hides its pad after telling of the purchase: look again on the next frame.
    if (gameEvent == GameEvents::BuyPoint)
        InvokeSystem::StartInvoke(InvokeCallback::Of(this, &TutorialSystem::RepointIfGone), 0.0f, true, this);
    // The purchase check above runs whatever the step waits for; from here on only steps that wait
    // for an event matter.
    if (_nextStepCondition != Condition::Action) return;
    // The pointer form of any_cast gives null instead of throwing when the parameter is empty or
    // of another type.
    const GameEvents* awaited = std::any_cast<GameEvents>(&_nextStepConditionParam);
    if (awaited && *awaited == gameEvent) StartStep(_currentStepIndex + 1);
}

void TutorialSystem::EndStepByHandler() {
    // Steps ended by a button or window take their arrows away at once; those ended by an event
    // leave that to the next routine.
    HidePointers();
    StartStep(_currentStepIndex + 1);
}

void TutorialSystem::OnButtonPressed() {
    if (_nextStepCondition == Condition::PressedButton) EndStepByHandler();
}

void TutorialSystem::OnWindowOpened(BaseWindow* window) {
    // The parameter has to be stored as std::string for this cast; a plain character pointer would
    // give null and the step would not end.
    const std::string* cls = std::any_cast<std::string>(&_nextStepConditionParam);
    if (_nextStepCondition == Condition::UIOpened && window && cls && *cls == window->WindowName()) EndStepByHandler();
}

void TutorialSystem::OnWindowClosed(BaseWindow* window) {
    const std::string* cls = std::any_cast<std::string>(&_nextStepConditionParam);
    if (_nextStepCondition == Condition::UIClosed && window && cls && *cls == window->WindowName()) EndStepByHandler();
}

void TutorialSystem::CheckForEvent(GameEvents gameEvent) {
    // Sent through the provider rather than straight to OnAction, so the gate in Listen is not
    // bypassed. Before Listen there is no provider and the event is dropped.
    if (_provider) _provider->TriggerEvent(AppEventType::Tutorial, gameEvent);
}

namespace {
// The walks below read each object's components directly rather than through GetComponent,
// which would remember an answer (and grow a list) on every object of the level it passes.

// The first marker of the tag, depth-first in hierarchy order, found without making a list.
CustomTutorialTarget* FirstTagged(const engine::GameObject& o, TutorialTarget tag, bool includeInactive) {
    // A hidden object ends the search of its whole branch, so markers below it are not found
    // unless includeInactive is set.
    if (!includeInactive && !o.ActiveInHierarchy()) return nullptr;
    // A destroyed object's own markers are passed over, but its children are still searched.
    if (!o.IsDestroyed())
        for (const auto& c : o.Components())
            if (auto* t = dynamic_cast<CustomTutorialTarget*>(c.get()); t && t->Target() == tag) return t;
    for (const engine::GameObject* child : o.Children())
        if (CustomTutorialTarget* t = FirstTagged(*child, tag, includeInactive)) return t;
    return nullptr;
}

// Gathers markers of every tag in hierarchy order and appends them; choosing by tag is left to the
// caller and emptying the list to CollectTargets.
void CollectMarkers(const engine::GameObject& o, bool includeInactive, std::vector<CustomTutorialTarget*>& out) {
    if (!includeInactive && !o.ActiveInHierarchy()) return;
    for (const auto& c : o.Components())
        if (auto* t = dynamic_cast<CustomTutorialTarget*>(c.get())) out.push_back(t);
    for (const engine::GameObject* child : o.Children()) CollectMarkers(*child, includeInactive, out);
}
}  // namespace

void TutorialSystem::CollectTargets(bool includeInactive, std::vector<CustomTutorialTarget*>& out) const {
    out.clear();
    if (_sceneData) CollectMarkers(*_sceneData->Owner(), includeInactive, out);
}

CustomTutorialTarget* TutorialSystem::FindTarget(TutorialTarget tag, bool includeInactive) const {
    return _sceneData ? FirstTagged(*_sceneData->Owner(), tag, includeInactive) : nullptr;
}

CustomTutorialTarget* TutorialSystem::TargetOf(const TutorialConfig& c, bool includeInactive) const {
    const auto tag = ParseTutorialTarget(c.StepActionParam1);
    CustomTutorialTarget* t = tag ? FindTarget(*tag, includeInactive) : nullptr;
    // Both an unknown tag name and a tag without a marker are reported. With includeInactive
    // false, a marker that is merely hidden counts as missing too. A step that names no target is
    // not reported.
    if (!t && !c.StepActionParam1.empty())
        engine::Log::Warning("tutorial: the level holds no target {0}", c.StepActionParam1);
    return t;
}

void TutorialSystem::PointAt(CustomTutorialTarget* target, const TutorialConfig& c) {
    // A marker hidden with its station (a bought pad, a fallen fence) hands over to the
    // first visible one of its tag.
    if (target && !target->Owner()->ActiveInHierarchy())
        if (CustomTutorialTarget* shown = FindTarget(target->Target(), false)) target = shown;
    // Keeps the step's own text, not the marker's, so RepointIfGone can offer it again if the next
    // marker has no tip.
    _stepTip = c.StepActionParam2;
    _pointedTag = target ? target->Target() : TutorialTarget::None;
    _pointed = target ? target->Owner() : nullptr;
    Tip(target && !target->Tip().empty() ? target->Tip() : c.StepActionParam2);
    // A step without a target still shows its tip, as the text is set before this return.
    if (!target) return;
    if (_targetArrow) _targetArrow->Show(&target->GetTransform(), target->Offset());
    if (_playerArrow) _playerArrow->Show(&target->GetTransform());
}

// Moves the arrows on when the object they point at was hidden by a purchase, such as one of
// several pads with the same tag. OnAction queues it for the frame after BuyPoint. If the target
// is still visible, the arrow is no longer shown or no other marker is visible, everything stays
// as it is.
void TutorialSystem::RepointIfGone() {
    engine::GameObject* pointed = _pointed.Get();
    if (!pointed || pointed->ActiveInHierarchy() || !_targetArrow || _targetArrow->State() != ArrowState::Show) return;
    CustomTutorialTarget* next = FindTarget(_pointedTag, false);
    if (!next || next->Owner() == pointed) return;
    TutorialConfig c;
    c.StepActionParam2 = _stepTip;
    PointAt(next, c);
}

void TutorialSystem::Tip(const std::string& text) {
    if (_tutorial) _tutorial->Open(text);
}

void TutorialSystem::LookAt(CustomTutorialTarget* target) {
    if (!target) return;
    // The camera moves only if the marked object itself carries a CameraLook.
    if (auto* look = target->Owner()->GetComponent<CameraLook>()) look->Launch();
}

// Lets the waiting wave go on, through the generator's view of the enemies if one is found and
// directly through the wave system if not. Just one of the two is called.
void TutorialSystem::ShowEnemies(CustomTutorialTarget* target, bool inChildren) {
    if (!target) {
        // Without a generator to show, the waiting wave still goes on.
        if (_waves) _waves->ContinueSpawn();
        return;
    }
    engine::GameObject* o = target->Owner();
    auto* generator = inChildren ? o->GetComponentInChildren<BaseEnemiesGenerator>(true) : o->GetComponent<BaseEnemiesGenerator>();
    if (generator) generator->ViewOnEnemies();
    else if (_waves) _waves->ContinueSpawn();
}

void TutorialSystem::HidePointers() {
    if (_playerArrow) _playerArrow->Hide();
    if (_targetArrow) _targetArrow->Hide();
    // Forgetting the target also disarms a RepointIfGone still queued for the next frame, which
    // would otherwise bring the arrows back.
    _pointed.Reset();
    _pointedTag = TutorialTarget::None;
}

void TutorialSystem::HideAll() {
    if (_tutorial) _tutorial->Close();
    HidePointers();
}

void TutorialSystem::SetActiveTagged(TutorialTarget tag, bool active) {
    // Collected before any is switched: switching changes what a walk of active objects sees.
    // The kept list is borrowed; a switch that comes back here makes its own.
    std::vector<CustomTutorialTarget*> targets = std::move(_taggedScratch);
    // To switch objects on, the hidden ones have to be collected as well; to switch them off, the
    // visible ones are enough. That is why active doubles as includeInactive.
    CollectTargets(active, targets);
    for (CustomTutorialTarget* t : targets)
        if (t->Target() == tag) t->Owner()->SetActive(active);
    // Handing the list back keeps its storage for the next call.
    _taggedScratch = std::move(targets);
}

// Points the button arrow at one button of the upgrade window and fades or restores the other rows
// of a page. Without that window nothing happens, though the step still waits for its event.
void TutorialSystem::Highlight(int button, UpgradeWindowType page, bool fade) {
    auto* window = _windows ? _windows->GetWindow<UpgradePoliceWindow>() : nullptr;
    if (!window) return;
    BaseButton* b = button == HelperButton          ? window->GetCopTutorialButton()
                    : button == PlayerUpgradeButton ? window->GetPlayerUpgradeButton()
                                                    : window->GetCloseButton();
    if (_arrow && b) _arrow->Show(b->Owner()->GetComponent<engine::UIRect>());
    const std::vector<UpgradeItemUI*> items = window->GetWindowConfig(page);
    // Starts at 1 so the first row is never touched: on a page of three rows, rows 1 and 2 fade
    // and row 0 stays as it is.
    for (std::size_t i = 1; i < items.size(); ++i) items[i]->EnableFade(fade);
}

TutorialStepAction TutorialSystem::CurrentAction() const {
    // The index is -1 when no guide runs, and the action then reads as None.
    if (_currentStepIndex < 0 || _currentStepIndex >= static_cast<int>(_stepActions.size())) return TutorialStepAction::None;
    return _stepActions[static_cast<std::size_t>(_currentStepIndex)];
}

std::string TutorialSystem::Tip() const { return _tutorial ? _tutorial->Tip() : std::string(); }

bool TutorialSystem::TargetPosition(engine::Vec3& out) const {
    // When the arrow is not shown, out is left as the caller passed it.
    if (!_targetArrow || _targetArrow->State() != ArrowState::Show) return false;
    out = _targetArrow->GetTransform().Position();
    return true;
}

nlohmann::json TutorialSystem::Dump() const {
    nlohmann::json d;
    d["playing"] = IsPlaying;
    d["tutorial"] = _currentTutorialId;
    d["step"] = _currentStepIndex;
    d["steps"] = _steps.size();
    d["action"] = TutorialStepActionName(CurrentAction());
    d["tip"] = Tip();
    engine::Vec3 at;
    if (TargetPosition(at)) d["target"] = {at.x, at.y, at.z};
    else d["target"] = nullptr;
    d["target_tag"] = TutorialTargetName(_pointedTag);
    // The highlighted button by its path under the interface root, as a click names it.
    d["button"] = nullptr;
    if (engine::GameObject* on = _arrow ? _arrow->On() : nullptr) {
        std::string path = on->Name();
        const engine::GameObject* ui = _sceneData ? _sceneData->UI() : nullptr;
        // Parents are put in front while climbing, and the interface root itself is left out: a
        // button Buy in Row in Shop becomes Shop/Row/Buy.
        for (const engine::GameObject* o = on->Parent(); o && o != ui; o = o->Parent()) path = o->Name() + "/" + path;
        d["button"] = path;
    }
    return d;
}

// Play without the guide: the first fed weapon lets the waves come.
void TutorialSystem::OnUnguidedEvent(GameEvents gameEvent) {
    // The flag makes this happen once: later feedings find it set and leave the waves alone.
    if (gameEvent != GameEvents::PutInWeapon || !_flags || _flags->Has(GameFlag::CanSpawnEnemies)) return;
    _flags->Set(GameFlag::CanSpawnEnemies, true);
    if (_waves) _waves->ContinueSpawn();
}

// The wave system sets up the next delay after raising OnWaveEnd; without the guide the
// schedule goes on from the next frame.
void TutorialSystem::OnWaveEnd() {
    if (!_unguided || !_flags) return;
    // Both flags are needed to stop here; with BuyHelper alone the next wave is still queued.
    if (_flags->Has(GameFlag::BuyHelper) && _flags->Has(GameFlag::AsistantStartWorking)) return;
    InvokeSystem::StartInvoke(InvokeCallback::Of(this, &TutorialSystem::ContinueWaves), 0.0f, true, this);
}

void TutorialSystem::ContinueWaves() {
    if (_waves) _waves->ContinueSpawn();
}

}  // namespace game
