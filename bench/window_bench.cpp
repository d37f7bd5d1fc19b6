// The window's cost per frame: a hunt at 1280 x 720 drawn offscreen by Mesa's software renderer.
// Target: under 16 ms a frame here, so a real GPU runs far above 60 frames per second. The peak
// memory of the process (window, GL driver, font atlas, scene) is reported as peak_rss_mb.
// With DINO_BENCH_SCREENSHOT_DIR set, each benchmark saves its last warm-up frame there as a PNG,
// to look at what was measured.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/hunting/HuntingGame.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/ModelDrawer.h"
#include "platform/window/Window.h"
#include "platform/assets.h"
#include "platform/render/Model.h"

namespace {

using namespace eng;

void shape(Engine& e, PrimitiveShape kind, Vec3 at, Vec3 scale, Vec4 color) {
  GameObject* o = e.CreateObject("Shape");
  o->transform().setPosition(at);
  o->transform().setLocalScale(scale);
  auto* r = o->AddComponent<MeshRenderer>();
  r->shape = kind;
  r->color = color;
}

// A forest clearing with a herd, the sky, the sun, fog and the hunt's HUD. (No name tags: the world text's
// header and the widgets' text header cannot share a file yet.)
void buildHunt(Engine& e) {
  GameObject* eye = e.CreateObject("Main Camera");
  eye->setTag("MainCamera");
  eye->transform().setPosition(Vec3(0, 1.8f, -5));
  eye->AddComponent<Camera>()->backgroundColor = Vec4(0.55f, 0.7f, 0.9f, 1);
  GameObject* sun = e.CreateObject("Sun");
  sun->transform().setEulerAngles(Vec3(45, 30, 0));
  sun->AddComponent<Light>()->type = LightType::Directional;
  RenderSettings::of(e).fog = true;
  RenderSettings::of(e).fogDensity = 0.015f;
  RenderSettings::of(e).fogColor = Vec4(0.74f, 0.85f, 0.95f, 1);
  RenderSettings::of(e).sky.enabled = true;
  shape(e, PrimitiveShape::Plane, Vec3(0, 0, 50), Vec3(20, 1, 20), Vec4(0.3f, 0.55f, 0.2f, 1));
  for (int i = 0; i < 150; ++i) {
    const float x = -60.0f + static_cast<float>((i * 37) % 120), z = 5.0f + static_cast<float>((i * 53) % 110);
    shape(e, PrimitiveShape::Cylinder, Vec3(x, 2, z), Vec3(0.5f, 2, 0.5f), Vec4(0.4f, 0.25f, 0.1f, 1));
    shape(e, PrimitiveShape::Sphere, Vec3(x, 5, z), Vec3(3), Vec4(0.1f, 0.5f, 0.15f, 1));
  }
  for (int i = 0; i < 12; ++i) {
    const float x = -15.0f + 2.5f * i, z = 15.0f + 3.0f * (i % 4);
    shape(e, PrimitiveShape::Capsule, Vec3(x, 1.5f, z), Vec3(1.2f, 1.5f, 2.5f), Vec4(0.6f, 0.4f, 0.2f, 1));
    shape(e, PrimitiveShape::Box, Vec3(x, 3, z + 2), Vec3(0.8f), Vec4(0.5f, 0.35f, 0.25f, 1));
  }
  e.CreateObject("Player")->setTag("Player");
  GameObject* hud = e.CreateObject("HUD");
  hud->AddComponent<Canvas>();
  for (int i = 0; i < 6; ++i) {
    GameObject* button = e.CreateObject("Button", hud);
    auto* rt = button->AddComponent<RectTransform>();
    rt->sizeDelta = Vec2(90, 90);
    rt->anchoredPosition = Vec2(-500.0f + 200.0f * i, -280);
    button->AddComponent<Image>()->color = Vec4(0.9f, 0.9f, 0.9f, 0.7f);
    button->AddComponent<Button>();
    GameObject* caption = e.CreateObject("Text", button);
    caption->AddComponent<RectTransform>()->sizeDelta = Vec2(90, 90);
    caption->AddComponent<Text>()->text = i % 2 ? "开火" : "04:59";
  }
}

// Times frames of a front end already showing its scene (the font atlas and the shapes are made by
// the warm-up frames, before timing).
void timeFrames(benchmark::State& state, Engine& engine, int warmUpFrames, const char* name, int width = 1280,
                int height = 720) {
  window::WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.sound = false;
  window::FrontEnd front(engine, options);
  if (!front.open()) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  // The last warm-up frame is the one saved: the same frame of the scene in every run.
  const char* dir = std::getenv("DINO_BENCH_SCREENSHOT_DIR");
  for (int i = 0; i < warmUpFrames; ++i) front.frame(dir && i == warmUpFrames - 1);
  if (dir) front.savePng((std::filesystem::path(dir) / (std::string(name) + ".png")).string());
  for (auto _ : state) front.frame();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// From the weapon room's Play to the first hunting frame on the screen: the scene's build, its
// terrain and forest (made on the first load in a run, kept after), the navigation mesh baked from
// the terrain, the creatures, and the first frame drawn. One load per run, first of
// the benchmarks, as a player meets it.
void BM_LoadHuntScene(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Engine engine;
  content::registerHuntingGame(engine);
  engine.prefs().SetString("mode", "modernDay");
  engine.StartFirstScene();
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Inventory"));
  window::WindowOptions options;
  options.hidden = true;
  options.sound = false;
  window::FrontEnd front(engine, options);
  if (!front.open()) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  for (int i = 0; i < 3; ++i) front.frame();
  const int hunt = engine.scenes().buildIndexOf("Jungle");
  for (auto _ : state) {
    engine.scenes().switchNow(hunt);
    front.frame();
  }
}
BENCHMARK(BM_LoadHuntScene)->Iterations(1)->Unit(benchmark::kMillisecond);

// A made-up clearing with a herd, the sun, fog and the HUD: the drawing of shapes alone.
void BM_RenderClearingFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Engine engine;
  engine.scenes().addScene("Hunt", buildHunt);
  engine.StartFirstScene();
  timeFrames(state, engine, 1, "BM_RenderClearingFrame");
}
BENCHMARK(BM_RenderClearingFrame)->Unit(benchmark::kMillisecond);

// The game's own first hunt: modern day, level 1, on its terrain with the forest, the water, its
// two prey and the HUD, seen from the level's start; quality -1 keeps the engine's default preset.
void timeFirstHunt(benchmark::State& state, const char* name, int quality = -1, int width = 1280, int height = 720) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Engine engine;
  if (quality >= 0) engine.app().setQualityLevel(quality);
  content::registerHuntingGame(engine);
  engine.prefs().SetString("mode", "modernDay");
  engine.StartFirstScene();
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Jungle"));
  timeFrames(state, engine, 30, name, width, height);
}

