// The browser's side of the window: the frame loop on the page's animation frames, the pointer in
// canvas pixels, and the saves the page asks for.
#include "platform/window/BrowserPage.h"

#include <map>
#include <utility>

namespace eng::window {

namespace {
std::map<std::string, std::function<int(Engine&)>, std::less<>>& pageCounts() {
  static std::map<std::string, std::function<int(Engine&)>, std::less<>> counts;
  return counts;
}
}  // namespace

void addPageCount(std::string name, std::function<int(Engine&)> count) { pageCounts()[std::move(name)] = std::move(count); }

int readPageCount(Engine& engine, std::string_view name) {
  auto it = pageCounts().find(name);
  return it == pageCounts().end() || !it->second ? -1 : it->second(engine);
}

}  // namespace eng::window

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/render/RenderScaleGovernor.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiLayout.h"

namespace eng::window {

namespace {

// The one window of the page, and the engine it shows; both live as long as the page.
struct BrowserRun {
  Engine* engine = nullptr;
  std::unique_ptr<FrontEnd> front;
  unsigned frames = 0;
  double busyMs = 0.0;  // spent inside the frames, all told
  bool ended = false;
  // The 3D view's scale follows the frame rate: lowered when the frames come slower than 30 a
  // second, raised again when they come well within it.
  RenderScaleGovernor scaleGovernor;
  double lastFrameAt = -1.0;  // ms
};

BrowserRun& run() {
  static BrowserRun* page = new BrowserRun;  // never freed: the page ends the program
  return *page;
}

void saveStore() {
  if (run().engine) run().engine->prefs().Save();
}

// SDL reports the pointer in the page's CSS pixels, while the screen is laid out in the canvas's
// own pixels (CSS pixels times the device's pixel ratio): the events are brought to the canvas's.
int toCanvasPixels(void*, SDL_Event* event) {
  SDL_Window* window = SDL_GetWindowFromID(event->type == SDL_MOUSEMOTION ? event->motion.windowID : event->button.windowID);
  if (!window) return 1;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  if (w <= 0 || h <= 0 || (w == pw && h == ph)) return 1;
  const float sx = static_cast<float>(pw) / static_cast<float>(w), sy = static_cast<float>(ph) / static_cast<float>(h);
  switch (event->type) {
    case SDL_MOUSEMOTION:
      event->motion.x = static_cast<Sint32>(static_cast<float>(event->motion.x) * sx);
      event->motion.y = static_cast<Sint32>(static_cast<float>(event->motion.y) * sy);
      event->motion.xrel = static_cast<Sint32>(static_cast<float>(event->motion.xrel) * sx);
      event->motion.yrel = static_cast<Sint32>(static_cast<float>(event->motion.yrel) * sy);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      event->button.x = static_cast<Sint32>(static_cast<float>(event->button.x) * sx);
      event->button.y = static_cast<Sint32>(static_cast<float>(event->button.y) * sy);
      break;
    default:
      break;
  }
  return 1;
}

void browserFrame(void*) {
  BrowserRun& page = run();
  if (page.ended || !page.front) return;
  ++page.frames;
  const double start = emscripten_get_now();
  if (page.lastFrameAt >= 0.0) page.front->capRenderScale(page.scaleGovernor.frame(static_cast<float>((start - page.lastFrameAt) / 1000.0)));
  page.lastFrameAt = start;
  const bool going = page.front->frame();
  page.busyMs += emscripten_get_now() - start;
  if (going) return;
  // The game quit (or the window went): save, tell the page, and stop asking for frames.
  page.ended = true;
  saveStore();
  emscripten_cancel_main_loop();
  EM_ASM({
    if (Module.onGameEnded) Module.onGameEnded();
  });
}

}  // namespace

bool browserPageShown() {
  return EM_ASM_INT({ return (typeof document !== 'undefined' && Module.canvas) ? 1 : 0; }) != 0;
}

int runInBrowser(Engine& engine, const WindowOptions& options) {
  BrowserRun& page = run();
  page.engine = &engine;
  page.front = std::make_unique<FrontEnd>(engine, options);
  if (!page.front->open()) {
    page.front.reset();
    return 1;
  }
  SDL_SetEventFilter(toCanvasPixels, nullptr);
  EM_ASM({
    if (Module.onGameStarted) Module.onGameStarted();
  });
  // The browser's animation frames call it; main's frame stays where it is, unwound by nothing.
  emscripten_set_main_loop_arg(browserFrame, nullptr, 0, 1);
  return 0;
}

}  // namespace eng::window

