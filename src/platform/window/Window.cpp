// The window front end: SDL window and events, the GL frame, widgets' clicks, sound and host.
#include "platform/window/Window.h"

#include <SDL.h>
#include "platform/window/GlApi.h"
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GuiRecorder.h"
#include "platform/ui/Slider.h"
#include "platform/window/BrowserPage.h"
#include "platform/window/FrameCounter.h"
#include "platform/window/GlyphAtlas.h"
#include "platform/window/PointerPainter.h"
#include "platform/window/ScaledTarget.h"
#include "platform/window/SceneDrawer.h"
#include "platform/ui/PointerCapture.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/WidgetPointer.h"
#include "platform/window/SimulatedHost.h"
#include "platform/window/SoundMixer.h"
#include "platform/window/UiPainter.h"
#include "platform/window/WindowSizing.h"
#include "platform/window/WireframeWatch.h"

namespace eng::window {

// The one pointer path of the engine's ui layer: layout, hit test, widget pointer, capture.
using ui::layoutScreen;
using ui::PointerCapture;
using ui::UiItem;
using ui::UiKind;
using ui::UiScreen;
using ui::WidgetPointer;

namespace {

constexpr float kLookPerPixel = 0.1f;  // "Mouse X" per pixel of mouse travel
constexpr const char* kWatcherName = "WindowFrontEnd";

// The engine's render step hands the frame to the window, so what is drawn is this frame's state,
// after the GUI pass and before a scene switch.
struct WindowDrawModule : EngineModule {
  explicit WindowDrawModule(Engine&) {}
  FrontEnd::Impl* owner = nullptr;
  void render() override;
};

std::string keyNameOf(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

int mouseButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return sdlButton - 1;
  }
}

}  // namespace

struct FrontEnd::Impl {
  Engine& engine;
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ImGuiContext* imgui = nullptr;
  bool videoUp = false;
  bool offscreen = false;
  bool wasAndroid = false;
  bool closed = false;
  int width = 0, height = 0;

  SceneDrawer drawer;
  ScaledTarget scaled;
  float scaleCap = 1.0f;
  float scaleDrawn = 1.0f;
  FrameCounter counter;
  bool counterShown = false;
  GlyphAtlas atlas;
  SoundMixer mixer;
  std::shared_ptr<SimulatedHost> host;
  PointerCapture pointer;
  Ref<WireframeWatch> watcher;

  WidgetPointer& widgets;  // what the last frame showed: clicks and taps land on it
  PointerCapture::ButtonIds shownButtons;
  bool gameHasLeftButton = false;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;  // SDL's fingers to the game's ids
  std::function<double()> clock;
  double lastFrameAt = -1.0;  // the clock at the last frame, < 0 before the first
  Vec2 cursor{0.0f};
  PointerPainter pointerPicture;
  Vec2 look{0.0f};
  float wheel = 0.0f;  // wheel notches since the last frame
  bool keepPixels = false;
  bool drew = false;
  std::vector<std::uint8_t> pixels;

  Impl(Engine& e, WindowOptions o) : engine(e), options(std::move(o)), widgets(e.module<WidgetPointer>()) {
#ifdef __EMSCRIPTEN__
    options.fitDisplay = false;  // the page sizes the canvas
#endif
    clock = options.clock ? options.clock : [] {
      return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    };
  }
  ~Impl() { close(); }

  bool open();
  void close();
  bool frame(bool keep);
  void draw();

  // Events.
  void pollEvents();
  void onKey(const SDL_KeyboardEvent& key, bool down);
  void onPointerDown(int button, Vec2 at);
  void onPointerUp(int button, Vec2 at);
  void onPointerMoved(Vec2 at, Vec2 travel);
  void onFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
  int fingerIdOf(const SDL_TouchFingerEvent& finger, bool down);
  void onEscape();
  void capture(bool on);
  float frameSeconds();
  void shadeHeldButtons();
  void applyAxes();
  // Sizing, full screen and the frame counter.
  PixelSize openingSize(bool& remembered) const;
  void rememberSize();
  void toggleFullScreen();
  void paintFrameCounter();

