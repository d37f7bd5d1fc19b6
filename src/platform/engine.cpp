// The frame loop, object bookkeeping, delayed calls, routines and removals.
#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/statics.h"

namespace eng {

namespace {
Engine* gCurrent = nullptr;
// Engines alive now, oldest first: when the current one ends, the newest survivor becomes current
// again (a test may run a second engine inside the first one's life).
std::vector<Engine*>& liveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxFixedStepsPerFrame = 20;
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), scenes_(*this), app_(*this), random_(options_.seed) {
  RunStatics::resetAll();
  gCurrent = this;
  liveEngines().push_back(this);
  if (!options_.dataDir.empty()) prefs_ = std::make_shared<PreferenceStore>(options_.dataDir);
  else prefs_ = options_.memoryStore ? options_.memoryStore : std::make_shared<PreferenceStore>();
  app_.setAndroid(options_.android);
}

Engine::~Engine() {
  Engine* wasCurrent = gCurrent;
  gCurrent = this;  // the ending scene's OnDestroy steps still reach this engine's services
  // Index loops: a component's OnDestroy may still create objects while the run ends.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (!objects_[i]->parent_) destroyNow(objects_[i].get());
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  freeDestroyed();
  prefs_->Save();
  modules_.clear();
  auto& live = liveEngines();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  bool wasCurrentLives = std::find(live.begin(), live.end(), wasCurrent) != live.end();
  gCurrent = wasCurrentLives ? wasCurrent : (live.empty() ? nullptr : live.back());
}

Engine& Engine::current() {
  if (!gCurrent) {
    // A facade used with no engine running is a programming error, not bad data: stop loudly
    // instead of reading through a null pointer.
    std::fputs("Engine::current(): no engine is running\n", stderr);
    std::abort();
  }
  return *gCurrent;
}
Engine* Engine::currentOrNull() { return gCurrent; }

// ---- objects ---------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  if (parent) o->SetParent(parent, false);
  return o;
}

void Engine::beginBuild() {
  if (buildDepth_++ == 0) buildFirstComponent_ = components_.size();
}

void Engine::endBuild() {
  if (--buildDepth_ > 0) return;
  // Wake-up (and enable) of every object built, in creation order, before any of them starts.
  const bool wasWaking = waking_;
  waking_ = true;
  for (std::size_t i = buildFirstComponent_; i < components_.size(); ++i) refreshComponent(components_[i]);
  waking_ = wasWaking;
  // Then the older objects the build switched on or off (a template that opens a panel).
  std::vector<Ref<Component>> deferred;
  deferred.swap(deferredRefresh_);
  for (auto& c : deferred)
    if (Component* component = c.get()) refreshComponent(component);
}

void Engine::Build(const std::function<void(Engine&)>& build) {
  beginBuild();
  build(*this);
  endBuild();
}

GameObject* Engine::Instantiate(const Prefab& prefab, GameObject* parent) {
  if (!prefab) {
    Debug::LogError("Instantiate: the template is empty");
    return nullptr;
  }
  beginBuild();
  GameObject* root = prefab(*this);
  if (root && parent) root->SetParent(parent, false);
  endBuild();
  return root;
}

GameObject* Engine::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, GameObject* parent) {
  if (!prefab) {
    Debug::LogError("Instantiate: the template is empty");
    return nullptr;
  }
  beginBuild();
  GameObject* root = prefab(*this);
  if (root) {
    if (parent) root->SetParent(parent, false);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
  }
  endBuild();
  return root;
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object || !object->alive()) return;
  if (delay <= 0.0f) {
    destroyNow(object);
    return;
  }
  double due = time_.time + delay;
  for (auto& r : removals_)
    if (r.target.get() == object) {
      r.due = std::min(r.due, due);  // the earliest scheduled removal wins
      return;
    }
  removals_.push_back({Ref<Object>(object), due});
}

void Engine::Destroy(Component* component, float delay) {
  if (!component || !component->alive()) return;
  if (delay <= 0.0f) {
    destroyNow(component);
    return;
  }
  double due = time_.time + delay;
  for (auto& r : removals_)
    if (r.target.get() == component) {
      r.due = std::min(r.due, due);
      return;
    }
  removals_.push_back({Ref<Object>(component), due});
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->alive()) return;
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  root->survivesLoad_ = true;
}

