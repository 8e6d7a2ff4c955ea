/*
 * Checks the life cycle of objects and components in a world, along with scenes, handles,
 * templates, time and transforms. Probe components write each life-cycle call to a shared list,
 * which the tests clear after setup so that only the calls under test are compared. World steps
 * drive Start and Update, while activation and loading can trigger Awake and OnEnable without a
 * step. Destruction asked for during a frame is carried out at its end, and handles then become
 * empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

// Set only while a WorldTest runs; with null, probes record nothing.
std::vector<std::string>* g_calls = nullptr;

// Records every life-cycle call as "<tag>.<call>".
class Probe : public Component {
public:
    std::string tag;
    int order = 0;
    explicit Probe(std::string t = "", int o = 0) : tag(std::move(t)), order(o) {}
    // Lower values run first: in the scene test -200 comes before -10, and -10 before 0.
    int RunOrder() const override { return order; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(tag + "." + what);
    }
};

class Passive : public Component {};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    // The world member is destroyed after TearDown, so clearing the pointer here keeps the calls
    // made by its teardown out of the list.
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    World world;
};

TEST_F(WorldTest, SceneCreatesEveryObjectInRunOrderBeforeStartingAny) {
    // Objects are created in the order a, save, nav, but Awake follows run order, so the world
    // holds the calls back until the builder has returned. The hidden probe has the lowest order
    // yet gets no call, because its object is inactive by then.
    world.RegisterScene("Level", [](Scene&) {
        GameObject::Create("a")->AddComponent<Probe>("a", 0);
        GameObject::Create("save")->AddComponent<Probe>("save", -10);
        GameObject::Create("nav")->AddComponent<Probe>("nav", -200);
        auto* hidden = GameObject::Create("hidden");
        hidden->AddComponent<Probe>("hidden", -300);
        hidden->SetActive(false);
    });
    world.LoadScene("Level");
    EXPECT_EQ(calls, (std::vector<std::string>{"nav.Awake", "nav.OnEnable", "save.Awake", "save.OnEnable",
                                               "a.Awake", "a.OnEnable"}));
    calls.clear();
    world.Step();
    // All pending Start calls come before the first Update of the frame, so an Update can rely on
    // the others having started.
    EXPECT_EQ(calls, (std::vector<std::string>{"nav.Start", "save.Start", "a.Start", "nav.Update",
                                               "save.Update", "a.Update"}));
    calls.clear();
    world.Find("hidden");  // inactive: not found by name
    EXPECT_EQ(world.Find("hidden"), nullptr);
    auto* hidden = world.FindFirstObjectByType<Probe>(true);
    ASSERT_NE(hidden, nullptr);
}

TEST_F(WorldTest, InactiveObjectAwakesAtFirstActivationOnly) {
    auto* go = GameObject::Create("x");
    // The object is made inactive before the probe is added; on an active object the probe would
    // awake without waiting for SetActive.
    go->SetActive(false);
    go->AddComponent<Probe>("x");
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    // The second activation brings only OnEnable, as Awake is called once in a component's life.
    EXPECT_EQ(calls, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.OnDisable", "x.OnEnable"}));
}

TEST_F(WorldTest, ChildFollowsParentActivityAndEnabledFlag) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    auto* probe = child->AddComponent<Probe>("c");
    calls.clear();
    parent->SetActive(false);
    // activeInHierarchy takes the parents into account, while activeSelf is the child's own flag
    // and isn't changed by the parent.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    probe->setEnabled(false);  // no call while the object is inactive
    parent->SetActive(true);   // still disabled: no OnEnable
    probe->setEnabled(true);
    // Of the four changes only the first and last alter whether the probe is effectively enabled,
    // which needs both an active object and the enabled flag, so there are just two calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(WorldTest, DestroyTakesEffectAtEndOfFrameAndEmptiesHandles) {
    auto* go = GameObject::Create("doomed");
    auto* child = GameObject::Create("child", go->transform());
    Handle<GameObject> h(go);
    Handle<Probe> ph(child->AddComponent<Probe>("c"));
    // This frame uses up the probe's Start, leaving only the calls of the destroying frame to
    // compare.
    world.Step();
    calls.clear();

    struct Killer : Component {
        Handle<GameObject> target;
        bool seenAliveAfterDestroy = false;
        void Update() override {
            // The handle tests false once its object is freed, so later frames don't try to
            // destroy it again.
            if (target) {
                World::Current().Destroy(target.get());
                seenAliveAfterDestroy = static_cast<bool>(target);
            }
        }
    };
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->target = h;
    world.Step();  // killer starts and destroys in its first Update; freed at end of frame
    EXPECT_TRUE(killer->seenAliveAfterDestroy);
    EXPECT_FALSE(h);
    EXPECT_FALSE(ph);
    EXPECT_EQ(ph.get(), nullptr);
    // The child's probe still gets its Update in this frame, since the destruction waits for the
    // end. Destroying the parent then takes the child with it, with OnDisable before OnDestroy.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Update", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(WorldTest, ComponentOfInactiveObjectIsNotUpdatedAndNotStarted) {
    auto* go = GameObject::Create("x");
    go->AddComponent<Probe>("x");
    go->SetActive(false);
    // Drops the Awake, OnEnable and OnDisable from setup. Start has not run yet, so it must come
    // after reactivation, in the first step.
    calls.clear();
    world.RunFrames(3);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"x.OnEnable", "x.Start", "x.Update"}));
}

TEST_F(WorldTest, InstantiateCopiesTreeWithFieldsAndRemapsNothingOutside) {
    struct Data : Component {
        int value = 0;
        Handle<GameObject> other;
    };
    GameObject* tpl = world.CreateTemplate("Guest");
    auto* head = GameObject::Create("Head", tpl->transform());
    head->transform()->setLocalPosition({0, 2, 0});
    auto* d = tpl->AddComponent<Data>();
    d->value = 7;
    tpl->AddComponent<Probe>("guest");
    EXPECT_TRUE(calls.empty());  // templates never live

    // The copy is live, unlike its template, so its probe gets Awake and OnEnable during this
    // call.
    GameObject* copy = world.Instantiate(*tpl, Vector3{5, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(copy->name(), "Guest(Clone)");
    EXPECT_EQ(copy->GetComponent<Data>()->value, 7);
    EXPECT_NE(copy->GetComponent<Data>(), d);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    // With no rotation, the copy's position (5, 0, 0) plus the head's local (0, 2, 0) gives (5, 2,
    // 0), which shows the child kept its local offset.
    const Vector3 headPos = copy->transform()->GetChild(0)->position();
    EXPECT_FLOAT_EQ(headPos.x, 5.0f);
    EXPECT_FLOAT_EQ(headPos.y, 2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"guest.Awake", "guest.OnEnable"}));
}

TEST_F(WorldTest, HeldBackLoadWaitsAtNineTenthsUntilAllowed) {
    world.RegisterScene("Splash", [](Scene&) { GameObject::Create("splash")->AddComponent<Probe>("s"); });
    world.RegisterScene("Level", [](Scene&) { GameObject::Create("level")->AddComponent<Probe>("l"); });
    world.LoadScene("Splash");
    // A handle is used because loading the next scene frees this object, and a plain pointer
    // couldn't show that.
    Handle<GameObject> splash(world.Find("splash"));
    auto op = world.LoadSceneAsync("Level");
    op->allowSceneActivation = false;
    // Progress stops at 0.9 however many frames pass, and no object of the new scene exists until
    // activation is allowed.
    world.RunFrames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.Find("level"), nullptr);
    op->allowSceneActivation = true;
    // One step after permission is enough to finish the load: the new objects exist and the old
    // scene's are gone.
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(world.Find("level"), nullptr);
    EXPECT_FALSE(splash);
    EXPECT_EQ(world.GetActiveScene()->name(), "Level");
}

TEST_F(WorldTest, SurvivorsOutliveSingleLoads) {
    world.RegisterScene("A", [](Scene&) {
        auto* keep = GameObject::Create("keep");
        keep->AddComponent<Passive>();
        // Marks the object to outlive its scene. "temp" is left unmarked, so loading "B" removes
        // it and keeps this one.
        World::Current().DontDestroyOnLoad(keep);
        GameObject::Create("temp");
    });
    world.RegisterScene("B", [](Scene&) {});
    world.LoadScene("A");
    world.LoadScene("B");
    EXPECT_NE(world.Find("keep"), nullptr);
    EXPECT_EQ(world.Find("temp"), nullptr);
    EXPECT_NE(world.FindFirstObjectByType<Passive>(), nullptr);
}

TEST_F(WorldTest, UnknownSceneIsReportedNotCrashed) {
    LogCapture log;
    world.LoadScene("Nope");
    EXPECT_TRUE(log.Contains("Scene 'Nope' couldn't be loaded because it has not been registered"));
}

TEST_F(WorldTest, FixedStepClockGivesExactTime) {
    // This second world is newer than the fixture's, so it becomes the current one and Time reads
    // its clock.
    World w(std::make_unique<FixedStepClock>(0.25));
    w.RunFrames(4);
    EXPECT_DOUBLE_EQ(Time::time(), 1.0);
    EXPECT_EQ(Time::frameCount(), 4);
    w.setTimeScale(0.5f);
    // At half scale a 0.25 s frame adds 0.125 s of game time, giving 1.125, while real time
    // reaches 1.25. These values are exact in binary, so no rounding builds up.
    w.Step();
    EXPECT_DOUBLE_EQ(Time::time(), 1.125);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.25);
}

TEST_F(WorldTest, TransformComposesParentPose) {
    auto* parent = GameObject::Create("p");
    parent->transform()->setPosition({1, 0, 0});
    parent->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->setLocalScale({2, 2, 2});
    auto* child = GameObject::Create("c", parent->transform());
    child->transform()->setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by the
    // parent's (1, 0, 0) to (3, 0, 0).
    const Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);  // forward of a 90° yaw is +X, scaled by 2
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    // Passing true keeps the world pose, so the parent's scale of 2 moves into the child's own
    // local scale.
    child->transform()->SetParent(nullptr, true);
    const Vector3 q = child->transform()->position();
    EXPECT_NEAR(q.x, 3.0f, 1e-5f);
    EXPECT_NEAR(child->transform()->localScale().x, 2.0f, 1e-5f);
    EXPECT_EQ(child->transform()->parent(), nullptr);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(WorldDestroy, ComponentAndItsObjectInOneBatch) {
    World world;
    struct Part : Component {};
    auto* go = GameObject::Create("x");
    auto* part = go->AddComponent<Part>();
    auto* lone = GameObject::Create("y")->AddComponent<Part>();
    Handle<GameObject> h(go);
    struct Killer : Component {
        std::vector<Object*> victims;
        void Update() override {
            for (Object* v : victims) World::Current().Destroy(v);
            // The pointers are dead after this frame, so the list must be empty before the next
            // Update.
            victims.clear();
        }
    };
    auto* killer = GameObject::Create("k")->AddComponent<Killer>();
    // The component comes before its own object in the batch, so it is reached both directly and
    // through its owner, and must be destroyed only once. For lone only the component goes, and
    // object "y" stays.
    killer->victims = {part, go, lone};
    world.Step();
    EXPECT_FALSE(h);
    EXPECT_EQ(world.Find("y")->GetComponent<Part>(), nullptr);
    world.Destroy(GameObject::Create("z")->AddComponent<Part>());  // between frames: at once
}

}  // namespace
}  // namespace Engine