  bool hunting() const { return engine.FindWithTag("Player") != nullptr && engine.time().timeScale > 0.0f; }
  void seedGlyphs();
  void readPixels();
  void retireFrames();
  GLsync lastFrameDone = nullptr;
};

void WindowDrawModule::render() {
  if (owner) owner->draw();
}

bool FrontEnd::Impl::open() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Debug::LogError(std::string("Window: no display to open a window on (") + SDL_GetError() + ")");
    return false;
  }
  videoUp = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  offscreen = driver && std::strcmp(driver, "offscreen") == 0;
#ifdef __EMSCRIPTEN__  // the browser's WebGL 2 is OpenGL ES 3.0
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
#ifdef __EMSCRIPTEN__
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;  // the canvas at the device's pixel density
#endif
  bool remembered = false;
  const PixelSize size = options.fitDisplay ? openingSize(remembered) : PixelSize{options.width, options.height};
  // The whole usable area is asked of the window manager as a maximised window, so its frame fits too.
  if (options.fitDisplay && !remembered) flags |= SDL_WINDOW_MAXIMIZED;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(size.width, 1), std::max(size.height, 1), flags);
  if (!window) {
    Debug::LogError(std::string("Window: cannot open a window (") + SDL_GetError() + ")");
    return false;
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    Debug::LogError(std::string("Window: no OpenGL 3.3 here (") + SDL_GetError() + ")");
    return false;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(options.hidden ? 0 : 1);
  if (options.fitDisplay) SDL_SetWindowMinimumSize(window, std::min(kSmallestWindow.width, size.width), std::min(kSmallestWindow.height, size.height));
  SDL_GL_GetDrawableSize(window, &width, &height);

  imgui = ImGui::CreateContext();
  ImGui::SetCurrentContext(imgui);
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::GetIO().LogFilename = nullptr;
  ImGui_ImplOpenGL3_Init(DINO_IMGUI_GLSL);
  atlas.load(options.fontFile);
  atlas.loadIcons(options.iconFontFile);
  seedGlyphs();
  atlas.rebuildIfNeeded();
  ImGui_ImplOpenGL3_CreateDeviceObjects();
  if (!drawer.init()) return false;

  if (options.sound) mixer.open();
  if (options.simulatedHost) {
    host = std::make_shared<SimulatedHost>(
        engine, SimulatedHost::Settings{options.hostChannel, options.hostAge, options.advertSeconds, options.tipSeconds});
    engine.app().setHost(host);
    // The bridge asks the host only on a phone: the simulated host is the desktop's phone.
    wasAndroid = engine.app().isAndroid();
    engine.app().setAndroid(true);
  }
  engine.Build([&](Engine& e) {
    GameObject* holder = e.CreateObject(kWatcherName);
    watcher = holder->AddComponent<WireframeWatch>();
    e.DontDestroyOnLoad(holder);
  });
  widgets.setHost(host.get());
  engine.module<WindowDrawModule>().owner = this;
  engine.module<ScreenState>().width = width;
  engine.module<ScreenState>().height = height;
  return true;
}

void FrontEnd::Impl::close() {
  if (auto* module = engine.findModule<WindowDrawModule>(); module && module->owner == this) module->owner = nullptr;
  if (host) widgets.setHost(nullptr);
  if (host && engine.app().host() == host.get()) {
    engine.app().setHost(nullptr);
    engine.app().setAndroid(wasAndroid);
  }
  if (watcher) engine.Destroy(watcher->gameObject());
  if (lastFrameDone && context) {
    SDL_GL_MakeCurrent(window, context);
    glDeleteSync(lastFrameDone);
  }
  lastFrameDone = nullptr;
  if (imgui) {
    ImGui::SetCurrentContext(imgui);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(imgui);
    imgui = nullptr;
  }
  drawer.shutdown();  // its GL objects go while the context still exists
  if (context) scaled.release();
  if (context) SDL_GL_DeleteContext(context);
  context = nullptr;
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoUp = false;
}