void Engine::destroyNow(GameObject* object) {
  if (!object->alive()) return;
  // Children first, from a copy: their OnDestroy steps may re-parent or add objects.
  std::vector<GameObject*> children = object->children_;
  for (GameObject* c : children) destroyNow(c);
  for (std::size_t i = 0; i < object->components_.size(); ++i) destroyNow(object->components_[i].get());
  object->markDestroyed();
  anyDestroyed_ = true;
}

void Engine::destroyNow(Component* component) {
  if (!component->alive()) return;
  if (component->running_) {
    component->running_ = false;
    leaveLive(component);
    component->OnDisable();
  }
  if (component->awoken_) component->OnDestroy();
  component->markDestroyed();
  stopRoutines(component);
  anyDestroyed_ = true;
}

// Whatever was attached to an object while it was being destroyed (a child created or a component
// added by an OnDestroy step) goes with it, so nothing alive is ever left pointing at freed memory.
void Engine::destroyOrphans() {
  bool more = true;
  while (more) {
    more = false;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      GameObject* o = objects_[i].get();
      if (o->alive()) continue;
      for (std::size_t k = 0; k < o->children_.size(); ++k)
        if (o->children_[k]->alive()) {
          destroyNow(o->children_[k]);
          more = true;
        }
      for (std::size_t k = 0; k < o->components_.size(); ++k)
        if (o->components_[k]->alive()) {
          destroyNow(o->components_[k].get());
          more = true;
        }
    }
  }
}

void Engine::freeDestroyed() {
  if (!anyDestroyed_) return;
  destroyOrphans();
  anyDestroyed_ = false;
  auto dead = [](const Component* c) { return !c->alive(); };
  components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), dead), startQueue_.end());
  for (auto& o : objects_) {
    if (!o->alive()) continue;
    auto& kids = o->children_;
    kids.erase(std::remove_if(kids.begin(), kids.end(), [](GameObject* g) { return !g->alive(); }), kids.end());
    auto& comps = o->components_;
    comps.erase(std::remove_if(comps.begin(), comps.end(), [](auto& c) { return !c->alive(); }), comps.end());
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->alive(); }), objects_.end());
}

void Engine::componentAdded(Component* component) {
  components_.push_back(component);
  if (buildDepth_ == 0) refreshComponent(component);
}

void Engine::refreshComponent(Component* c) {
  if (!c->alive() || !c->owner_) return;
  if (buildDepth_ > 0) {
    deferredRefresh_.emplace_back(c);
    return;
  }
  bool objectActive = c->owner_->activeInHierarchy();
  if (objectActive && !c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (!c->alive()) return;
    // A panel that hides itself on waking must not be enabled behind its back.
    objectActive = c->owner_->activeInHierarchy();
  }
  bool shouldRun = objectActive && c->enabled_;
  if (shouldRun && !c->running_) {
    c->running_ = true;
    joinLive(c);
    c->OnEnable();
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      startQueue_.push_back(c);
    }
  } else if (!shouldRun && c->running_) {
    c->running_ = false;
    leaveLive(c);
    c->OnDisable();
  }
}

std::size_t Engine::nextLiveKind() {
  static std::size_t kinds = 0;
  return kinds++;
}

void Engine::joinLive(Component* c) {
  for (auto& list : liveLists_)
    if (list) list->offer(c);
}

void Engine::leaveLive(Component* c) {
  for (auto& list : liveLists_)
    if (list) list->withdraw(c);
}

// ---- finding ---------------------------------------------------------------------------------

GameObject* Engine::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy() && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

Component* Engine::FindComponentByTypeName(std::string_view typeName, bool includeInactive) const {
  for (Component* c : components_)
    if (c->alive() && c->typeName() == typeName && (includeInactive || c->owner_->activeInHierarchy())) return c;
  return nullptr;
}

std::vector<GameObject*> Engine::allObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->alive()) out.push_back(o.get());
  return out;
}

// ---- the frame -------------------------------------------------------------------------------

void Engine::Frame() { Frame(options_.frameTime); }

