// One headless run of the art demos: the engine with the demo scenes (the creature viewer first,
// or the demo asked for), the scene lines it prints, and a fresh start when a demo quits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "content/runner/HeadlessRun.h"
#include "platform/engine.h"

namespace artdemos {

class DemoSession : public play::HeadlessRun {
 public:
  // `scene` empty: the creature viewer, build index 0.
  DemoSession(std::uint32_t seed, std::string scene, std::FILE* out);

  void launch();
  void restart() override { launch(); }
  eng::Engine& engine() override { return *engine_; }
  const eng::Engine& engine() const override { return *engine_; }
  void frame() override;
  // Opens another demo at once, as starting the program with --scene would.
  void openDemo(int buildIndex);

 private:
  std::uint32_t seed_;
  std::string scene_;
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace artdemos
