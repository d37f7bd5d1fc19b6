// The engine: owns the scene objects, runs the frame in its fixed order, and holds the services
// (time, store, scenes, input, resources, application, random numbers) the components reach.
//
// One frame, in order:
//   1. pending starts (components that became active since the last frame)
//   2. physics steps, 0 or more at 0.02 s of scaled time: FixedUpdate, then the modules' step
//      (contact steps are delivered inside it)
//   3. pending starts again, then Update of every running component, then the modules' update
//   4. due delayed calls, then resumed timed routines
//   5. LateUpdate, then the modules' late update
//   6. rendering: OnPreRender, the GUI pass (OnGUI), OnPostRender, the modules' render
//   7. removals (destroyed objects are freed), then a due scene switch, then input's frame end
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/application.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/routine.h"
#include "platform/scene_manager.h"
#include "platform/time.h"

namespace eng {

// A part of the engine beyond the core (physics, navigation, rendering, audio playback). Modules
// are created on first use through Engine::module<T>() and called in creation order.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void fixedStep(float /*dt*/) {}
  virtual void update(float /*dt*/) {}
  virtual void lateUpdate() {}
  virtual void render() {}
  // After the wake-up of every object of a newly loaded scene, before any start.
  virtual void sceneLoaded() {}
  // Before the objects of the old scene are removed.
  virtual void sceneUnloading() {}
};

struct EngineOptions {
  std::string dataDir;           // empty: the store lives in memory only
  // With no data directory, a store in memory that outlives the engine (a scripted run's restart
  // finds the progress of the run before); null: the engine makes its own.
  std::shared_ptr<PreferenceStore> memoryStore = nullptr;
  std::uint32_t seed = 12345;
  float frameTime = 1.0f / 60.0f;
  bool android = false;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull();

