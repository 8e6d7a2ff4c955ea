#pragma once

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
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

/// Where an engine system runs inside one frame (see docs/ARCHITECTURE.md).
enum class FramePhase { Input, Physics, Tweens, PostLateUpdate, Render };

/// Scene builders are functions that create a scene's objects.
using SceneBuilder = std::function<void(Scene&)>;

/// One running game: its scenes, objects, frame loop and time. Exactly one world is
/// current at a time (the most recently made one that still exists); the static facades
/// (Time, SceneManager, Singleton lookups) go through it.
///
/// Frame order: clock → posted calls → scene loads → Input → Physics → Start →
/// Update → routines → Tweens → LateUpdate → PostLateUpdate → destroys and scene
/// switches → Render.
class World {
public:
    explicit World(std::unique_ptr<Clock> clock = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // ---- frames and time
    void Step();
    void RunFrames(int frames);
    /// Steps until the game clock has advanced by `seconds` (at least one frame).
    void RunFor(double seconds);
    Clock& clock() { return *clock_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtime() const { return realtime_; }
    int frameCount() const { return frameCount_; }
    bool inFrame() const { return inFrame_; }

    /// Adds per-frame work of an engine module; returns an id for RemoveSystem.
    int AddSystem(FramePhase phase, std::function<void()> step);
    void RemoveSystem(int id);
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
    struct System {
        int id;
        FramePhase phase;
        std::shared_ptr<std::function<void()>> step;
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

    World* previous_ = nullptr;
    std::unique_ptr<Clock> clock_;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0, realtime_ = 0, lastClock_ = 0;
    int frameCount_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    long long sequence_ = 0;

    std::vector<System> systems_;
    int nextSystemId_ = 1;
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