void FrontEnd::Impl::seedGlyphs() {
  for (const std::string& table : options.glyphTables)
    if (auto text = engine.resources().text(table)) atlas.want(*text);
  atlas.want("广告秒后获得奖励关闭更多游戏隐私政策0123456789");
}

bool FrontEnd::Impl::frame(bool keep) {
  if (!window) return false;
  SDL_GL_MakeCurrent(window, context);
  ImGui::SetCurrentContext(imgui);
  pollEvents();
  applyAxes();
  const float dt = frameSeconds();
  if (host) host->advance(dt);
  keepPixels = keep;
  drew = false;
  const double started = clock();
  engine.Frame(dt);
  // A frame whose render step was skipped (the module is new) still shows something.
  if (!drew) draw();
  mixer.sync(engine);
  const double now = clock();
  SDL_GL_SwapWindow(window);
  if (offscreen) retireFrames();
  counter.frame(now, now - started);
  return !closed && !engine.app().quitRequested();
}

// The fixed frame time, or with real-time pacing the time the clock says passed since the last
// frame, at most maxFrameSeconds (a frame that took longer plays slower instead of jumping ahead).
float FrontEnd::Impl::frameSeconds() {
  const float fixed = engine.options().frameTime;
  if (!options.realTime) return fixed;
  const double now = clock();
  const double last = lastFrameAt;
  lastFrameAt = now;
  if (last < 0.0 || !(now > last)) return fixed;
  return static_cast<float>(std::min(now - last, static_cast<double>(options.maxFrameSeconds)));
}

void FrontEnd::Impl::draw() {
  drew = true;
  SDL_GL_GetDrawableSize(window, &width, &height);
  engine.module<ScreenState>().width = std::max(width, 1);
  engine.module<ScreenState>().height = std::max(height, 1);
  const bool wireframe = (watcher && watcher->takeSeen()) || RenderSettings::of(engine).wireframe;
  // The 3D view at the render scale, stretched over the window; the widgets after it at every pixel.
  const PixelSize whole{width, height};
  const PixelSize view = scaled.begin(whole, std::min(RenderSettings::of(engine).renderScale, scaleCap));
  scaleDrawn = static_cast<float>(view.width) / static_cast<float>(std::max(width, 1));
  drawer.draw(engine, view.width, view.height, wireframe);
  scaled.present(whole);

  widgets.show(layoutScreen(engine, UiScreen{width, height, widgets.openDropdown(), host.get()}));
  shownButtons.clear();
  for (const UiItem& item : widgets.items()) {
    atlas.want(item.text);
    if (item.kind == UiKind::Button && item.enabled && item.widget) shownButtons.insert(item.widget->instanceId());
  }
  if (atlas.rebuildIfNeeded()) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = std::max(engine.time().unscaledDeltaTime, 1e-4f);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  paintItems(widgets.items(), atlas, cursor, !pointer.captured());
  shadeHeldButtons();
  pointerPicture.paint(engine, cursor);
  if (counterShown) paintFrameCounter();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  if (keepPixels) readPixels();

  const bool wasCaptured = pointer.captured();
  pointer.update(hunting(), shownButtons);
  if (wasCaptured && !pointer.captured()) capture(false);
}

// A button under a finger or the held mouse button darkens by 15 % at once, until it is let go.
void FrontEnd::Impl::shadeHeldButtons() {
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  for (const Rect& r : widgets.heldButtons())
    list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), IM_COL32(0, 0, 0, 38));
}

