/*
 * Drives a tree of game objects frame by frame: Step advances the clock, then goes through loads,
 * systems, Start, Update, routines, late updates, destruction and rendering in a fixed order.
 * Components are woken by AwakeAndEnable, wait in startQueue_ for RunStarts, and join the update
 * lists there. Those lists hold raw pointers while the scenes own the objects, so teardown notes
 * each component in freed_, and PurgeFreed has to run before the memory goes. Within a frame
 * inFrame_ makes Destroy and LoadScene's switch wait for the end of the frame; outside one they
 * take effect at once.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/CloneContext.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {
bool ByOrder(const Component* a, const Component* b) {
    const int oa = a->RunOrder(), ob = b->RunOrder();
    // A lower run order goes first and the instance ID breaks ties: order -5 with ID 40 comes
    // before order 0 with ID 12, which comes before order 0 with ID 15.
    return oa != ob ? oa < ob : a->GetInstanceID() < b->GetInstanceID();
}
}  // namespace

World::World(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<FixedStepClock>()) {
    // Kept in its own member and not in scenes_, so a Single load, which unloads what scenes_
    // lists, leaves it alone. Code that walks scenes_ has to add this scene itself.
    survivorScene_ = std::make_unique<Scene>("DontDestroyOnLoad", nextSceneHandle_++);
    survivorScene_->live_ = true;
    // Not marked live, unlike the other two, and also outside scenes_, so searches, application
    // events and scene unloads pass templates by.
    templateScene_ = std::make_unique<Scene>("Templates", nextSceneHandle_++);
    // Objects made before any scene is loaded go to an empty default scene, so that
    // tests and tools can build a world by hand.
    scenes_.push_back(std::make_unique<Scene>("Untitled", nextSceneHandle_++));
    scenes_.back()->live_ = true;
    activeScene_ = scenes_.back().get();
    // Taken here so that the first Step measures the time since construction, not since the
    // clock's own zero.
    lastClock_ = clock_->Now();
    realtime_ = lastClock_;
}

World::~World() {
    // Every live component hears OnDisable and OnDestroy before anything is freed, so
    // listeners of process-wide notifications leave them while all objects still exist.
    for (auto& s : scenes_)
        if (s->live_)
            for (auto& r : s->roots_) TearDown(*r, true);
    for (auto& r : survivorScene_->roots_) TearDown(*r, true);
    // The queues and lists hold pointers into the scenes, so they are emptied before the scenes
    // are freed.
    destroyQueue_.clear();
    routines_.clear();
    pendingLoads_.clear();
    scenes_.clear();
    survivorScene_.reset();
    templateScene_.reset();
    // Systems end after every component (whose OnDisable and OnDestroy may still use them),
    // in reverse slot order, so that a system outlives those that run after it.
    for (std::size_t i = kSystemSlotCount; i-- > 0;) RemoveSystem(static_cast<SystemSlot>(i));
    Leave();
}

// FrameTime is only ever a World (its constructor is World's alone).
World& World::Current() {
    return static_cast<World&>(FrameTime::Require());
}

World* World::CurrentOrNull() {
    return static_cast<World*>(FrameTime::Current());
}

// ---------------------------------------------------------------- frames

void World::Step() {
    inFrame_ = true;
    clock_->BeginFrame();
    const double now = clock_->Now();
    unscaledDeltaTime_ = static_cast<float>(now - lastClock_);
    lastClock_ = now;
    realtime_ = now;
    // The cap applies before the scale, and to game time alone. With a cap of 0.1 and a timeScale_
    // of 0.5, a frame of 0.4 s adds 0.05 to time_ but 0.4 to unscaledTime_.
    deltaTime_ = std::min(unscaledDeltaTime_, Time::maximumDeltaTime) * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;

    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postMutex_);
        // Swapped out under the lock and called after it is released, so a call may itself use
        // Post. What it posts lands in the emptied posted_ and runs in the next frame.
        posted.swap(posted_);
    }
    for (auto& call : posted) call();

    // The first pass builds scenes for background loads; the second, after the destroys, carries
    // out unloads and activations. No scene is therefore swapped while components are being
    // updated.
    ProcessSceneLoads(false);
    RunSystems(FramePhase::Input);
    RunSystems(FramePhase::Physics);
    // Before the updates, because RunStarts is what puts a component on the update lists: one that
    // starts in this frame also gets its first Update in it.
    RunStarts();
    RunUpdates(updates_, false);
    RunRoutines();
    RunSystems(FramePhase::Tweens);
    RunUpdates(lateUpdates_, true);
    RunSystems(FramePhase::PostLateUpdate);
    // Objects destroyed during the frame stay allocated up to this point, which keeps the raw
    // pointers in the lists walked above valid. It comes before Render, so rendering does not meet
    // them.
    ProcessDestroys();
    ProcessSceneLoads(true);
    RunSystems(FramePhase::Render);
    inFrame_ = false;
}

void World::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::RunFor(double seconds) {
    const double end = time_ + seconds;
    // Runs at least one frame, even for zero seconds, and counts scaled game time, so a lower
    // timeScale_ takes more frames. The small margin treats a time that falls short by less than
    // 1e-9 as having arrived.
    do {
        Step();
    } while (time_ + 1e-9 < end);
}

void World::InstallSystem(SystemSlot slot, std::shared_ptr<void> object, std::function<void()> step) {
    SystemEntry& entry = systems_[static_cast<std::size_t>(slot)];
    // A slot counts as taken by its object or its step; the holder must be removed before another
    // system can move in.
    if (entry.step || entry.object)
        throw std::logic_error("the system slot " + std::string(InfoOf(slot).name) + " is already taken");
    entry.object = std::move(object);
    // Held by shared pointer so that RunSystems can keep the function alive while it runs. An
    // empty function is wrapped too, so a system without a step still occupies its slot, and
    // RunSystems tests the inner function as well.
    entry.step = std::make_shared<const std::function<void()>>(std::move(step));
    entry.serial = nextSystemSerial_++;
}

void World::RemoveSystem(SystemSlot slot) {
    // Moved out first: the system's destructor may look at the table.
    SystemEntry gone = std::move(systems_[static_cast<std::size_t>(slot)]);
    systems_[static_cast<std::size_t>(slot)] = {};
}

bool World::HasSystem(SystemSlot slot) const {
    const SystemEntry& entry = systems_[static_cast<std::size_t>(slot)];
    return entry.step || entry.object;
}

void* World::SystemObject(SystemSlot slot) const {
    return systems_[static_cast<std::size_t>(slot)].object.get();
}

void World::Post(std::function<void()> call) {
    // The lock allows posting from other threads; the call itself runs on the thread that calls
    // Step.
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(call));
}

void World::RunSystems(FramePhase phase) {
    // A system installed during the walk runs from the next frame; one removed during it is
    // skipped if it has not run yet.
    const unsigned long long walkSerial = nextSystemSerial_;
    for (std::size_t i = 0; i < kSystemSlotCount; ++i) {
        if (kSystemSlots[i].phase != phase) continue;
        const SystemEntry& entry = systems_[i];
        // Serials are handed out in rising order. If the walk began with nextSystemSerial_ at 7, a
        // system installed by one of its steps gets 7 and is skipped by this walk, while older
        // ones have 6 or less.
        if (!entry.step || !*entry.step || entry.serial >= walkSerial) continue;
        // Copies: the step may remove its own slot (or another), freeing the entry.
        const auto object = entry.object;
        const auto step = entry.step;
        (*step)();
    }
}

// ---------------------------------------------------------------- life cycle

void World::OnComponentAdded(Component& c) {
    c.sequence_ = NextSequence();
    GameObject* go = c.gameObject();
    // In a scene that is still being built the object is not live yet, so nothing is called here;
    // ActivateScene wakes the component later, in run order with the rest.
    if (go->isLive() && go->activeInHierarchy()) AwakeAndEnable(c);
}

void World::AwakeAndEnable(Component& c) {
    if (!c.awakened_) {
        // Set before the call, so that Awake is not entered twice if it toggles its own component
        // or object. Awake does not depend on enabled_: a disabled component on an active object
        // is woken too.
        c.awakened_ = true;
        c.Awake();
    }
    // Asked after Awake, which may have disabled the component, deactivated its object or
    // destroyed it. enabledCalled_ pairs the callbacks: OnEnable runs when it is false, OnDisable
    // when it is true.
    if (c.enabled_ && !c.enabledCalled_ && c.gameObject()->activeInHierarchy() && !c.IsDestroyPending()) {
        c.enabledCalled_ = true;
        c.OnEnable();
        QueueStart(c);
    }
}

void World::QueueStart(Component& c) {
    // Start happens once in a component's life, so enabling it again after it has started queues
    // nothing.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void World::OnEnabledChanged(Component& c) {
    GameObject* go = c.gameObject();
    // On an inactive or not yet live object just the flag counts for now; AwakeAndEnable reads
    // enabled_ when the object becomes active.
    if (!go || !go->isLive() || !go->activeInHierarchy() || c.IsDestroyPending()) return;
    if (c.enabled_) {
        AwakeAndEnable(c);
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

void World::OnActiveChanged(GameObject& go) {
    // A root has no parent to hold it back, so its own flag decides.
    const bool parentActive = !go.parent_ || go.parent_->activeInHierarchy_;
    UpdateActivity(go, parentActive && go.activeSelf_);
}

void World::UpdateActivity(GameObject& go, bool effective) {
    // Ends the recursion early: where the effective state stays the same, that of the descendants
    // does too. A child switched off by itself stays off when its parent is activated, and its
    // subtree is not visited.
    if (go.activeInHierarchy_ == effective) return;
    go.activeInHierarchy_ = effective;
    const bool live = go.isLive();
    if (live) {
        // Snapshot: a call may add components or children.
        std::vector<Component*> comps;
        for (auto& c : go.components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (go.activeInHierarchy_ != effective) break;  // a call flipped it back
            if (effective) {
                AwakeAndEnable(*c);
            } else {
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
                // Done for disabled components as well, since they may still have routines.
                // Disabling a single component through OnEnabledChanged does not stop its
                // routines; deactivating the object does.
                c->StopAllRoutines();
            }
        }
    }
    std::vector<GameObject*> kids;
    for (auto& ch : go.children_) kids.push_back(ch.get());
    // Reads the object's present state and not `effective`, because a callback above may have
    // flipped it; the children must follow what holds now.
    for (GameObject* ch : kids) UpdateActivity(*ch, go.activeInHierarchy_ && ch->activeSelf_);
}

void World::RunStarts() {
    // Repeats until the queue stays empty, so a component created and enabled by some Start is
    // itself started in this frame. Run order holds within a batch, not across batches.
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        batch.swap(startQueue_);
        std::stable_sort(batch.begin(), batch.end(), ByOrder);
        for (Component* c : batch) {
            if (!c) continue;
            // Cleared even if the component is skipped below: one that was disabled before its
            // Start can then be queued again by its next OnEnable.
            c->startQueued_ = false;
            if (c->started_ || c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            if (c->wantsUpdate_ || c->wantsLateUpdate_) {
                c->scheduled_ = true;
                // Listed once, under the run order it has at this moment. Later disabling does not
                // remove it; RunUpdates passes it over until it is enabled again, and PurgeFreed
                // takes it out for good.
                if (c->wantsUpdate_) updates_[c->RunOrder()].push_back(c);
                if (c->wantsLateUpdate_) lateUpdates_[c->RunOrder()].push_back(c);
            }
            c->Start();
        }
    }
}

void World::RunUpdates(std::map<int, std::vector<Component*>>& lists, bool late) {
    // The map goes through run orders from low to high; within one order, components run in the
    // order in which RunStarts scheduled them.
    for (auto& [order, list] : lists) {
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = list[i];
            // Tested right before each call, so a component that an earlier one disabled or
            // destroyed in this pass gets no further update.
            if (!c || c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
            if (late)
                c->LateUpdate();
            else
                c->Update();
        }
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutineFor(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->owner = &owner;
    state->root = routine.Release();
    state->current = state->root;
    // A plain back pointer, valid because the state is shared by owner and world and destroys the
    // frames itself when the routine ends.
    state->root.promise().state = state.get();
    owner.routines_.push_back(state);
    // Drop book-keeping of ended routines now and then, so a long-lived owner that
    // starts many short routines does not grow without bound.
    if (owner.routines_.size() > 16)
        std::erase_if(owner.routines_, [](const auto& r) { return r->finished; });
    // Appended before the first resume. If RunRoutines is under way, its count was fixed earlier,
    // so the new routine is not looked at again until the next frame.
    routines_.push_back(state);
    // The body runs up to its first suspension before this method returns; a routine that never
    // waits has already finished when the caller gets the handle.
    ResumeRoutine(*state);
    return RoutineHandle(state);
}

void World::ResumeRoutine(RoutineState& s) {
    // The old wait is wiped first, since the resumed body leaves its next one in these same
    // fields; clearing them afterwards would lose it.
    s.wait = WaitKind::None;
    s.predicate = nullptr;
    s.custom = nullptr;
    s.ownedCustom.reset();
    s.other.reset();
    // Saved and put back because routines nest: a body may start another routine, whose first part
    // runs inside this call.
    RoutineState* outer = runningRoutine_;
    runningRoutine_ = &s;
    s.running = true;
    s.current.resume();
    s.running = false;
    runningRoutine_ = outer;
    if (s.finished) {
        // The exception is logged and goes no further, so one failing routine does not break off
        // the frame for the others.
        if (s.root && s.root.promise().exception) {
            try {
                std::rethrow_exception(s.root.promise().exception);
            } catch (const std::exception& e) {
                Log::Error(std::string("A routine ended with an exception: ") + e.what());
            } catch (...) {
                Log::Error("A routine ended with an unknown exception");
            }
        }
        s.DestroyFrames();
    } else if (s.stopRequested) {
        // Carries out a stop asked for while the body was running. It has suspended by now, so its
        // frames can be destroyed.
        s.finished = true;
        s.DestroyFrames();
    }
}

void World::StopRoutine(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    if (state->running) {
        // A coroutine may be destroyed only while it is suspended, so one that stops itself,
        // directly or through something it calls, is just marked here and ResumeRoutine finishes
        // the job.
        state->stopRequested = true;  // freed when it suspends
        return;
    }
    // The entry stays in routines_ as finished, so indices do not shift under a running walk;
    // RunRoutines sweeps it out at its end.
    state->finished = true;
    state->DestroyFrames();
}

void World::RunRoutines() {
    // Fixed up front, so routines started during the pass wait for the next one. The state is
    // reached through its shared pointer and stays put even if the vector grows.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& s = *routines_[i];
        if (s.finished || s.running) continue;
        bool ready = false;
        switch (s.wait) {
            case WaitKind::None:
                ready = true;
                break;
            case WaitKind::NextFrame:
                // A yield in frame 10 resumes in frame 11 at the earliest. The timed waits below
                // use the same test, so a wait of zero seconds also lasts until a later frame.
                ready = frameCount_ > s.yieldFrame;
                break;
            // The tolerance absorbs float frame times summing to just under the target.
            case WaitKind::GameTime:
                ready = frameCount_ > s.yieldFrame && time_ + 1e-6 >= s.until;
                break;
            case WaitKind::RealTime:
                ready = frameCount_ > s.yieldFrame && realtime_ + 1e-6 >= s.until;
                break;
            case WaitKind::Until:
                ready = !s.predicate || s.predicate();
                break;
            case WaitKind::While:
                ready = !s.predicate || !s.predicate();
                break;
            case WaitKind::Custom:
                ready = !s.custom || !s.custom->KeepWaiting();
                break;
            case WaitKind::OtherRoutine:
                // Depends on list order: if the awaited routine comes earlier in the list and ends
                // in this pass, the waiter resumes in the same frame, otherwise in the next.
                ready = !s.other || s.other->finished;
                break;
        }
        // Asked again because the predicate or custom wait just called may have stopped this very
        // routine, whose frames are then gone.
        if (ready && !s.finished) ResumeRoutine(s);
    }
    std::erase_if(routines_, [](const auto& r) { return r->finished; });
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    if (parent) {
        // A child records its parent and no scene; scene_ is set on roots only, which is why
        // DontDestroyOnLoad climbs to the root to find it.
        raw->parent_ = parent->gameObject();
        parent->gameObject()->children_.push_back(std::move(go));
    } else {
        Scene* s = AdoptionScene();
        raw->scene_ = s;
        s->roots_.push_back(std::move(go));
    }
    raw->transform_->sequence_ = NextSequence();
    raw->activeInHierarchy_ = !raw->parent_ || raw->parent_->activeInHierarchy_;
    return raw;
}

GameObject* World::CreateTemplate(std::string name) {
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    raw->scene_ = templateScene_.get();
    // No life cycle runs for a template; it serves as a source for Instantiate.
    templateScene_->roots_.push_back(std::move(go));
    return raw;
}

GameObject* World::CloneTree(const GameObject& src, CloneContext& ctx) {
    auto go = std::make_unique<GameObject>(src.name());
    GameObject* raw = go.release();
    // Owns the half-built copy, so an exception from a cloner or from a deeper level frees it. The
    // raw pointer handed back at the end belongs to the caller.
    std::unique_ptr<GameObject> owner(raw);
    raw->tag_ = src.tag_;
    raw->layer_ = src.layer_;
    raw->activeSelf_ = src.activeSelf_;
    // Pairs each source object and component with its copy, so that OnCloned can later turn
    // references within the source tree into references within the copy.
    ctx.map[&src] = raw;
    Transform* t = raw->transform_;
    t->setLocalPosition(src.transform_->localPosition());
    t->setLocalRotation(src.transform_->localRotation());
    t->setLocalScale(src.transform_->localScale());
    t->setEnabled(true);
    ctx.map[src.transform_] = t;
    // Starts at 1 because slot 0 is the transform, which the new object already has; its values
    // were copied above.
    for (std::size_t i = 1; i < src.components_.size(); ++i) {
        const Component& c = *src.components_[i];
        if (!c.cloner_) {
            Log::Error("A component of '" + src.name() + "' cannot be copied; the copy lacks it");
            continue;
        }
        std::unique_ptr<Component> copy = c.cloner_(c);
        copy->gameObject_ = raw;
        copy->sequence_ = NextSequence();
        ctx.map[&c] = copy.get();
        raw->components_.push_back(std::move(copy));
    }
    for (const auto& ch : src.children_) {
        GameObject* child = CloneTree(*ch, ctx);
        child->parent_ = raw;
        raw->children_.emplace_back(child);
    }
    return owner.release();
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    CloneContext ctx;
    ctx.map.reserve(64);
    std::unique_ptr<GameObject> clone(CloneTree(original, ctx));
    // A second pass, after the whole tree has been copied: a component may refer to an object
    // further down, which has no entry in the map until then.
    for (auto& [from, to] : ctx.map)
        if (auto* c = dynamic_cast<Component*>(to)) c->OnCloned(ctx);
    GameObject* raw = clone.get();
    // Added once: a copy of "Rock" is "Rock(Clone)", and a copy of that keeps the same name.
    if (raw->name().find("(Clone)") == std::string::npos) raw->setName(raw->name() + "(Clone)");
    if (parent) {
        raw->parent_ = parent->gameObject();
        parent->gameObject()->children_.push_back(std::move(clone));
    } else {
        Scene* s = AdoptionScene();
        raw->scene_ = s;
        s->roots_.push_back(std::move(clone));
    }
    // Effective activity of the copy, then its life cycle in hierarchy order.
    std::function<void(GameObject&, bool)> settle = [&](GameObject& g, bool parentActive) {
        g.activeInHierarchy_ = parentActive && g.activeSelf_;
        for (auto& ch : g.children_) settle(*ch, g.activeInHierarchy_);
    };
    // The copy is attached by now, so its activity can take the parent's into account. The whole
    // tree is settled before the first Awake, which may look at other parts of it.
    settle(*raw, !raw->parent_ || raw->parent_->activeInHierarchy_);
    if (raw->isLive()) {
        std::vector<Component*> comps;
        CollectComponents(*raw, comps, true);
        // Works on a snapshot, since Awake may add components or children. Activity is asked again
        // for each entry because an earlier callback may have switched its object off.
        for (Component* c : comps)
            if (c->gameObject()->activeInHierarchy()) AwakeAndEnable(*c);
    }
    return raw;
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    // Placed before its life cycle runs, so Awake sees the final pose.
    const bool wasActive = original.activeSelf_;
    // With the flag off, the inner Instantiate produces an inactive copy and wakes nothing. The
    // field is written directly, so the original's own components hear nothing, and it is restored
    // right after the call.
    const_cast<GameObject&>(original).activeSelf_ = false;
    GameObject* go = Instantiate(original, parent);
    const_cast<GameObject&>(original).activeSelf_ = wasActive;
    // These are world values, so the copy must already hang under its parent when they are set.
    go->transform()->SetPositionAndRotation(position, rotation);
    go->activeSelf_ = wasActive;
    // Goes from inactive to the effective state and so runs the Awake and OnEnable held back
    // above. A copy of an inactive original stays asleep.
    OnActiveChanged(*go);
    return go;
}

void World::CollectComponents(GameObject& go, std::vector<Component*>& out, bool activeOnly) {
    // An inactive object has no active descendants, so the whole branch can be left out. The order
    // is an object's own components, then its children, depth first.
    if (activeOnly && !go.activeInHierarchy_) return;
    for (auto& c : go.components_) out.push_back(c.get());
    for (auto& ch : go.children_) CollectComponents(*ch, out, activeOnly);
}

void World::Destroy(Object* object) {
    // A second Destroy of the same object, or of something below an object already being
    // destroyed, ends here, because the marking reaches the whole subtree.
    if (!object || object->destroyPending_) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying the transform component is not allowed; destroy the object instead");
        return;
    }
    object->destroyPending_ = true;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::function<void(GameObject&)> mark = [&](GameObject& g) {
            g.destroyPending_ = true;
            for (auto& c : g.components_) c->destroyPending_ = true;
            for (auto& ch : g.children_) mark(*ch);
        };
        // Descendants are marked at once though the freeing comes later, so they get no further
        // Start or Update in the meantime. The topmost object alone is queued; the rest goes with
        // it.
        mark(*go);
    }
    destroyQueue_.push_back(object);
    if (!inFrame_) ProcessDestroys();
}

void World::ProcessDestroys() {
    // OnDisable and OnDestroy may destroy more objects; those form a new batch and go in the same
    // call.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> batch;
        batch.swap(destroyQueue_);
        // Sort before freeing anything: a freed entry must never be looked at again.
        // Components first, since their objects may be in the same batch.
        std::vector<Component*> comps;
        std::vector<Handle<GameObject>> objects;
        for (Object* o : batch) {
            if (auto* c = dynamic_cast<Component*>(o))
                comps.push_back(c);
            else if (auto* go = dynamic_cast<GameObject*>(o))
                objects.emplace_back(go);
        }
        // Handles, because freeing one entry may free another: if a child and its parent were both
        // queued, the child may be gone when its turn comes, and get() then gives null.
        std::vector<Handle<Component>> compHandles(comps.begin(), comps.end());
        for (auto& c : compHandles)
            if (Component* live = c.get()) DestroyComponentNow(*live);
        for (auto& go : objects)
            if (GameObject* live = go.get()) DestroyNow(*live);
        PurgeFreed();
    }
}

void World::TearDownComponent(Component& c, bool live) {
    if (live && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    // After OnDisable, so that routines started from within it are stopped as well.
    c.StopAllRoutines();
    // A component that was never woken gets no OnDestroy, so Awake and OnDestroy come in pairs.
    if (live && c.awakened_) c.OnDestroy();
    freed_.insert(&c);
}

void World::TearDown(GameObject& go, bool live) {
    // A parent's components hear the calls before those of its children. Nothing is freed here;
    // the caller purges the lists and then drops the owning pointer.
    for (auto& c : go.components_) TearDownComponent(*c, live);
    for (auto& ch : go.children_) TearDown(*ch, live);
}

void World::DestroyComponentNow(Component& c) {
    GameObject* go = c.gameObject();
    if (!go) return;
    auto it =
        std::find_if(go->components_.begin(), go->components_.end(), [&](auto& u) { return u.get() == &c; });
    if (it == go->components_.end()) return;  // already freed with its object
    TearDownComponent(c, go->isLive());
    // Before the erase below, which frees the component: otherwise the update lists and the start
    // queue would keep a dangling pointer.
    PurgeFreed();
    // A callback may have changed the list; find it again.
    it = std::find_if(go->components_.begin(), go->components_.end(), [&](auto& u) { return u.get() == &c; });
    if (it != go->components_.end()) go->components_.erase(it);
}

void World::DestroyNow(GameObject& go) {
    // Find the owning list first: freed objects (children of an earlier entry) are gone.
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (go.parent_) {
        list = &go.parent_->children_;
    } else if (go.scene_) {
        list = &go.scene_->roots_;
    }
    // Owned by neither a parent nor a scene, so there is no list to remove it from.
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& u) { return u.get() == &go; });
    if (it == list->end()) return;
    TearDown(go, go.isLive());
    PurgeFreed();
    it = std::find_if(list->begin(), list->end(), [&](auto& u) { return u.get() == &go; });
    if (it != list->end()) list->erase(it);
}

void World::PurgeFreed() {
    // The sweep goes over both sets of update lists and the start queue, so callers tear down a
    // whole tree first and purge once.
    if (freed_.empty()) return;
    auto purge = [&](std::vector<Component*>& v) {
        std::erase_if(v, [&](Component* c) { return c && freed_.count(c) > 0; });
    };
    for (auto& [o, v] : updates_) purge(v);
    for (auto& [o, v] : lateUpdates_) purge(v);
    purge(startQueue_);
    // Must be emptied each time: a later component may be allocated at the same address and would
    // be dropped from the lists by a stale entry.
    freed_.clear();
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    Scene* from = root->scene_;
    if (from == survivorScene_.get() || !from) return;
    auto& list = from->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == root; });
    if (it == list.end()) return;
    // Just the owning pointer moves; the objects keep their addresses and get no callbacks.
    auto owned = std::move(*it);
    list.erase(it);
    root->scene_ = survivorScene_.get();
    survivorScene_->roots_.push_back(std::move(owned));
}

void World::VisitLiveObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
    std::function<bool(GameObject&)> walk = [&](GameObject& g) {
        // Skips the branch, not just the object: what lies below an inactive object is inactive
        // too. A visitor returning true ends the whole search, survivors included.
        if (!includeInactive && !g.activeInHierarchy_) return false;
        if (visit(g)) return true;
        for (auto& ch : g.children_)
            if (walk(*ch)) return true;
        return false;
    };
    for (const auto& s : scenes_) {
        if (!s->live_ || s->unloading_) continue;
        for (auto& r : s->roots_)
            if (walk(*r)) return;
    }
    for (auto& r : survivorScene_->roots_)
        if (walk(*r)) return;
}

GameObject* World::Find(std::string_view pathOrName) const {
    const auto slash = pathOrName.find('/');
    if (slash != std::string_view::npos) {
        // For "Canvas/Panel/Title" the root must be named "Canvas", and "Panel/Title" is looked up
        // below it. If the first such root lacks that path, the search goes on to other roots of
        // the same name.
        const std::string_view rootName = pathOrName.substr(0, slash);
        GameObject* result = nullptr;
        VisitLiveObjects(true, [&](GameObject& g) {
            if (!g.parent_ && g.name() == rootName) {
                if (Transform* t = g.transform()->Find(pathOrName.substr(slash + 1)))
                    result = t->gameObject();
            }
            return result != nullptr;
        });
        return result;
    }
    GameObject* result = nullptr;
    // A plain name finds active objects at any depth, whereas the path form above also finds
    // inactive ones.
    VisitLiveObjects(false, [&](GameObject& g) {
        if (g.name() == pathOrName) result = &g;
        return result != nullptr;
    });
    return result;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* result = nullptr;
    VisitLiveObjects(false, [&](GameObject& g) {
        if (g.CompareTag(tag)) result = &g;
        return result != nullptr;
    });
    return result;
}

// ---------------------------------------------------------------- application events

namespace {
template <class F>
void ForEachActiveComponent(const std::vector<Scene*>& scenes, F&& f) {
    // Gathered first and sorted across scenes, so run order holds globally and callbacks may
    // change the hierarchy during the calls. Activity is tested once more before each call.
    std::vector<Component*> comps;
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        for (auto& c : g.components()) comps.push_back(c.get());
        for (auto& ch : g.children()) walk(*ch);
    };
    for (Scene* s : scenes)
        for (auto& r : s->roots()) walk(*r);
    std::stable_sort(comps.begin(), comps.end(), ByOrder);
    for (Component* c : comps)
        if (c->isActiveAndEnabled() && c->awakened()) f(*c);
}
}  // namespace

void World::SendApplicationFocus(bool hasFocus) {
    auto scenes = LoadedScenes();
    // LoadedScenes covers scenes_ alone, so the survivors are added by hand here and in the two
    // methods below.
    scenes.push_back(survivorScene_.get());
    ForEachActiveComponent(scenes, [&](Component& c) { c.OnApplicationFocus(hasFocus); });
    applicationFocusChanged.Invoke(hasFocus);
}

void World::SendApplicationPause(bool paused) {
    auto scenes = LoadedScenes();
    scenes.push_back(survivorScene_.get());
    ForEachActiveComponent(scenes, [&](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
    auto scenes = LoadedScenes();
    scenes.push_back(survivorScene_.get());
    ForEachActiveComponent(scenes, [&](Component& c) { c.OnApplicationQuit(); });
    quitting.Invoke();
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool World::HasScene(const std::string& name) const {
    return builders_.count(name) > 0;
}

Scene* World::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name() == name && s->live_) return s.get();
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    // Leaves out a scene being unloaded, so callbacks running during its teardown do not get it in
    // the list.
    for (const auto& s : scenes_)
        if (s->live_ && !s->unloading_) out.push_back(s.get());
    return out;
}

std::unique_ptr<Scene> World::BuildScene(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(name, nextSceneHandle_++);
    // Put back afterwards, because a builder may itself load a scene, and the outer build must
    // then go on with its own target.
    Scene* previous = buildTarget_;
    buildTarget_ = scene.get();
    // The scene is not live during the build, so added components are only recorded; ActivateScene
    // wakes them together.
    it->second(*scene);
    buildTarget_ = previous;
    return scene;
}

void World::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    if (!inFrame_) {
        ActivateScene(BuildScene(name), mode);
        return;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->progress_ = 0.9f;
    // The scene is built now but swapped in at the end of the frame, so the caller's objects
    // survive the current step. The -1 is not consulted, since the scene is already there.
    pendingLoads_.push_back({name, mode, op, BuildScene(name), -1});
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    // The present frame is noted so that the build waits for a later one. A request in frame 10 is
    // built at the start of frame 11 and, if allowed, activated at its end.
    pendingLoads_.push_back({name, mode, op, nullptr, frameCount_});
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(const std::string& name) {
    Scene* s = GetSceneByName(name);
    if (!s) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    pendingUnloads_.push_back({s, op});
    return op;
}

void World::ProcessSceneLoads(bool endOfFrame) {
    // Unloads complete at the end of the frame they were asked in.
    if (endOfFrame && !pendingUnloads_.empty()) {
        // Moved out first: a completed callback may ask for another unload, which then waits for
        // the next frame.
        auto unloads = std::move(pendingUnloads_);
        pendingUnloads_.clear();
        for (auto& u : unloads) {
            // The same scene may have been queued twice, or be gone through another unload. Its
            // operation is still completed, so nobody waits on it forever.
            if (std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == u.scene; }))
                UnloadSceneNow(*u.scene);
            u.op->progress_ = 1.0f;
            u.op->done_ = true;
            u.op->completed.Invoke();
        }
    }
    // A background load builds in the frame after its request (progress 0.9), waits there
    // while activation is held back, and activates at the end of a frame once allowed.
    for (std::size_t i = 0; i < pendingLoads_.size(); ++i) {
        PendingLoad& p = pendingLoads_[i];
        if (!p.scene && !endOfFrame && frameCount_ > p.requestedFrame) {
            p.scene = BuildScene(p.name);
            p.op->progress_ = 0.9f;
        }
    }
    if (!endOfFrame) return;
    // Activate in request order; a held-back load blocks later ones, as a queue does.
    while (!pendingLoads_.empty()) {
        PendingLoad& p = pendingLoads_.front();
        if (!p.scene || !p.op->allowSceneActivation) break;
        PendingLoad load = std::move(p);
        // Taken out of the queue before activation, since Awake or an event handler may add loads
        // and shift the entries.
        pendingLoads_.erase(pendingLoads_.begin());
        ActivateScene(std::move(load.scene), load.mode);
        load.op->progress_ = 1.0f;
        load.op->done_ = true;
        load.op->completed.Invoke();
    }
}

void World::UnloadSceneNow(Scene& scene) {
    // Set before the callbacks, so that object searches made from them no longer reach into this
    // scene.
    scene.unloading_ = true;
    for (auto& r : scene.roots_) TearDown(*r, true);
    PurgeFreed();
    // Listeners still get a whole scene: its components have been told of their end, but nothing
    // is freed until owned.reset() below.
    sceneUnloaded.Invoke(scene);
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    // Falls back to the first remaining scene, or to none; in a Single load ActivateScene sets the
    // new one shortly after.
    if (activeScene_ == &scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    owned.reset();
    ProcessDestroys();
}

void World::ActivateScene(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    if (!scene) return;
    if (mode == LoadSceneMode::Single) {
        // A copy of the list, because UnloadSceneNow erases from scenes_ while this loop runs.
        std::vector<Scene*> old;
        for (auto& s : scenes_) old.push_back(s.get());
        for (Scene* s : old) UnloadSceneNow(*s);
    }
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    // Set before the wake-up below, so that components added by an Awake are seen as live and
    // woken at once.
    raw->live_ = true;
    if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = raw;

    // Create every object first (Awake, OnEnable in run order); Start follows in the
    // next start step, so every object exists before any of them starts.
    std::vector<Component*> comps;
    for (auto& r : raw->roots_) CollectComponents(*r, comps, true);
    std::stable_sort(comps.begin(), comps.end(), ByOrder);
    for (Component* c : comps)
        if (c->gameObject()->activeInHierarchy() && !c->IsDestroyPending()) AwakeAndEnable(*c);
    sceneLoaded.Invoke(*raw, mode);
}

}  // namespace Engine