// Called by the page: on pagehide and when it is hidden, the store is written (the page then
// pushes the data folder to IndexedDB); the frame counter feeds the page's frames-per-second.
extern "C" {
EMSCRIPTEN_KEEPALIVE void dino_save_now() { eng::window::saveStore(); }
EMSCRIPTEN_KEEPALIVE unsigned dino_frames_drawn() { return eng::window::run().frames; }
EMSCRIPTEN_KEEPALIVE double dino_frames_busy_ms() { return eng::window::run().busyMs; }
// The share of the canvas's pixels the last frame's 3D view took in each direction.
EMSCRIPTEN_KEEPALIVE float dino_render_scale() {
  const auto& page = eng::window::run();
  return page.front ? page.front->renderScaleDrawn() : 1.0f;
}

// For the page's tests and tools: where the shown, pressable button bound to "Class.operation"
// (with `argument`, as a log line reads it, when not empty) sits on the canvas, as "x y" in canvas
// pixels of its centre; empty when no such button shows. Taps then go there like a player's.
EMSCRIPTEN_KEEPALIVE const char* dino_button_centre(const char* target, const char* argument) {
  static std::string answer;
  answer.clear();
  eng::Engine* engine = eng::window::run().engine;
  if (!engine || !target) return answer.c_str();
  const std::string wanted = target, arg = argument ? argument : "";
  const auto dot = wanted.find('.');
  if (dot == std::string::npos) return answer.c_str();
  const std::string className = wanted.substr(0, dot), operation = wanted.substr(dot + 1);
  const auto& screen = engine->module<eng::ScreenState>();
  for (const eng::ui::UiItem& item :
       eng::ui::layoutScreen(*engine, eng::ui::UiScreen{screen.width, screen.height, 0, nullptr})) {
    auto* button = dynamic_cast<eng::Button*>(item.widget.get());
    if (item.kind != eng::ui::UiKind::Button || !button || !item.enabled || !button->pressable()) continue;
    for (const eng::WidgetBinding& binding : button->onClick) {
      eng::Component* component = binding.target.get();
      if (!component || component->typeName() != className || binding.operation != operation) continue;
      if (!arg.empty() && binding.argument.describe() != arg) continue;
      char text[64];
      std::snprintf(text, sizeof text, "%.1f %.1f", item.rect.x + item.rect.width / 2, item.rect.y + item.rect.height / 2);
      answer = text;
      return answer.c_str();
    }
  }
  return answer.c_str();
}

// Where the shown on-screen control on the object named `name` (a fire button, a stick) sits, as
// dino_button_centre answers; empty when none shows.
EMSCRIPTEN_KEEPALIVE const char* dino_touch_area_centre(const char* name) {
  static std::string answer;
  answer.clear();
  eng::Engine* engine = eng::window::run().engine;
  if (!engine || !name) return answer.c_str();
  for (eng::TouchArea* area : engine->FindObjectsOfType<eng::TouchArea>()) {
    const eng::Rect& r = area->screenRect;
    if (area->gameObject()->name() != name || !area->isActiveAndEnabled() || r.width <= 0 || r.height <= 0) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", r.x + r.width / 2, r.y + r.height / 2);
    answer = text;
    break;
  }
  return answer.c_str();
}

// The running scene's name, and every text the screen shows (one a line), for the same tests.
EMSCRIPTEN_KEEPALIVE const char* dino_scene_name() {
  static std::string name;
  eng::Engine* engine = eng::window::run().engine;
  name = engine ? engine->scenes().activeSceneName() : "";
  return name.c_str();
}

// A count the program registered with addPageCount (the hunting game's rounds in its clips);
// -1 for a name none was registered under, or with no game running.
EMSCRIPTEN_KEEPALIVE int dino_page_count(const char* name) {
  eng::Engine* engine = eng::window::run().engine;
  return engine && name ? eng::window::readPageCount(*engine, name) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* dino_screen_texts() {
  static std::string texts;
  texts.clear();
  eng::Engine* engine = eng::window::run().engine;
  if (!engine) return texts.c_str();
  const auto& screen = engine->module<eng::ScreenState>();
  for (const eng::ui::UiItem& item :
       eng::ui::layoutScreen(*engine, eng::ui::UiScreen{screen.width, screen.height, 0, nullptr}))
    if (!item.text.empty()) texts += item.text + "\n";
  return texts.c_str();
}
}

#endif  // __EMSCRIPTEN__
