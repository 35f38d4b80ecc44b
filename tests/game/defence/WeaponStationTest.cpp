// A weapon station built in code inside the real game scene, far from the level's own
// objects, shooting at stand-in enemies.
#include <cmath>

#include "../points/PointsTestSupport.h"
#include "WeaponTestFixture.h"
#include "engine/scene/Transform.h"
#include "game/defence/WeaponView.h"
#include "game/economy/GameProgress.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/units/PlayerView.h"

using namespace points_test;
using defence_test::StandInTarget;
using engine::Vec3;

namespace {

// Checks how a weapon station picks targets, turns, fires and uses up ammunition. The fixture
// assembles a bare station in code with a small configuration of its own, so the expected hits can
// be worked out from round numbers; tests then load items and place enemies at offsets from this
// site. The last two tests instead instantiate the shipped template with the game's balance, to
// check its configuration and how the player fills it.
constexpr Vec3 Site(60, 0, 60);

// Adds only Build, which fills inherited fields that a template would otherwise supply. Targeting
// and firing remain BaseWeapon's own.
class TestWeapon : public BaseWeapon {
public:
    void Build(engine::GameObject* o, engine::Container& c) {
        _type = PointType::ShootWeapon;
        _autoBuy = true;
        auto* storageObject = o->CreateChild("Storage");
        _storage = storageObject->AddComponent<PointStorageView>();
        // The storage is added in code, so it has to be given the container and its item type by
        // hand. The type matches the Ammo items that Load spawns.
        _storage->Construct(c);
        _storage->SetStorageParamType(GameParamType::Ammo);
        _rotateObject = &o->CreateChild("Turret")->GetTransform();
        _rotateObject->SetLocalPosition(Vec3(0, 1, 0));
        // A child of the turret, so the bullet point turns with it: at height 1 and 0.8 ahead of
        // the pivot.
        engine::GameObject* muzzle = _rotateObject->Owner()->CreateChild("Muzzle");
        _bulletPoint = &muzzle->GetTransform();
        _bulletPoint->SetLocalPosition(Vec3(0, 0, 0.8f));
        _maxItems = 10;
    }
};

// Holds one station at level 0 with no enemies and no ammunition; each test adds its own. `g` is
// declared first because `items` is fetched from it during initialisation.
struct WeaponStation : ::testing::Test {
    GameScene g;
    TestWeapon* weapon = nullptr;
    BasePointConfig config;
    CollectableItemsFactory& items = g.Get<CollectableItemsFactory>();

    WeaponStation() {
        PointLevelConfig level;
        level.Level = 0;
        // One ammunition item lasts 2 s and a bullet leaves every 0.5 s, so an item is worth about
        // four shots. The damage of 3.9 is fractional on purpose: it must arrive as 3.
        level.Params = {{GameParamType::AmmoReduce, 2.0f}, {GameParamType::AttackSpeed, 0.5f},
                        {GameParamType::Damage, 3.9f}};
        config.Levels.push_back(level);
        engine::GameObject* o = g.runtime.GetScene().Create("Weapon");
        o->GetTransform().SetPosition(Site);
        weapon = o->AddComponent<TestWeapon>();
        weapon->Construct(g.installer.Container());
        weapon->Build(o, g.installer.Container());
        // Comes after Build, once the station has its parts. The configuration is passed by
        // address and is a fixture member, so it lives as long as the test.
        weapon->SetConfig(&config);
    }
    // Puts items straight into the storage, so the firing tests need no player to carry them.
    void Load(int n) {
        for (int i = 0; i < n; ++i) items.SpawnItem(weapon->Owner()->Find("Storage")->GetComponent<PointStorageView>(),
                                                    GameParamType::Ammo);
    }
    StandInTarget* Enemy(const char* name, const Vec3& offset) {
        engine::GameObject* o = g.runtime.GetScene().Create(name);
        o->GetTransform().SetPosition(Site + offset);
        auto* body = o->AddComponent<engine::SphereCollider>(0.5f);
        body->SetLayer(EnemyLayer);
        body->SetCenter(Vec3(0, 1, 0));  // at the muzzle's height
        return o->AddComponent<StandInTarget>();
    }
    // Rounds up, so a wait is never shorter than asked.
    void Seconds(float s) { g.Frames(static_cast<int>(std::ceil(s * 60.0f))); }
    // How well the turret faces `target` on the ground plane: 1 when straight at it.
    float Facing(const StandInTarget* target) const {
        const engine::Transform& turret = weapon->Owner()->Find("Turret")->GetTransform();
        Vec3 to = target->Owner()->GetTransform().Position() - turret.Position();
        // The turret sits 1 above the target's origin. With height kept, a perfectly turned turret
        // would score only about 0.995 for a target 10 away and miss the 1e-3 tolerance. The
        // target must not stand exactly above or below the turret, since a zero vector cannot be
        // normalised.
        to.y = 0;
        return glm::dot(glm::normalize(to), turret.Forward());
    }
};

}  // namespace

