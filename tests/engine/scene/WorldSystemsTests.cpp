#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/time/FrameTime.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

// Points at the running fixture's trace and is null outside it, so notes made when no fixture is
// active are dropped.
std::vector<std::string>* g_trace = nullptr;

void Note(std::string what) {
    if (g_trace) g_trace->push_back(std::move(what));
}

std::string NameOf(SystemSlot slot) {
    return std::string(InfoOf(slot).name);
}

// Marks where the component calls fall between the phases.
class FrameMarker : public Component {
public:
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

// A typed system; what its step does is up to the test.
class TracedSystem {
public:
    static constexpr SystemSlot kSystemSlot = SystemSlot::Physics;
    static TracedSystem& CreateIn(World& world) {
        // The shared_ptr is moved into the world, so the raw pointer is taken first. The step
        // captures only that pointer and therefore doesn't keep the system alive by itself.
        auto system = std::make_shared<TracedSystem>();
        TracedSystem* raw = system.get();
        return world.InstallSystem(std::move(system), [raw] { raw->Step(); });
    }
    ~TracedSystem() { Note("~TracedSystem"); }
    void Step() {
        ++steps;
        if (onStep) onStep();
        Note("step end " + std::to_string(steps));  // reads a member after the call
    }

    int steps = 0;
    std::function<void()> onStep;
};

class WorldSystems : public ::testing::Test {
protected:
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }

    void InstallTracer(World& world, SystemSlot slot, std::function<void()> extra = nullptr) {
        // Slot and extra are captured by value because the step is called long after InstallTracer
        // has returned.
        world.InstallSystem(slot, [slot, extra] {
            Note(NameOf(slot));
            if (extra) extra();
        });
    }

    std::vector<std::string> trace;
};

TEST_F(WorldSystems, RunInTableOrderWhateverTheInstallOrderAroundTheComponentCalls) {
    World world;
    GameObject::Create("marker")->AddComponent<FrameMarker>();
    for (std::size_t i = kSystemSlotCount; i-- > 0;) InstallTracer(world, kSystemSlots[i].slot);
    world.Step();
    const std::vector<std::string> expected = {"RemoteConfigPoll", "AdNetwork",  "PurchaseService",
                                               "PointerInput",     "UIEvents",   "Navigation",
                                               "Physics",          "Start",      "Update",
                                               "Tweens",           "LateUpdate", "PreferencesEndFrame"};
    EXPECT_EQ(trace, expected);
}

TEST_F(WorldSystems, AStepMayRemoveSystemsDuringTheWalk) {
    // The PointerInput step does the removing in each case. A later system that is removed must
    // not run even in the current frame, while an earlier one has already run and is missing only
    // from the second frame.
    struct Case {
        const char* name;
        SystemSlot removes;
        std::vector<std::string> firstFrame, secondFrame;
    };
    const std::vector<Case> cases = {
        {"itself",
         SystemSlot::PointerInput,
         {"RemoteConfigPoll", "PointerInput", "UIEvents"},
         {"RemoteConfigPoll", "UIEvents"}},
        {"a later one of its phase",
         SystemSlot::UIEvents,
         {"RemoteConfigPoll", "PointerInput"},
         {"RemoteConfigPoll", "PointerInput"}},
        {"an earlier one",
         SystemSlot::RemoteConfigPoll,
         {"RemoteConfigPoll", "PointerInput", "UIEvents"},
         {"PointerInput", "UIEvents"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        World* w = &world;
        InstallTracer(world, SystemSlot::RemoteConfigPoll);
        // Where PointerInput survives, it removes the same slot again in the second frame, which
        // does nothing as the slot is empty.
        InstallTracer(world, SystemSlot::PointerInput, [w, slot = c.removes] { w->RemoveSystem(slot); });
        InstallTracer(world, SystemSlot::UIEvents);
        trace.clear();
        world.Step();
        EXPECT_EQ(trace, c.firstFrame);
        trace.clear();
        world.Step();
        EXPECT_EQ(trace, c.secondFrame);
    }
}

TEST_F(WorldSystems, ASystemRemovingItselfLivesUntilItsStepReturns) {
    World world;
    TracedSystem& system = world.System<TracedSystem>();
    World* w = &world;
    // The removal happens inside onStep, a member of the system being removed. Step still reads
    // its counter afterwards, so the world must hold the object until the step returns; the trace
    // shows this by placing the destructor after "step end 1".
    system.onStep = [w] { w->RemoveSystem(TracedSystem::kSystemSlot); };
    world.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"step end 1", "~TracedSystem"}));
    EXPECT_EQ(world.FindSystem<TracedSystem>(), nullptr);
    world.Step();
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(WorldSystems, ASystemInstalledDuringTheWalkRunsFromTheNextFrame) {
    World world;
    World* w = &world;
    bool installed = false;
    InstallTracer(world, SystemSlot::RemoteConfigPoll, [&, w] {
        // Without this guard the second frame would install into a slot already taken, which
        // throws std::logic_error.
        if (installed) return;
        installed = true;
        InstallTracer(*w, SystemSlot::PointerInput);  // later in the same phase
    });
    world.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"RemoteConfigPoll"}));
    trace.clear();
    world.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"RemoteConfigPoll", "PointerInput"}));
}