  // Objects.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds an object from a template and places it; parent optional.
  GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, GameObject* parent = nullptr);
  // At once: absent for every reader now, freed at the end of the frame. With a delay: removed
  // when the delay has passed in scaled time; the earliest scheduled removal wins.
  void Destroy(GameObject* object, float delay = 0.0f);
  void Destroy(Component* component, float delay = 0.0f);
  void DontDestroyOnLoad(GameObject* object);

  // Finding (active objects only, unless said otherwise).
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (c->alive() && (includeInactive || c->gameObject()->activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c->alive() && (includeInactive || c->gameObject()->activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  Component* FindComponentByTypeName(std::string_view typeName, bool includeInactive = false) const;
  // The live components of a kind (enabled, on an active object, not destroyed), in creation order.
  // The engine keeps the list as components are switched on and off, so a per-frame walk costs no
  // search; the first ask for a kind gathers it once. Copy it before changing the scene mid-walk.
  template <class T>
  const std::vector<T*>& live() {
    const std::size_t kind = liveKind<T>();
    if (kind >= liveLists_.size()) liveLists_.resize(kind + 1);
    if (!liveLists_[kind]) {
      auto list = std::make_unique<LiveList<T>>();
      for (Component* c : components_)
        if (c->running_ && c->alive()) list->offer(c);
      liveLists_[kind] = std::move(list);
    }
    return static_cast<LiveList<T>&>(*liveLists_[kind]).items;
  }
  // Components switched on or off in the middle of a wake-up are not in the live lists yet: code that
  // runs then (an Awake asking for the main camera) may look further.
  bool settling() const { return buildDepth_ > 0 || waking_; }
  std::vector<GameObject*> allObjects() const;

  // Services.
  TimeState& time() { return time_; }
  PreferenceStore& prefs() { return *prefs_; }
  SceneManager& scenes() { return scenes_; }
  InputState& input() { return input_; }
  ResourceStore& resources() { return resources_; }
  ApplicationState& app() { return app_; }
  const ApplicationState& app() const { return app_; }
  RandomSource& random() { return random_; }
  const EngineOptions& options() const { return options_; }

  template <class M>
  M& module() {
    auto key = std::type_index(typeid(M));
    auto it = moduleIndex_.find(key);
    if (it != moduleIndex_.end()) return static_cast<M&>(*modules_[it->second]);
    modules_.push_back(std::make_unique<M>(*this));
    moduleIndex_[key] = modules_.size() - 1;
    return static_cast<M&>(*modules_.back());
  }
  template <class M>
  M* findModule() const {
    auto it = moduleIndex_.find(std::type_index(typeid(M)));
    return it == moduleIndex_.end() ? nullptr : static_cast<M*>(modules_[it->second].get());
  }

  // The loop.
  void Frame();                      // one frame of the configured frame time
  void Frame(float unscaledDeltaTime);
  void RunFrames(int frames);
  void RunSeconds(double unscaledSeconds);
  // Loads build index 0 at once (the first scene of the app).
  void StartFirstScene();

  // Delayed calls and routines (components use their own Invoke and StartCoroutine).
  void scheduleCall(Component* target, std::string operation, double delay, double period);
  void cancelCalls(const Component* target, std::string_view operation);  // empty: all
  bool isScheduled(const Component* target, std::string_view operation) const;
  void startRoutine(Component* owner, Routine routine);
  void stopRoutines(const Component* owner);
  std::size_t routineCount() const;  // routines still waiting to resume

  // Builds objects as one batch: components added inside wake up together when the outermost
  // batch ends (after their fields are set), never one by one. Scenes and templates build this way;
  // tests use Build() to set up fixtures.
  void Build(const std::function<void(Engine&)>& build);
  void beginBuild();
  void endBuild();
  bool building() const { return buildDepth_ > 0; }

  // Scene switching (SceneManager calls it at the end of a frame).
  void replaceScene(const SceneEntry& scene);

  // Component bookkeeping (GameObject calls it).
  void componentAdded(Component* component);
  void refreshComponent(Component* component);
  void objectCreated(GameObject* object);

 private:
  // One kind's live components, kept in creation order (instance ids rise with creation).
  struct LiveListBase {
    virtual ~LiveListBase() = default;
    virtual void offer(Component* c) = 0;
    virtual void withdraw(Component* c) = 0;
  };
  template <class T>
  struct LiveList final : LiveListBase {
    std::vector<T*> items;
    static bool before(const T* a, std::uint64_t id) { return a->instanceId() < id; }
    void offer(Component* c) override {
      T* t = dynamic_cast<T*>(c);
      if (!t) return;
      if (items.empty() || items.back()->instanceId() < c->instanceId()) {
        items.push_back(t);
        return;
      }
      auto at = std::lower_bound(items.begin(), items.end(), c->instanceId(), before);
      if (at == items.end() || *at != t) items.insert(at, t);
    }
    void withdraw(Component* c) override {
      auto at = std::lower_bound(items.begin(), items.end(), c->instanceId(), before);
      if (at != items.end() && static_cast<Component*>(*at) == c) items.erase(at);
    }
  };
  static std::size_t nextLiveKind();
  template <class T>
  static std::size_t liveKind() {
    static const std::size_t kind = nextLiveKind();
    return kind;
  }
  void joinLive(Component* c);
  void leaveLive(Component* c);

  struct DelayedCall {
    Ref<Component> target;
    const Component* key;
    std::string operation;
    double due;
    double period;  // < 0: once
  };
  struct RunningRoutine {
    Ref<Component> owner;
    const Component* key;
    Routine::Handle handle;
  };
  struct PendingRemoval {
    Ref<Object> target;
    double due;
  };
  struct DueCall {
    Ref<Component> target;
    const Component* key;
    std::string operation;
  };

  void runPendingStarts();
  void runFixedSteps();
  void runUpdates();
  void runDelayedCalls();
  void runRoutines();
  void runLateUpdates();
  void runRender();
  void runRemovals();
  bool resumeRoutine(Routine::Handle handle);
  void destroyNow(GameObject* object);
  void destroyNow(Component* component);
  void destroyOrphans();
  void freeDestroyed();

  EngineOptions options_;
  TimeState time_;
  std::shared_ptr<PreferenceStore> prefs_;
  SceneManager scenes_;
  InputState input_;
  ResourceStore resources_;
  ApplicationState app_;
  RandomSource random_;

  std::vector<std::unique_ptr<GameObject>> objects_;   // roots and children, creation order
  std::vector<Component*> components_;                 // creation order
  std::vector<Component*> startQueue_;
  std::vector<Ref<Component>> deferredRefresh_;       // switched on or off while a build ran
  std::vector<DelayedCall> calls_;
  std::vector<DueCall> firing_;                        // due calls of this frame, being run
  std::vector<RunningRoutine> routines_;
  std::vector<Routine::Handle> resuming_;              // routines inside resume(), innermost last
  std::vector<Routine::Handle> stoppedWhileResuming_;  // freed once their resume() returns
  std::vector<PendingRemoval> removals_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::unordered_map<std::type_index, std::size_t> moduleIndex_;
  double fixedAccumulator_ = 0.0;
  int buildDepth_ = 0;
  std::size_t buildFirstComponent_ = 0;
  bool anyDestroyed_ = false;
  bool waking_ = false;
  std::vector<std::unique_ptr<LiveListBase>> liveLists_;  // by kind; empty until first asked for
};

}  // namespace eng