void Engine::Frame(float unscaledDeltaTime) {
  gCurrent = this;
  float dt = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0 ? unscaledDeltaTime : 0.0f;
  time_.frameCount++;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;

  runPendingStarts();
  runFixedSteps();
  runPendingStarts();
  runUpdates();
  runDelayedCalls();
  runRoutines();
  runLateUpdates();
  runRender();
  runRemovals();
  // Removals last: every step of this frame saw the destroyed objects as absent, none freed early.
  freeDestroyed();
  // The scene switch comes after every step, so writes made in this frame are kept.
  scenes_.endOfFrame();
  input_.endFrame();
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

void Engine::RunSeconds(double unscaledSeconds) {
  int frames = static_cast<int>(std::ceil(unscaledSeconds / options_.frameTime - 1e-6));
  RunFrames(frames);
}

void Engine::StartFirstScene() {
  if (scenes_.sceneCount() == 0) {
    Debug::LogError("No scene in the build list");
    return;
  }
  scenes_.switchNow(0);
}

void Engine::runPendingStarts() {
  // Batches: components a start creates or enables start in the next batch of the same call.
  while (!startQueue_.empty()) {
    std::vector<Component*> batch;
    batch.swap(startQueue_);
    // Destroyed ones are still in memory until the frame ends, so asking their order is safe.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Component* a, const Component* b) { return a->startOrder() < b->startOrder(); });
    for (Component* c : batch) {
      c->startQueued_ = false;
      if (c->alive() && c->running_ && !c->started_) {
        c->started_ = true;
        c->Start();
      }
    }
  }
}

void Engine::runFixedSteps() {
  fixedAccumulator_ += time_.deltaTime;
  float frameDelta = time_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.inFixedStep = true;
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c->runsStep(Component::kFixedUpdate)) c->FixedUpdate();
    }
    for (std::size_t m = 0; m < modules_.size(); ++m) modules_[m]->fixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;
  time_.deltaTime = frameDelta;
}

void Engine::runUpdates() {
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->runsStep(Component::kUpdate)) c->Update();
  }
  for (std::size_t m = 0; m < modules_.size(); ++m) modules_[m]->update(time_.deltaTime);
}

void Engine::runLateUpdates() {
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->runsStep(Component::kLateUpdate)) c->LateUpdate();
  }
  for (std::size_t m = 0; m < modules_.size(); ++m) modules_[m]->lateUpdate();
}

void Engine::runRender() {
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (components_[i]->runsStep(Component::kPreRender)) components_[i]->OnPreRender();
  for (std::size_t i = 0; i < n; ++i)
    if (components_[i]->runsStep(Component::kGui)) components_[i]->OnGUI();
  for (std::size_t i = 0; i < n; ++i)
    if (components_[i]->runsStep(Component::kPostRender)) components_[i]->OnPostRender();
  for (std::size_t m = 0; m < modules_.size(); ++m) modules_[m]->render();
}

void Engine::runRemovals() {
  if (removals_.empty()) return;
  std::vector<Ref<Object>> due;
  auto keep = removals_.begin();
  for (auto& r : removals_) {
    if (!r.target) continue;
    if (r.due <= time_.time + kTimeEpsilon) {
      due.push_back(r.target);
    } else {
      if (&*keep != &r) *keep = r;
      ++keep;
    }
  }
  removals_.erase(keep, removals_.end());
  for (auto& target : due) {
    Object* o = target.get();
    if (!o) continue;
    if (auto* g = dynamic_cast<GameObject*>(o)) destroyNow(g);
    else if (auto* c = dynamic_cast<Component*>(o)) destroyNow(c);
  }
}

// ---- delayed calls ---------------------------------------------------------------------------

void Engine::scheduleCall(Component* target, std::string operation, double delay, double period) {
  if (!target || !target->alive()) return;
  calls_.push_back({Ref<Component>(target), target, std::move(operation), time_.time + std::max(0.0, delay), period});
}

void Engine::cancelCalls(const Component* target, std::string_view operation) {
  auto matches = [&](const Component* key, const std::string& op) {
    return key == target && (operation.empty() || op == operation);
  };
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [&](const DelayedCall& c) { return matches(c.key, c.operation); }),
               calls_.end());
  // A call due this frame but not yet run is cancelled too (an earlier call may close the panel).
  for (auto& f : firing_)
    if (matches(f.key, f.operation)) f.target.reset();
}

bool Engine::isScheduled(const Component* target, std::string_view operation) const {
  for (auto& c : calls_)
    if (c.key == target && c.target && (operation.empty() || c.operation == operation)) return true;
  return false;
}

