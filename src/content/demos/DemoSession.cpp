// The art demos' headless run.
#include "content/demos/DemoSession.h"

#include "content/demos/ArtDemos.h"

namespace artdemos {

// Only stores the settings. No engine exists until launch(), so that has to run before engine(),
// frame() or openDemo().
DemoSession::DemoSession(std::uint32_t seed, std::string scene, std::FILE* out)
    : HeadlessRun(out), seed_(seed), scene_(std::move(scene)) {}

void DemoSession::launch() {
  // The old engine is destroyed before the new one is built, so on a restart the two never exist
  // side by side.
  engine_.reset();
  eng::EngineOptions options;
  options.seed = seed_;
  engine_ = std::make_unique<eng::Engine>(options);
  // The scenes have to be registered before the first one can start or a name can be turned into a
  // build index.
  registerArtDemos(*engine_);
  forgetScenes();
  engine_->StartFirstScene();
  if (!scene_.empty()) engine_->scenes().switchNow(engine_->scenes().buildIndexOf(scene_));
  noteSceneChange();
}

void DemoSession::frame() {
  engine_->Frame();
  noteSceneChange();
}

void DemoSession::openDemo(int buildIndex) {
  engine_->scenes().switchNow(buildIndex);
  noteSceneChange();
}

}  // namespace artdemos
