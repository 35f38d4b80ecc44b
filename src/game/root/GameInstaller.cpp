#include "game/root/GameInstaller.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/audio/SoundSystem.h"
#include "game/core/AppEventProvider.h"
#include "game/core/CheatsSystem.h"
#include "game/core/EndLevelSystem.h"
#include "game/core/GameSystem.h"
#include "game/core/InvokeSystem.h"
#include "game/core/LevelSystem.h"
#include "game/core/LoadingSystem.h"
#include "game/core/SceneData.h"
#include "game/defence/AIFactory.h"
#include "game/defence/BulletFactory.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/defence/TargetControlSystem.h"
#include "game/defence/WeaponFactory.h"
#include "game/defence/WeaponSystem.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgressFactory.h"
#include "game/economy/GameSettings.h"
#include "game/core/UpgradePlayerSystem.h"
#include "game/fx/FxFactory.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/points/ConveyorItemFactory.h"
#include "game/points/MiniGameFactory.h"
#include "game/points/PointsFactory.h"
#include "game/core/LevelView.h"
#include "game/root/LevelPoolSizes.h"
#include "game/root/LoaderSteps.h"
#include "game/root/ProjectInstaller.h"
#include "game/root/SavedWorldState.h"
#include "game/save/SaveSystem.h"
#include "game/services/AdSystem.h"
#include "game/services/EventBehaviourSystem.h"
#include "game/trucks/UpgradeTruckSystem.h"
#include "game/economy/UpgradeSystems.h"
#include "game/economy/ICustomers.h"
#include "game/economy/IPlayerParams.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/root/WavesIndicatorLink.h"
#include "game/ui/UIWaveFloatIndicate.h"
#include "game/ui/LevelFlowWindows.h"
#include "game/ui/MaxText.h"
#include "game/trucks/TruckRenderer.h"
#include "game/ui/PlayerArrow.h"
#include "game/ui/TargetArrow.h"
#include "game/ui/UIFactory.h"
#include "game/ui/WindowsSystem.h"
#include "game/units/AIPoliceSystem.h"
#include "game/units/GameCamera.h"
#include "game/units/PlayerInputSystem.h"
#include "game/units/PlayerView.h"