TEST_F(WeaponStation, TurnsToTheNearestEnemyInReachAndStopsWhenItsAmmunitionTimeRunsOut) {
    ASSERT_TRUE(weapon->ShootInterval() != nullptr);
    EXPECT_EQ(weapon->Damage().Amount(), 3) << "truncated";
    StandInTarget* near = Enemy("near", {10, 0, 0});
    StandInTarget* far = Enemy("far", {0, 0, -13});
    Enemy("outOfReach", {0, 0, 14.2f});
    Seconds(1.2f);
    EXPECT_EQ(near->hits, 0) << "nothing to fire with";
    EXPECT_TRUE(weapon->ShootInterval()->IsPaused());

    Load(2);
    Seconds(1.2f);
    EXPECT_EQ(weapon->CurrentTarget(), near);
    EXPECT_NEAR(Facing(near), 1.0f, 1e-3f);
    EXPECT_FALSE(weapon->ShootInterval()->IsPaused());

    // Together with the 1.2 s before, this is well beyond the 4 s that two items last, so the
    // station must have run dry.
    Seconds(6.0f);
    EXPECT_EQ(weapon->StoredCount(), 0);
    // Two items of two seconds at one bullet every half second: about eight bullets.
    EXPECT_GE(near->hits, 7);
    EXPECT_LE(near->hits, 9);
    // Three per hit confirms that the truncated damage is what reaches the target.
    EXPECT_EQ(near->damageTaken, near->hits * 3);
    EXPECT_EQ(far->hits, 0);
    EXPECT_TRUE(weapon->ShootInterval()->IsPaused());
    EXPECT_TRUE(weapon->ShootProgress()->IsPaused());
    const int hits = near->hits;
    Seconds(3.0f);
    EXPECT_EQ(near->hits, hits) << "no ammunition, no fire";
}

TEST_F(WeaponStation, ATargetLeavingReachIsDroppedAndADeathTurnsToTheNext) {
    // Five items last 10 s, while targets are in reach for only about 3.4 s of this test, so some
    // must be left when the station falls idle.
    Load(5);
    StandInTarget* first = Enemy("first", {5, 0, 0});
    StandInTarget* second = Enemy("second", {-8, 0, 0});
    Seconds(1.2f);
    ASSERT_EQ(weapon->CurrentTarget(), first);

    // The station looks for a target again as soon as the event arrives, and this object is still
    // active, so it is chosen once more.
    first->Die();
    EXPECT_EQ(weapon->CurrentTarget(), first) << "a dying enemy still in the list is found again";
    // An inactive object is passed over by the search, so the second death turns the station to
    // the other enemy at once.
    first->Owner()->SetActive(false);
    first->Die();
    EXPECT_EQ(weapon->CurrentTarget(), second);
    Seconds(1.0f);
    EXPECT_NEAR(Facing(second), 1.0f, 1e-3f);
    EXPECT_GT(second->hits, 0);

    second->Owner()->GetTransform().SetPosition(Site + Vec3(-20, 0, 0));
    Seconds(1.2f);
    EXPECT_EQ(weapon->CurrentTarget(), nullptr);
    // Longer than the 2 s one item lasts, so an item already in use has run out before the
    // remaining ones are counted.
    Seconds(2.5f);
    const int left = weapon->StoredCount();
    EXPECT_GT(left, 0);
    Seconds(5.0f);
    EXPECT_EQ(weapon->StoredCount(), left) << "ammunition is kept while nothing is in reach";
}

