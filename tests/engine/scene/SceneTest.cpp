#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
struct Probe : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnEnable() override { if (log) log->push_back(tag + ":enable"); }
    void OnDisable() override { if (log) log->push_back(tag + ":disable"); }
    void OnDestroy() override { if (log) log->push_back(tag + ":destroy"); }
};
struct Other : Component {};

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Scene, ActivationPropagatesAndReportsToComponents) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject* parent = scene.Create("parent");
    GameObject* child = parent->CreateChild("child");
    auto* p = child->AddComponent<Probe>();
    p->log = &log;
    p->tag = "c";
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->SetActive(false);
    parent->SetActive(true);  // child still off by its own flag
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "c:enable"}));
}

TEST(Scene, LookupsHonourInactiveAndHierarchyOrder) {
    Scene scene;
    GameObject* root = scene.Create("root");
    GameObject* a = root->CreateChild("a");
    GameObject* b = root->CreateChild("b");
    auto* pa = a->AddComponent<Probe>();
    auto* pb = b->AddComponent<Probe>();
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), pb);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), pa);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{pa, pb}));
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), nullptr);
    EXPECT_EQ(scene.Find("root/b"), b);
    EXPECT_EQ(scene.Find("root/zz"), nullptr);
    EXPECT_EQ(b->GetComponentInParent<Probe>(), pb);
}

TEST(Scene, ReparentKeepsOrResetsWorldPose) {
    Scene scene;
    GameObject* holder = scene.Create("holder");
    holder->GetTransform().SetPosition({10, 0, 5});
    holder->GetTransform().SetEulerAngles({0, 90, 0});
    GameObject* item = scene.Create("item");
    item->GetTransform().SetPosition({1, 2, 3});

    item->SetParent(holder, true);
    ExpectNear(item->GetTransform().Position(), {1, 2, 3});
    holder->GetTransform().SetPosition({20, 0, 5});
    ExpectNear(item->GetTransform().Position(), {11, 2, 3});

    GameObject* other = scene.Create("other");
    other->GetTransform().SetLocalPosition({1, 0, 0});
    other->SetParent(holder, false);  // keeps local (1,0,0): holder's +X is world -Z
    ExpectNear(other->GetTransform().Position(), {20, 0, 4});
    ExpectNear(holder->GetTransform().Forward(), {1, 0, 0});
}

TEST(Scene, DestroyIsDeferredAndInvalidatesHandles) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject* o = scene.Create("o");
    GameObject* child = o->CreateChild("child");
    auto* p = child->AddComponent<Probe>();
    p->log = &log;
    p->tag = "p";
    WeakRef<GameObject> ref(o);
    WeakRef<Probe> pref(p);

    scene.Destroy(child);
    scene.Destroy(o);  // the parent too, in the same frame: OnDestroy still once
    EXPECT_TRUE(o->IsDestroyed());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(o->Name(), "o");  // still readable until the frame ends
    scene.FlushDestroyed();
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"p:disable", "p:destroy"}));
}

TEST(Scene, ImmediateDestroyOfAParentTakesItsPendingChildren) {
    Scene scene;
    GameObject* root = scene.Create("root");
    GameObject* child = root->CreateChild("child");
    child->CreateChild("grandchild");
    scene.Destroy(child);
    scene.DestroyImmediate(root);  // must not leave the child queued for a second free
    EXPECT_EQ(scene.PendingDestroyCount(), 0u);
    EXPECT_TRUE(scene.Roots().empty());
}

namespace {
struct Base : Component {};
struct Derived : Base {};
// On the way out it asks its object for a component freed before it (or not yet).
struct LateAsker : Component {
    Base** seen;
    explicit LateAsker(Base** s) : seen(s) {}
    ~LateAsker() override { *seen = Owner()->GetComponent<Base>(); }
};
}  // namespace