// Offscreen, the swap shows nothing and so never retires a frame: Mesa would keep every frame's
// work queued and memory would grow by megabytes a frame. Waiting for the frame before this one
// keeps one frame in flight, so the game's next step still overlaps with this frame's drawing.
void FrontEnd::Impl::retireFrames() {
  if (lastFrameDone) {
    glClientWaitSync(lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
    glDeleteSync(lastFrameDone);
  }
  lastFrameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
}

void FrontEnd::Impl::readPixels() {
  pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
  std::vector<std::uint8_t> rows(pixels.size());
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's first row is the bottom one; pictures start at the top.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(&pixels[static_cast<std::size_t>(y) * stride], &rows[static_cast<std::size_t>(height - 1 - y) * stride], stride);
}

void FrontEnd::Impl::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: closed = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) rememberSize();
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) onKey(e.key, true);
        break;
      case SDL_KEYUP: onKey(e.key, false); break;
      case SDL_TEXTINPUT:
        if (!host || !host->advertShowing()) engine.input().typeText(e.text.text);
        break;
      // A finger also comes as SDL's mouse; the finger events carry every finger, so those go.
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        onPointerMoved(Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                       Vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        onPointerDown(mouseButtonOf(e.button.button), Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        onPointerUp(mouseButtonOf(e.button.button), Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        wheel += static_cast<float>(e.wheel.y) * 0.1f;
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: onFinger(e.tfinger, e.type); break;
      default: break;
    }
  }
}

void FrontEnd::Impl::onKey(const SDL_KeyboardEvent& key, bool down) {
  const std::string name = keyNameOf(key.keysym.sym);
  if (name.empty()) return;
  if (!down) {
    engine.input().releaseKey(name);
    return;
  }
  if (key.keysym.sym == SDLK_F3) {
    counterShown = !counterShown;
    return;
  }
#ifndef __EMSCRIPTEN__  // the browser keeps F11 for itself
  if (key.keysym.sym == SDLK_F11) {
    toggleFullScreen();
    return;
  }
#endif
  if (key.keysym.sym == SDLK_ESCAPE) onEscape();
  // Nothing reaches the game while the advert covers it.
  if (host && host->advertShowing()) return;
  engine.input().pressKey(name);
}

void FrontEnd::Impl::onEscape() {
  if (host && host->advertShowing()) {
    host->closeAdvert();
    return;
  }
  capture(false);
  pointer.release();
  for (Button* button : engine.FindObjectsOfType<Button>()) {
    if (!button->pressable()) continue;
    for (const WidgetBinding& binding : button->onClick)
      if (binding.target && binding.operation == options.pauseOperation) {
        button->press();
        return;
      }
  }
}

void FrontEnd::Impl::onPointerDown(int button, Vec2 at) {
  cursor = at;
  if (pointer.captured()) {
    engine.input().pressMouse(button);
    if (button == 0) gameHasLeftButton = true;
    return;
  }
  if (widgets.down(WidgetPointer::kMouse, at, button)) return;
  engine.input().pressMouse(button);
  if (button != 0) return;
  gameHasLeftButton = true;
  if (pointer.clickedScene(hunting(), shownButtons)) capture(true);
}

void FrontEnd::Impl::onPointerUp(int button, Vec2 at) {
  cursor = at;
  if (button != 0) {
    engine.input().releaseMouse(button);
    return;
  }
  if (gameHasLeftButton) {
    engine.input().releaseMouse(0);
    gameHasLeftButton = false;
  }
  widgets.up(WidgetPointer::kMouse, at);
}

void FrontEnd::Impl::onPointerMoved(Vec2 at, Vec2 travel) {
  cursor = at;
  engine.input().setMousePosition(Vec2(at.x, static_cast<float>(height) - at.y));
  // The look follows the mouse while the hunt holds the pointer, and while a button drags over the
  // scene rather than a widget (the creature viewer orbits on a middle-button drag).
  InputState& in = engine.input();
  const bool onWidget = widgets.holds(WidgetPointer::kMouse);
  bool dragging = !onWidget && (in.mouseButton(0) || in.mouseButton(1) || in.mouseButton(2));
  if (pointer.captured() || dragging) look += travel;
  if (onWidget) widgets.moved(WidgetPointer::kMouse, at);
}