void BM_RenderHuntFrame(benchmark::State& state) { timeFirstHunt(state, "BM_RenderHuntFrame"); }
BENCHMARK(BM_RenderHuntFrame)->Unit(benchmark::kMillisecond);

// The same first hunt at the high preset: the sun's shadow map over the area ahead is drawn each
// frame, the whole forest shows.
void BM_RenderHuntFrameHigh(benchmark::State& state) { timeFirstHunt(state, "BM_RenderHuntFrameHigh", 5); }
BENCHMARK(BM_RenderHuntFrameHigh)->Unit(benchmark::kMillisecond);

// The first hunt on a long phone's screen (2532 x 1170 pixels) at the medium preset, the phone's
// default.
void BM_RenderHuntFramePhone(benchmark::State& state) {
  timeFirstHunt(state, "BM_RenderHuntFramePhone", 3, 2532, 1170);
}
BENCHMARK(BM_RenderHuntFramePhone)->Unit(benchmark::kMillisecond);

// The game's heaviest hunt: the menu's quick start on a fresh store enters the night jungle with
// every prey group out (135 creatures, each with its name tag), fog and the hunt's HUD.
void BM_RenderQuickStartFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Engine engine;
  content::registerHuntingGame(engine);
  engine.StartFirstScene();
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Jungle1"));
  timeFrames(state, engine, 30, "BM_RenderQuickStartFrame");
}
BENCHMARK(BM_RenderQuickStartFrame)->Unit(benchmark::kMillisecond);

// Creatures built from many parts: the quick start's 135 creatures, each made up to 12 shapes
// (legs, neck, jaw, eyes and the like, placed round its body), so the cost per drawn part shows.
constexpr int kPartsPerCreature = 12;

void addParts(Engine& e, GameObject* creature) {
  const int has = static_cast<int>(creature->GetComponentsInChildren<MeshRenderer>().size());
  const PrimitiveShape kinds[] = {PrimitiveShape::Cylinder, PrimitiveShape::Capsule, PrimitiveShape::Box,
                                  PrimitiveShape::Sphere};
  for (int i = has; i < kPartsPerCreature; ++i) {
    GameObject* part = e.CreateObject("Part" + std::to_string(i), creature);
    const float side = i % 2 ? 0.4f : -0.4f;
    part->transform().setLocalPosition(Vec3(side, 0.3f + 0.15f * static_cast<float>(i % 5), 0.5f - 0.2f * static_cast<float>(i % 6)));
    part->transform().setLocalScale(Vec3(0.2f, 0.4f, 0.2f));
    auto* r = part->AddComponent<MeshRenderer>();
    r->shape = kinds[i % 4];
    r->color = Vec4(0.5f, 0.4f, 0.25f, 1.0f);
  }
}

void BM_RenderManyPartsFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Engine engine;
  content::registerHuntingGame(engine);
  engine.StartFirstScene();
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Jungle1"));
  int parts = 0;
  engine.Build([&](Engine& e) {
    for (GameObject* creature : e.FindGameObjectsWithTag("Flesh")) {
      addParts(e, creature);
      parts += kPartsPerCreature;
    }
  });
  state.counters["parts"] = parts;
  timeFrames(state, engine, 30, "BM_RenderManyPartsFrame");
}
BENCHMARK(BM_RenderManyPartsFrame)->Unit(benchmark::kMillisecond);

// Every model the game ships read from its file (levels of detail made) and uploaded to the GPU,
// as a scene's first frame does; the cache is emptied first, so each round reads them all.
void BM_LoadModels(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Engine engine;
  engine.scenes().addScene("Empty", [](Engine&) {});
  engine.StartFirstScene();
  window::WindowOptions options;
  options.hidden = true;
  options.sound = false;
  window::FrontEnd front(engine, options);
  if (!front.open()) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(assetFolder()) / "models"))
    if (entry.path().extension() == ".glb") files.push_back(entry.path().string());
  std::size_t triangles = 0;
  for (auto _ : state) {
    window::ModelDrawer drawer;
    drawer.init();
    triangles = 0;
    for (const std::string& file : files) {
      const ModelLoad load = loadModelFile(file);
      if (!load.model) {
        state.SkipWithError(load.error.c_str());
        return;
      }
      drawer.upload(*load.model);
      triangles += load.model->triangles(0);
    }
    drawer.shutdown();
  }
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_LoadModels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