void Engine::runDelayedCalls() {
  if (calls_.empty()) return;
  firing_.clear();
  auto keep = calls_.begin();
  for (auto& c : calls_) {
    if (!c.target) continue;
    if (c.due <= time_.time + kTimeEpsilon) {
      firing_.push_back({c.target, c.key, c.operation});
      if (c.period < 0) continue;
      c.due += std::max(c.period, 1e-4);
    }
    if (&*keep != &c) *keep = std::move(c);
    ++keep;
  }
  calls_.erase(keep, calls_.end());
  for (std::size_t i = 0; i < firing_.size(); ++i) {
    Component* c = firing_[i].target.get();
    if (!c) continue;
    std::string operation = firing_[i].operation;
    c->call(operation);
  }
  firing_.clear();
}

// ---- routines --------------------------------------------------------------------------------

void Engine::startRoutine(Component* owner, Routine routine) {
  if (!owner || !owner->alive() || !routine.valid()) return;
  Routine::Handle h = routine.release();
  // Listed before it first runs, so a StopAllCoroutines inside its first stretch stops it too.
  routines_.push_back({Ref<Component>(owner), owner, h});
  std::size_t index = routines_.size() - 1;
  if (resumeRoutine(h)) routines_[index].handle = nullptr;  // runs at once up to its first wait
}

// Resumes a routine; true when it has finished (or was stopped meanwhile) and its frame is freed.
bool Engine::resumeRoutine(Routine::Handle h) {
  resuming_.push_back(h);
  h.resume();
  resuming_.pop_back();
  auto stopped = std::find(stoppedWhileResuming_.begin(), stoppedWhileResuming_.end(), h);
  if (stopped != stoppedWhileResuming_.end()) {
    stoppedWhileResuming_.erase(stopped);
    h.destroy();
    return true;
  }
  if (!h.done()) return false;
  h.destroy();
  return true;
}

std::size_t Engine::routineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return r.handle != nullptr; }));
}

void Engine::stopRoutines(const Component* owner) {
  for (auto& r : routines_)
    if (r.key == owner && r.handle) {
      // A routine that stops itself (or the routine that started it) is still on the stack: its
      // frame may only be freed once its resume() has returned.
      if (std::find(resuming_.begin(), resuming_.end(), r.handle) != resuming_.end())
        stoppedWhileResuming_.push_back(r.handle);
      else
        r.handle.destroy();
      r.handle = nullptr;
    }
}

void Engine::runRoutines() {
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Routine::Handle h = routines_[i].handle;
    if (!h) continue;
    Component* owner = routines_[i].owner.get();
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      h.destroy();
      routines_[i].handle = nullptr;
      continue;
    }
    const WaitCondition& w = h.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case WaitCondition::Kind::None:
      case WaitCondition::Kind::Frame:
        ready = time_.frameCount > w.frame;
        break;
      case WaitCondition::Kind::Seconds:
        ready = time_.frameCount > w.frame && w.due <= time_.time + kTimeEpsilon;
        break;
      case WaitCondition::Kind::Until:
        // Like every wait, never in the frame it began (a routine started in a per-frame step
        // would otherwise run two stretches in one frame).
        ready = time_.frameCount > w.frame && (!w.until || w.until());
        break;
    }
    if (!ready) continue;
    if (resumeRoutine(h)) routines_[i].handle = nullptr;
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return !r.handle; }),
                  routines_.end());
}

// ---- scenes ----------------------------------------------------------------------------------

void Engine::replaceScene(const SceneEntry& scene) {
  for (std::size_t m = 0; m < modules_.size(); ++m) modules_[m]->sceneUnloading();
  // Index loop: an OnDestroy step may create objects; those belong to the old scene as well.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (!o->parent_ && !o->survivesLoad_) destroyNow(o);
  }
  freeDestroyed();
  removals_.erase(std::remove_if(removals_.begin(), removals_.end(), [](const PendingRemoval& r) { return !r.target; }),
                  removals_.end());
  // Every object of the new scene is created first, then all of them wake up, and only then
  // (next frame) does any of them start: some components rely on this order.
  beginBuild();
  if (scene.build) scene.build(*this);
  endBuild();
  for (std::size_t m = 0; m < modules_.size(); ++m) modules_[m]->sceneLoaded();
}

}  // namespace eng
