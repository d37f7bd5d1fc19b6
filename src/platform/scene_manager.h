// The build list of named scenes and the loader. A scene is content: a function that creates its
// objects. Loads switch scenes after the current frame's steps end; asynchronous loads report
// progress up to 0.9 while activation is held back.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

struct SceneEntry {
  std::string name;
  SceneBuilder build;
};

// Progress of an asynchronous load, polled once per frame by the engine.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  int sceneIndex_ = -1;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void setBuildList(std::vector<SceneEntry> scenes) { scenes_ = std::move(scenes); }
  void addScene(std::string name, SceneBuilder build) { scenes_.push_back({std::move(name), std::move(build)}); }
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  int buildIndexOf(std::string_view name) const;  // -1 when not in the build list
  const std::vector<SceneEntry>& buildList() const { return scenes_; }

  // Unknown names or indices are refused with an error log line; the current scene stays.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneIndex() const { return activeIndex_; }
  bool loadPending() const { return pending_.has_value() || async_ != nullptr; }
  // Number of scene switches done so far (automation waits on it).
  int loadsDone() const { return loadsDone_; }

  // Engine side: poll the asynchronous load and switch when a load is due (end of frame).
  void endOfFrame();
  // Switch at once (the first scene of a run, tests).
  void switchNow(int buildIndex);

 private:
  bool validIndex(int index) const { return index >= 0 && index < sceneCount(); }
  std::shared_ptr<AsyncOperation> startAsync(int index);

  Engine& engine_;
  std::vector<SceneEntry> scenes_;
  std::optional<int> pending_;
  std::shared_ptr<AsyncOperation> async_;
  std::string activeName_;
  int activeIndex_ = -1;
  int loadsDone_ = 0;
};

class SceneManagement {
 public:
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::string activeSceneName();
  static int activeSceneIndex();
};

}  // namespace eng