TEST(WeaponStationTemplate, TheStationTemplateBuildsAConfiguredStationFromTheBalance) {
    GameScene g;
    const engine::Template* t = g.project.GetPrefabs().Find("BaseWeapon");
    ASSERT_NE(t, nullptr);
    engine::GameObject* root = t->Instantiate(g.LevelRoot(), g.installer.Container());
    ASSERT_NE(root, nullptr);
    auto* weapon = root->GetComponent<BaseWeapon>();
    ASSERT_NE(weapon, nullptr);
    weapon->SetConfig(g.Get<GameBalanceConfigs>().DefaultBalance().FindPoint(PointType::ShootWeapon));
    ASSERT_NE(weapon->ShootInterval(), nullptr) << "level 0 of the balance configures it";
    EXPECT_EQ(weapon->Damage().Amount(), 10);
    EXPECT_EQ(weapon->ShootProgress()->TargetValue(), 0.4f);
    EXPECT_EQ(weapon->MaxItems(), 10);

    // A level up takes the configuration at that list index; past the list nothing changes.
    weapon->UpgradeWeapon(1);
    EXPECT_EQ(weapon->Level(), 1);
    EXPECT_EQ(weapon->Damage().Amount(), 15);
    EXPECT_EQ(weapon->ShootInterval()->TargetValue(), 3.5f);
    EXPECT_TRUE(weapon->ShootInterval()->IsActive()) << "left running; it stops itself when idle";
    // No level has index 99, so the damage must stay at the 15 set by the upgrade to level 1.
    weapon->UpgradeWeapon(99);
    EXPECT_EQ(weapon->Damage().Amount(), 15);
}

TEST(WeaponStationTemplate, ThePlayerLoadsUpToTheCapacityAndAFullStationStopsTakingUntilReEntered) {
    GameScene g;
    g.Frames(90);  // the player has landed
    const engine::Template* t = g.project.GetPrefabs().Find("BaseWeapon");
    ASSERT_NE(t, nullptr);
    engine::GameObject* root = t->Instantiate(g.runtime.GetScene(), g.installer.Container());
    ASSERT_NE(root, nullptr);
    root->GetTransform().SetPosition(Site);
    auto* weapon = root->GetComponent<BaseWeapon>();
    weapon->SetConfig(g.Get<GameBalanceConfigs>().DefaultBalance().FindPoint(PointType::ShootWeapon));
    ASSERT_NE(weapon->PlaceItemProgress(), nullptr);

    auto& items = g.Get<CollectableItemsFactory>();
    PlayerView& player = g.Get<PlayerView>();
    // Two more than the station holds, so a correct stop at 10 leaves exactly 2 with the player.
    for (int i = 0; i < 12; ++i) items.SpawnItem(&player, GameParamType::Ammo);
    ASSERT_EQ(items.GetItemCountFromPlayer(GameParamType::Ammo), 12);

    // Loading is triggered by standing in the template's Zone child, so the player is moved there
    // rather than to the station's root.
    player.SetPosition(root->Find("Zone")->GetTransform().Position());
    // 150 frames for ten items leaves 15 frames for each, a quarter of a second.
    g.Frames(150);
    EXPECT_EQ(weapon->StoredCount(), 10);
    EXPECT_EQ(items.GetItemCountFromPlayer(GameParamType::Ammo), 2);
    // The transfer timer pauses at capacity even though the player still stands in the zone with
    // items to give.
    EXPECT_TRUE(weapon->PlaceItemProgress()->IsPaused());
    EXPECT_EQ(weapon->CurrentTarget(), nullptr) << "no enemy in reach: the ammunition is kept";
}