TEST_F(WorldSystems, TypedLookupMakesOnceAndATakenSlotIsRefused) {
    World world;
    EXPECT_EQ(world.FindSystem<TracedSystem>(), nullptr);
    // The first typed lookup creates the system through CreateIn and later ones return the same
    // object, whereas FindSystem only looks and gives null for an empty slot.
    TracedSystem& made = world.System<TracedSystem>();
    EXPECT_EQ(&world.System<TracedSystem>(), &made);
    EXPECT_EQ(world.FindSystem<TracedSystem>(), &made);
    EXPECT_THROW(world.InstallSystem(SystemSlot::Physics, [] {}), std::logic_error);
    world.RemoveSystem(SystemSlot::Physics);
    world.RemoveSystem(SystemSlot::Physics);  // empty: nothing happens
    EXPECT_FALSE(world.HasSystem(SystemSlot::Physics));
    EXPECT_EQ(world.FindSystem<TracedSystem>(), nullptr);
    // A slot freed by RemoveSystem can be filled again by the next typed lookup.
    world.System<TracedSystem>();
    EXPECT_TRUE(world.HasSystem(SystemSlot::Physics));

    // A plain step holds its slot but is no typed system.
    world.InstallSystem(SystemSlot::Tweens, [] {});
    EXPECT_TRUE(world.HasSystem(SystemSlot::Tweens));
    EXPECT_EQ(world.SystemObject(SystemSlot::Tweens), nullptr);
}

// A component that still uses its world's system while it is destroyed.
class SystemUser : public Component {
public:
    void OnDestroy() override {
        World& world = World::Current();
        Note(world.FindSystem<TracedSystem>() ? "OnDestroy sees the system" : "OnDestroy sees none");
    }
};

TEST_F(WorldSystems, EndWithTheWorldAfterEveryComponent) {
    {
        // The inner scope ends the world before the trace is read, so the calls made during its
        // destruction are included.
        World world;
        world.System<TracedSystem>();
        GameObject::Create("user")->AddComponent<SystemUser>();
        world.Step();
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"step end 1", "OnDestroy sees the system", "~TracedSystem"}));
}

// Uses no fixture because it starts by requiring that no world is alive.
TEST(CurrentWorld, IsTheNewestLiveWorldEvenWhenWorldsEndOutOfOrder) {
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    auto older = std::make_unique<World>();
    auto newer = std::make_unique<World>();
    EXPECT_EQ(&World::Current(), newer.get());
    // Ending a world that isn't the current one must leave the newer world current.
    older.reset();  // a replacement made before the old world ended
    EXPECT_EQ(&World::Current(), newer.get());
    // Time's static functions read from the current world, so the count of 1 comes from this step.
    newer->Step();
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_EQ(FrameTime::Current(), newer.get());
    newer.reset();
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_EQ(FrameTime::Current(), nullptr);
    // With no world left there is no clock to read, and Time throws instead of returning a
    // default.
    EXPECT_THROW(Time::deltaTime(), std::logic_error);
}

}  // namespace
}  // namespace Engine