// A finger on a widget presses it as the mouse would (a tap on a menu button is a click) and an
// on-screen control follows it while it stays down; a finger no widget takes reaches the game.
void FrontEnd::Impl::onFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
  const bool down = type == SDL_FINGERDOWN;
  const int id = fingerIdOf(finger, down);
  if (id < 0) return;
  const Vec2 at(finger.x * static_cast<float>(width), finger.y * static_cast<float>(height));
  const Vec2 inGame(at.x, static_cast<float>(height) - at.y);
  if (down) {
    // Nothing reaches the game while the advert covers it; its close button can still be tapped.
    widgets.fingerDown(id, at, inGame, !host || !host->advertShowing());
  } else if (type == SDL_FINGERMOTION) {
    widgets.fingerMoved(id, at, inGame);
  } else {
    widgets.fingerUp(id, at, inGame);
    fingers.erase({finger.touchId, finger.fingerId});
  }
}

// The smallest id not in use goes to a new finger; -1 for a finger that never went down.
int FrontEnd::Impl::fingerIdOf(const SDL_TouchFingerEvent& finger, bool down) {
  const auto key = std::make_pair(finger.touchId, finger.fingerId);
  if (auto it = fingers.find(key); it != fingers.end()) return it->second;
  if (!down) return -1;
  std::set<int> used;
  for (const auto& entry : fingers) used.insert(entry.second);
  int id = 0;
  while (used.count(id)) ++id;
  fingers[key] = id;
  return id;
}

void FrontEnd::Impl::capture(bool on) {
  // The offscreen driver has no pointer to hold; the look still follows the reported travel.
  SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  look = Vec2(0.0f);
}

void FrontEnd::Impl::applyAxes() {
  InputState& in = engine.input();
  auto held = [&](const char* a, const char* b) { return in.key(a) || in.key(b) ? 1.0f : 0.0f; };
  in.setAxis("Horizontal", held("d", "right") - held("a", "left"));
  in.setAxis("Vertical", held("w", "up") - held("s", "down"));
  // The travel gathered since the last frame (only while captured or dragging); y grows upwards
  // like the screen's. The wheel lasts one frame, so one notch zooms once.
  in.setAxis("Mouse X", look.x * kLookPerPixel);
  in.setAxis("Mouse Y", -look.y * kLookPerPixel);
  in.setAxis("Mouse ScrollWheel", wheel);
  look = Vec2(0.0f);
  wheel = 0.0f;
}

// The display's usable area (the screen less its panels) or the size the player left the window at.
PixelSize FrontEnd::Impl::openingSize(bool& remembered) const {
  SDL_Rect usable{};
  const int display = std::max(window ? SDL_GetWindowDisplayIndex(window) : 0, 0);
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = SDL_Rect{};
  const PreferenceStore& store = engine.prefs();
  const PixelSize kept{store.GetInt(kWindowWidthKey, 0), store.GetInt(kWindowHeightKey, 0)};
  const PixelSize size = chooseWindowSize(PixelSize{usable.w, usable.h}, kept);
  remembered = size == kept;
  return size;
}

// A window the player sized is kept at that size for the next start (not a full screen, nor a
// maximised window, which opens maximised again).
void FrontEnd::Impl::rememberSize() {
  if (!options.fitDisplay || !window) return;
  const Uint32 state = SDL_GetWindowFlags(window);
  if ((state & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) {
    if ((state & SDL_WINDOW_MAXIMIZED) != 0 && engine.prefs().GetInt(kWindowWidthKey, 0) != 0) {
      engine.prefs().SetInt(kWindowWidthKey, 0);  // no size of its own: all of the usable area
      engine.prefs().SetInt(kWindowHeightKey, 0);
    }
    return;
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w < kSmallestWindow.width || h < kSmallestWindow.height) return;
  engine.prefs().SetInt(kWindowWidthKey, w);
  engine.prefs().SetInt(kWindowHeightKey, h);
}

void FrontEnd::Impl::toggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Debug::LogError(std::string("Window: cannot switch full screen (") + SDL_GetError() + ")");
}