namespace game {

namespace {
// A ticked scene singleton, bound when the scene holds one.
template <typename T>
void BindSceneSingleton(engine::Container& c, engine::GameObject* root) {
    if (T* t = root->GetComponentInChildren<T>(true)) {
        c.Bind<T>(t);
        c.BindAs<ITickableSystem>(t);
    }
}
}  // namespace

// A kind without a template gets no pool (one info line names them). NOT BUILT YET: the
// template of the conveyor goods (ConveyorItem).
const std::vector<GameInstaller::PoolSpec>& GameInstaller::PoolSpecs() {
    static const std::vector<PoolSpec> specs = {
        {"ConveyorItem", 20, "ConveyorItem"}, {"SmallBullet", 30, "Bullets"},
        {"AICustomer", 10, "AICustomer"},     {"AIAssistant", 10, "AIAssistant"},
        {"AIWorker", 10, "AIWaiter"},         {"AIMechanic", 10, "AIMechanic"},
        {"AIEnemyBase", 100, "AIEnemyBase"},  {"AIEnemyBoss", 20, "AIEnemyBoss"},
        {"CollectableItem", 25, "CollectableItems"}, {"UniversalFx", 10, "UniversalFx"},
        {"MessageUI", 10, "Messages"},        {"ResourceBubbleUI", 10, "ResourceBubbles"},
        {"Bubble", 20, "Bubbles"},            {"CapacityUI", 10, "CapacityUI"},
        {"ProgressBarView", 20, "ProgressBars"}, {"HealthBarView", 20, "HealthBars"},
        {"BubbleView", 10, "BubbleViews"},    {"TruckBubble", 10, "TruckBubble"},
    };
    return specs;
}

GameInstaller::GameInstaller(ProjectInstaller& project, engine::Runtime& runtime, std::function<void()> reload)
    : _project(project),
      _runtime(runtime),
      _reload(std::move(reload)),
      _container(&project.Container()),
      _paramsPool("GameParam", 100),
      _progressPool("GameProgress", 100) {}

GameInstaller::~GameInstaller() {
    // The scene's objects go first, while the systems their hooks call still exist; deferred
    // calls point into this scene's systems.
    _runtime.ClearScene();
    InvokeSystem::Clear();
}

void GameInstaller::InstallBindings() {
    BindRuntime();
    BindSystems();
    BindFactories();
    BindSceneReferences();
    BindPools();
    _game = _container.Resolve<GameSystem>();

    // Field injection, once every single instance exists, in binding order.
    _container.ConstructAll();
    if (auto* upgrades = _container.Resolve<UpgradeSystems>()) {
        upgrades->Set(UpgradeItemType::PlayerUpgrade, _container.Resolve<UpgradePlayerSystem>());
        upgrades->Set(UpgradeItemType::PoliceUpgrade, _container.Resolve<AIPoliceSystem>());
        upgrades->Set(UpgradeItemType::TruckUpgrade, _container.Resolve<UpgradeTruckSystem>());
    }
    // Pools grow between waves, to what the busiest moment so far needed, so the next wave
    // finds its objects made.
    if (auto* waves = _container.Resolve<EnemiesWaveSystem>())
        _refillPools = waves->OnWaveEnd.Subscribe([this] { _pools.RefillAll(); });
    // Before play, the pools make what the level's data says it can need at once.
    if (auto* levels = _container.Resolve<LevelSystem>()) _sizePools = levels->OnLoadedLevel.Subscribe([this] { SizePoolsForLevel(); });
}

void GameInstaller::SizePoolsForLevel() {
    auto* levels = _container.Resolve<LevelSystem>();
    auto* waves = _container.Resolve<EnemiesWaveSystem>();
    const LevelView* level = levels ? levels->CurrentLevel() : nullptr;
    if (!level || !level->Owner() || !waves) return;
    auto* player = _container.Resolve<PlayerView>();
    auto* params = _container.Resolve<GameParamFactory>();
    const int load = player && params ? static_cast<int>(params->GetParamValue(player, GameParamType::ItemCapacity)) : 0;
    for (const LevelPoolSizes::Need& need : LevelPoolSizes::Needs(waves->LevelWaves(), *level->Owner(), load))
        if (engine::ScenePools::Pool* pool = _pools.Find(need.pool)) pool->Reserve(need.count);
}

void GameInstaller::BindSceneReferences() {
    // The scene's own objects (camera, interface, windows) come from the game scene template;
    // its components receive the systems bound above.
    engine::Scene& scene = _runtime.GetScene();
    const engine::Template* sceneTemplate = _project.GetPrefabs().GetPrefab<SceneData>();
    if (!sceneTemplate) {
        engine::Log::Error("{0}: no template with a SceneData main component is listed", Prefabs::File);
        return;
    }
    engine::GameObject* root = sceneTemplate->Instantiate(scene, _container);
    if (root) _container.Bind<SceneData>(root->GetComponentInChildren<SceneData>(true));
    if (!root) return;
    // Scene singletons, when the scene holds them. The player joins the tick list in
    // Initialize, at its place behind the input system.
    if (auto* camera = root->GetComponentInChildren<GameCamera>(true)) _container.Bind<GameCamera>(camera);
    if (auto* player = root->GetComponentInChildren<PlayerView>(true)) {
        _container.Bind<PlayerView>(player);
        _container.BindAs<IPlayerStorage>(player);
        _container.BindAs<IStorage>(player);
        _container.BindAs<IAttackTarget>(player);
        _container.BindAs<IUnitOwner>(player);
        _container.BindAs<IPlayerParams>(player);
    }
    // The guide arrows and the full label are ticked scene singletons. The scene exists only
    // now, so they tick after the factories rather than at their binding places.
    BindSceneSingleton<PlayerArrow>(_container, root);
    BindSceneSingleton<TargetArrow>(_container, root);
    BindSceneSingleton<MaxText>(_container, root);
    BindSceneSingleton<TruckRenderer>(_container, root);
    BindSceneSingleton<UIWaveFloatIndicate>(_container, root);
}

void GameInstaller::BindRuntime() {
    // The runtime's modules, for systems and components that walk, collide, wait or tween.
    _container.Bind<engine::Runtime>(&_runtime);
    _container.Bind<engine::Scene>(&_runtime.GetScene());
    _container.Bind<engine::Input>(&_runtime.GetInput());
    _container.Bind<engine::RoutineRunner>(&_runtime.Routines());
    _container.Bind<engine::TweenManager>(&_runtime.Tweens());
    _container.Bind<engine::PhysicsWorld>(&_runtime.Physics());
    _container.Bind<engine::NavWorld>(&_runtime.Nav());
    _container.Bind<engine::UIEventSystem>(&_runtime.UI());
    // Filled by BindPools; the factories find their pools here.
    _container.Bind<engine::ScenePools>(&_pools);
}

void GameInstaller::BindSystems() {
    auto& c = _container;
    // The loader's steps in their order; a level load runs the last one only.
    std::vector<BaseComponent*> gameSteps = {c.Emplace<AnalyticsComponent>(c), c.Emplace<GameBalanceInitializeComponent>(c),
                                             c.Emplace<InitGameUI>(c), c.Emplace<InitGameSystems>(c),
                                             c.Emplace<SaveLoaderComponent>(c)};
    auto* loader = c.Emplace<LoadingSystem>(std::move(gameSteps), c.Emplace<LevelLoaderComponent>(c));
    auto* levels = c.Emplace<LevelSystem>(c);
    c.Emplace<AppEventProvider>();
    c.Emplace<GameSystem>(*loader, *levels);
    c.Emplace<LevelFlowWindows>(c, *loader, *levels);
    c.Emplace<SaveSystem>();
    c.BindAs<ISavedState>(c.Emplace<SavedWorldState>());
    c.Emplace<GameSettings>([&c] {
        if (auto* save = c.Resolve<SaveSystem>()) save->Save();
    });
    c.Emplace<EventBehaviourSystem>();
    c.Emplace<AdSystem>();
    c.Emplace<TutorialSystem>();
    Ticked<CheatsSystem>(_runtime.GetInput(), _reload);
    // The connectivity check and the two guide arrows are scene singletons bound here when
    // the scene holds them.
    Ticked<WindowsSystem>();
    c.Emplace<EndLevelSystem>();
    Ticked<PlayerInputSystem>();
    // The player, the full label, the truck preview and the helicopter are scene singletons
    // bound here when the scene holds them.
}

void GameInstaller::BindFactories() {
    auto& c = _container;
    Ticked<GameProgressFactory>(_progressPool);
    c.Emplace<GameParamFactory>(_paramsPool);
    c.Emplace<UIFactory>();
    Ticked<PointsFactory>(c);
    Ticked<FxFactory>();
    Ticked<CollectableItemsFactory>();
    auto* units = Ticked<AIFactory>();
    c.BindAs<IUnitFactory>(units);
    c.BindAs<ICustomers>(units);
    // Behind the factories: on the level's events they answer after them (the units are
    // gone from the level before the staff and the waves let go of theirs), and the waves
    // set up their schedule before the targets are gathered.
    c.Emplace<AIPoliceSystem>();
    c.Emplace<UpgradePlayerSystem>();
    c.Emplace<UpgradeTruckSystem>();
    c.Emplace<UpgradeSystems>();
    c.Emplace<EnemiesWaveSystem>();
    c.Emplace<WeaponSystem>();
    c.Emplace<TargetControlSystem>();
    c.Emplace<WavesIndicatorLink>();
    Ticked<WeaponFactory>();
    Ticked<ConveyorItemFactory>();
    Ticked<MiniGameFactory>();
    Ticked<BulletFactory>();
    // Last: it listens to the systems above and follows the helicopter after they moved it.
    Ticked<SoundSystem>(_runtime.Audio());
}

void GameInstaller::BindPools() {
    engine::Scene& scene = _runtime.GetScene();
    std::string missing;
    for (const PoolSpec& spec : PoolSpecs()) {
        const engine::Template* t = _project.GetPrefabs().Find(spec.type);
        if (!t) {
            missing += missing.empty() ? spec.type : std::string(", ") + spec.type;
            continue;
        }
        auto factory = [t, this](engine::GameObject& group) -> engine::Component* {
            // Built at rest: its first OnEnable is its first hand-out.
            engine::GameObject* root = t->Instantiate(&group, _container, std::nullopt, false);
            return root ? root->Components()[static_cast<std::size_t>(t->MainIndex())].get() : nullptr;
        };
        _pools.Add(spec.type, std::make_unique<engine::ScenePools::Pool>(scene, spec.group, spec.initialSize, factory));
    }
    if (!missing.empty()) engine::Log::Info("Pools without a template, not created: {0}", missing);
}

void GameInstaller::Initialize() {
    _container.Resolve<LoadingSystem>()->StartLoader(LoadingSystem::LoaderState::GameLoading);
    _tickList = _container.ResolveAll<ITickableSystem>();
    // The scene is built after the systems it needs, so its player is slotted in here.
    if (auto* player = _container.Resolve<PlayerView>()) {
        auto* input = static_cast<ITickableSystem*>(_container.Resolve<PlayerInputSystem>());
        auto at = std::find(_tickList.begin(), _tickList.end(), input);
        _tickList.insert(at == _tickList.end() ? at : at + 1, player);
    }
}

void GameInstaller::Tick() {
    // Before the pause check: the back key also closes the window that paused the game.
    if (_runtime.GetInput().GetKeyboard().WasPressed(engine::Key::Escape))
        if (auto* windows = _container.Resolve<WindowsSystem>()) windows->Back();
    if (!_game || _game->State() != GameSystem::GameState::Play) return;
    const float dt = engine::Time::DeltaTime();
    _runtime.Tweens().ManualUpdate(dt, engine::Time::UnscaledDeltaTime());
    for (ITickableSystem* system : _tickList) system->Tick(dt);
    InvokeSystem::Tick(dt);
}

}  // namespace game