// Objects remember what a look-up found; a component that joins later, of the type or of a
// type derived from it, must be found all the same, and the first of them wins.
TEST(GameObject, LookUpsSeeComponentsThatJoinLater) {
    Scene scene;
    GameObject* o = scene.Create("node");
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);
    EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
    auto* d = o->AddComponent<Derived>();
    EXPECT_EQ(o->GetComponent<Base>(), d);
    EXPECT_EQ(o->GetComponent<Derived>(), d);
    auto* b = o->AddComponent<Base>();
    EXPECT_EQ(o->GetComponent<Base>(), d);
    EXPECT_EQ(o->GetComponents<Base>(), (std::vector<Base*>{d, b}));
    EXPECT_EQ(o->GetComponents<Derived>(), (std::vector<Derived*>{d}));
    int count = 0;
    o->ForEachComponent<Other>([&](Other*) { ++count; });
    EXPECT_EQ(count, 0);
    EXPECT_EQ(o->GetComponentInChildren<Base>(), d);
}

TEST(GameObject, ALookUpWhileComponentsAreFreedFindsNoFreedOne) {
    Base* seen = reinterpret_cast<Base*>(1);
    {
        Scene scene;
        GameObject* o = scene.Create("node");
        o->AddComponent<Base>();
        o->AddComponent<LateAsker>(&seen);
        ASSERT_NE(o->GetComponent<Base>(), nullptr);  // remembered before the teardown
    }
    EXPECT_EQ(seen, nullptr);
}

TEST(Camera, TheMainCameraIsTheLiveOneThatWentLiveFirst) {
    Scene scene;
    EXPECT_EQ(Camera::MainOf(scene), nullptr);
    GameObject* rig = scene.Create("rig");
    auto* first = rig->CreateChild("first")->AddComponent<Camera>();
    auto* second = scene.Create("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::MainOf(scene), first);
    rig->SetActive(false);  // a parent switched off takes its camera out
    EXPECT_EQ(Camera::MainOf(scene), second);
    rig->SetActive(true);
    EXPECT_EQ(Camera::MainOf(scene), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::MainOf(scene), first);
    scene.Destroy(first->Owner());  // gone at once, before the object is freed
    EXPECT_EQ(Camera::MainOf(scene), nullptr);
    scene.FlushDestroyed();
    second->SetEnabled(true);
    EXPECT_EQ(Camera::MainOf(scene), second);
    scene.DestroyImmediate(second->Owner());
    EXPECT_EQ(Camera::MainOf(scene), nullptr);
    // A camera the scene tears down with itself leaves nothing behind to point at.
    scene.Create("last")->AddComponent<Camera>();
    scene.DestroyAllNow();
    EXPECT_EQ(Camera::MainOf(scene), nullptr);
}

// A second scene in the process (a preview, say) keeps its cameras to itself: the order in
// which cameras of both go live, their switching off and a whole scene's end touch only
// their own scene's answer.
TEST(Camera, EachSceneAnswersWithItsOwnCameras) {
    Scene scene;
    auto* ours = scene.Create("ours")->AddComponent<Camera>();
    ours->SetEnabled(false);
    auto other = std::make_unique<Scene>();
    auto* theirs = other->Create("theirs")->AddComponent<Camera>();
    auto* theirLater = other->Create("later")->AddComponent<Camera>();
    EXPECT_EQ(Camera::MainOf(scene), nullptr);
    ours->SetEnabled(true);
    EXPECT_EQ(Camera::MainOf(scene), ours);
    EXPECT_EQ(Camera::MainOf(*other), theirs);
    theirs->SetEnabled(false);
    EXPECT_EQ(Camera::MainOf(*other), theirLater);
    EXPECT_EQ(Camera::MainOf(scene), ours);
    auto* oursLater = scene.Create("later")->AddComponent<Camera>();
    ours->Owner()->SetActive(false);
    EXPECT_EQ(Camera::MainOf(scene), oursLater);
    EXPECT_EQ(Camera::MainOf(*other), theirLater);
    other.reset();  // its cameras go with it; ours stay
    EXPECT_EQ(Camera::MainOf(scene), oursLater);
    ours->Owner()->SetActive(true);
    scene.DestroyImmediate(oursLater->Owner());
    EXPECT_EQ(Camera::MainOf(scene), ours);
}