// "60 fps, 4.2 ms" on a dark plate in the top right corner, a little larger on a large screen.
void FrontEnd::Impl::paintFrameCounter() {
  const std::string text = counter.text();
  ImFont* font = ImGui::GetFont();
  const float size = std::max(16.0f, static_cast<float>(std::min(width, height)) / 36.0f);
  const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, text.c_str());
  const float pad = size * 0.3f;
  const ImVec2 at(static_cast<float>(width) - extent.x - 3 * pad, pad);
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  list.AddRectFilled(at, ImVec2(at.x + extent.x + 2 * pad, at.y + extent.y + 2 * pad), IM_COL32(0, 0, 0, 150), pad);
  list.AddText(font, size, ImVec2(at.x + pad, at.y + pad), IM_COL32(136, 255, 136, 255), text.c_str());
}

FrontEnd::FrontEnd(Engine& engine, WindowOptions options) : impl_(std::make_unique<Impl>(engine, std::move(options))) {}
FrontEnd::~FrontEnd() = default;

bool FrontEnd::open() {
  if (impl_->window) return true;
  if (impl_->open()) return true;
  impl_->close();
  return false;
}
bool FrontEnd::isOpen() const { return impl_->window != nullptr; }
bool FrontEnd::frame(bool keepPixels) { return impl_->frame(keepPixels); }
const std::vector<std::uint8_t>& FrontEnd::pixels() const { return impl_->pixels; }
int FrontEnd::width() const { return impl_->width; }
int FrontEnd::height() const { return impl_->height; }
bool FrontEnd::pointerCaptured() const { return impl_->pointer.captured(); }
bool FrontEnd::hasGlyph(char32_t character) const { return impl_->atlas.has(character); }
SimulatedHost* FrontEnd::host() const { return impl_->host.get(); }
void FrontEnd::capRenderScale(float cap) { impl_->scaleCap = std::isfinite(cap) ? std::clamp(cap, ScaledTarget::kSmallest, 1.0f) : 1.0f; }
float FrontEnd::renderScaleDrawn() const { return impl_->scaleDrawn; }
bool FrontEnd::frameCounterShown() const { return impl_->counterShown; }
bool FrontEnd::fullScreen() const {
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool FrontEnd::savePng(const std::string& file) const {
  const auto& p = impl_->pixels;
  const int w = impl_->width, h = impl_->height;
  if (p.size() != static_cast<std::size_t>(w) * h * 4 || p.empty()) {
    Debug::LogError("Window: no kept frame to save as " + file);
    return false;
  }
  if (!stbi_write_png(file.c_str(), w, h, 4, p.data(), w * 4)) {
    Debug::LogError("Window: cannot write the screenshot " + file);
    return false;
  }
  return true;
}

bool displayAvailable() {
#ifdef __EMSCRIPTEN__
  return browserPageShown();  // a page with a canvas; under node there is none
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  // The dummy driver has no GL, so nothing could be drawn on it.
  const bool usable = driver && std::strcmp(driver, "dummy") != 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return usable;
}

int runWindowed(Engine& engine, const WindowOptions& options) {
  WindowOptions paced = options;
  paced.realTime = true;
  paced.fitDisplay = true;
#ifdef __EMSCRIPTEN__
  return runInBrowser(engine, paced);  // the page's animation frames drive it; never returns
#endif
  FrontEnd front(engine, paced);
  if (!front.open()) return 1;
  const double frameSeconds = engine.options().frameTime;
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!options.keepGoing || options.keepGoing()) {
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!front.frame()) break;
    // Keeps to the game's frame time where the screen does not wait for its refresh.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks;
    if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
  }
  return 0;
}

bool saveScreenshot(Engine& engine, const std::string& file, int frames, const WindowOptions& options) {
  WindowOptions hidden = options;
  hidden.hidden = true;
  FrontEnd front(engine, hidden);
  if (!front.open()) return false;
  const int count = std::max(frames, 1);
  for (int i = 0; i < count; ++i) front.frame(i == count - 1);
  return front.savePng(file);
}

}  // namespace eng::window
