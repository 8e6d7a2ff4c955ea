#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/FramePhase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SystemSlot.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameTime.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

/// Scene builders are functions that create a scene's objects.
using SceneBuilder = std::function<void(Scene&)>;

/// One running game: its scenes, objects, per-frame systems, frame loop and time. Exactly one
/// world is current at a time (the most recently made one that still exists, kept by
/// FrameTime); the static facades (Time, SceneManager, Singleton lookups) go through it.
///
/// Frame order: clock → posted calls → scene loads → Input → Physics → Start →
/// Update → routines → Tweens → LateUpdate → PostLateUpdate → destroys and scene
/// switches → Render. Inside a phase, systems run in the order of SystemSlot.
class World : public FrameTime {
public:
    explicit World(std::unique_ptr<Clock> clock = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    /// Distinct for every world of the process, so that a cache keyed by a world cannot take
    /// a new one at a freed one's address for the old one.
    std::uint64_t serial() const { return serial_; }

    // ---- frames and time
    void Step();
    void RunFrames(int frames);
    /// Steps until the game clock has advanced by `seconds` (at least one frame).
    void RunFor(double seconds);
    Clock& clock() { return *clock_; }
    // deltaTime(), time(), frameCount() and the other readings come from FrameTime.
    bool inFrame() const { return inFrame_; }

    // ---- per-frame systems: one per SystemSlot, owned by the world, run in slot order
    /// The system of type T, made on first use. T names its slot (`static constexpr
    /// SystemSlot kSystemSlot`) and makes itself into it (`static T& CreateIn(World&)`,
    /// which calls InstallSystem).
    template <class T>
    T& System() {
        if (T* existing = FindSystem<T>()) return *existing;
        return T::CreateIn(*this);
    }
    /// The system of type T, or null when none has been made (or it was removed).
    template <class T>
    T* FindSystem() const {
        return static_cast<T*>(SystemObject(T::kSystemSlot));
    }
    /// Puts `system` into its slot: the world owns it until RemoveSystem or the world's end,
    /// and calls `step` in the slot's phase and place. A taken slot is a programming error
    /// (std::logic_error).
    template <class T>
    T& InstallSystem(std::shared_ptr<T> system, std::function<void()> step) {
        T& result = *system;
        InstallSystem(T::kSystemSlot, std::shared_ptr<void>(std::move(system)), std::move(step));
        return result;
    }
    /// Fills a slot with a plain step, for the slots the level installs.
    void InstallSystem(SystemSlot slot, std::function<void()> step) {
        InstallSystem(slot, nullptr, std::move(step));
    }
    void InstallSystem(SystemSlot slot, std::shared_ptr<void> object, std::function<void()> step);
    /// Empties a slot (no-op when empty). Safe during the walk of systems, from any step:
    /// a running step and its object live until that step returns.
    void RemoveSystem(SystemSlot slot);
    bool HasSystem(SystemSlot slot) const;
    void* SystemObject(SystemSlot slot) const;

    /// Queues a call for the main thread's next frame. Safe from any thread.
    void Post(std::function<void()> call);

    // ---- objects
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// A root object outside every scene, to be copied with Instantiate. Lives as long
    /// as the world; never receives life-cycle calls itself.
    GameObject* CreateTemplate(std::string name);
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    /// Marks an object or component for destruction at the end of this frame (at once
    /// when called between frames). Destroying a Transform is refused.
    void Destroy(Object* object);
    void DontDestroyOnLoad(GameObject* object);

    /// First component of type T in the loaded scenes, in scene then hierarchy order.
    template <class T>
    T* FindFirstObjectByType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitLiveObjects(includeInactive, [&](GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsByType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitLiveObjects(includeInactive, [&](GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return false;
        });
        return out;
    }
    /// First active object with this name, or a '/'-separated path from a root.
    GameObject* Find(std::string_view pathOrName) const;
    /// First active object carrying `tag`, in scene then hierarchy order.
    GameObject* FindWithTag(std::string_view tag) const;

    // ---- application events (sent to every active, enabled component)
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    Event<bool> applicationFocusChanged;
    Event<> quitting;
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    /// Loads now when called between frames, else at the end of this frame.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    Scene* GetActiveScene() const { return activeScene_; }
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;  ///< Activated scenes, in load order; not the survivor scene.
    Scene* dontDestroyOnLoadScene() const { return survivorScene_.get(); }
    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;

    // ---- internals used by GameObject / Component
    void OnComponentAdded(Component& c);
    void OnEnabledChanged(Component& c);
    void OnActiveChanged(GameObject& go);
    RoutineHandle StartRoutineFor(Component& owner, Routine routine);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    long long NextSequence() { return ++sequence_; }
    Scene* AdoptionScene() const { return buildTarget_ ? buildTarget_ : activeScene_; }

private:
    static inline std::atomic<std::uint64_t> worldsMade_{0};
    const std::uint64_t serial_ = ++worldsMade_;

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> scene;  ///< Built, waiting for activation.
        int requestedFrame;
    };
    struct PendingUnload {
        Scene* scene;
        std::shared_ptr<AsyncOperation> op;
    };
    struct SystemEntry {
        std::shared_ptr<void> object;
        std::shared_ptr<const std::function<void()>> step;
        unsigned long long serial = 0;  ///< Install order; a walk skips systems newer than itself.
    };

    void RunSystems(FramePhase phase);
    void RunStarts();
    void RunUpdates(std::map<int, std::vector<Component*>>& lists, bool late);
    void RunRoutines();
    void ResumeRoutine(RoutineState& state);
    void ProcessDestroys();
    void ProcessSceneLoads(bool endOfFrame);
    std::unique_ptr<Scene> BuildScene(const std::string& name);
    void ActivateScene(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    void UnloadSceneNow(Scene& scene);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void TearDown(GameObject& go, bool live);
    void TearDownComponent(Component& c, bool live);
    void AwakeAndEnable(Component& c);
    void UpdateActivity(GameObject& go, bool effective);
    void QueueStart(Component& c);
    void Unschedule(Component& c);
    void PurgeFreed();
    void VisitLiveObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;
    GameObject* CloneTree(const GameObject& src, CloneContext& ctx);
    void CollectComponents(GameObject& go, std::vector<Component*>& out, bool activeOnly);

    std::unique_ptr<Clock> clock_;
    double lastClock_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    long long sequence_ = 0;

    std::array<SystemEntry, kSystemSlotCount> systems_;
    unsigned long long nextSystemSerial_ = 1;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;

    std::vector<std::unique_ptr<Scene>> scenes_;  ///< Live scenes, load order.
    std::unique_ptr<Scene> survivorScene_;
    std::unique_ptr<Scene> templateScene_;
    Scene* activeScene_ = nullptr;
    Scene* buildTarget_ = nullptr;
    int nextSceneHandle_ = 1;
    std::map<std::string, SceneBuilder> builders_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<PendingUnload> pendingUnloads_;

    std::vector<Component*> startQueue_;
    std::map<int, std::vector<Component*>> updates_;
    std::map<int, std::vector<Component*>> lateUpdates_;
    std::vector<Object*> destroyQueue_;
    std::unordered_set<const Component*> freed_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    RoutineState* runningRoutine_ = nullptr;
};

}  // namespace Engine
