// Scene loading: refused names stay in the current scene; switches happen at the end of a frame.
#include "platform/scene_manager.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"

namespace eng {

namespace {
// Asynchronous loads take a few frames to reach 0.9 (the part that does not need activation).
constexpr float kAsyncProgressPerFrame = 0.3f;
constexpr float kHeldProgress = 0.9f;
}  // namespace

// Names are compared exactly and the first match wins, so a later entry with the same name can be
// reached only by its index.
int SceneManager::buildIndexOf(std::string_view name) const {
  for (int i = 0; i < sceneCount(); ++i)
    if (scenes_[i].name == name) return i;
  return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
  int index = buildIndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build list");
    return false;
  }
  // Only the request is stored here. A second LoadScene before the frame ends overwrites it, so
  // the last accepted one wins.
  pending_ = index;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (!validIndex(buildIndex)) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not in the build list");
    return false;
  }
  pending_ = buildIndex;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  int index = buildIndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build list");
    return nullptr;
  }
  return startAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!validIndex(buildIndex)) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not in the build list");
    return nullptr;
  }
  return startAsync(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::startAsync(int index) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneIndex_ = index;
  async_ = op;  // a newer load replaces one still running
  return op;
}

void SceneManager::endOfFrame() {
  if (pending_) {
    int index = *pending_;
    // Cleared before the switch, so that a load requested while the new scene is being built stays
    // pending for the next frame end. The return below means an asynchronous load does not advance
    // on this frame.
    pending_.reset();
    switchNow(index);
    return;
  }
  if (!async_) return;
  auto op = async_;
  if (op->progress_ < kHeldProgress) {
    // Progress goes 0.3, 0.6, 0.9 over three frame ends, and the switch comes at the fourth at the
    // earliest. The cap makes the value exactly kHeldProgress, which ends this branch.
    op->progress_ = std::min(kHeldProgress, op->progress_ + kAsyncProgressPerFrame);
    return;
  }
  if (!op->allowSceneActivation) return;
  // Also cleared before the switch, so a load started during it is not lost; op keeps the finished
  // operation alive for the last two writes.
  async_.reset();
  switchNow(op->sceneIndex_);
  op->progress_ = 1.0f;
  op->done_ = true;
}

void SceneManager::switchNow(int buildIndex) {
  // Checked again because the build list can change between the request and the end of the frame.
  if (!validIndex(buildIndex)) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not in the build list");
    return;
  }
  // Name, index and count are updated before the scene is replaced, so code that runs during the
  // replacement already reads the new scene.
  activeName_ = scenes_[buildIndex].name;
  activeIndex_ = buildIndex;
  ++loadsDone_;
  SceneEntry entry = scenes_[buildIndex];  // the build may change the list
  engine_.replaceScene(entry);
}

}  // namespace eng
