// The window front end: SDL window and events, the GL frame, widgets' clicks, sound and host.
#include "platform/window/Window.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GuiRecorder.h"
#include "platform/ui/Slider.h"
#include "platform/window/GlyphAtlas.h"
#include "platform/window/PointerCapture.h"
#include "platform/window/PointerPainter.h"
#include "platform/window/SceneDrawer.h"
#include "platform/window/SimulatedHost.h"
#include "platform/window/SoundMixer.h"
#include "platform/window/UiLayout.h"
#include "platform/window/UiPainter.h"
#include "platform/window/WireframeWatch.h"

namespace eng::window {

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
  GlyphAtlas atlas;
  SoundMixer mixer;
  std::shared_ptr<SimulatedHost> host;
  PointerCapture pointer;
  Ref<WireframeWatch> watcher;

  std::vector<UiItem> items;  // what the last frame showed: clicks land on it
  PointerCapture::ButtonIds shownButtons;
  std::uint64_t openDropdown = 0;
  std::optional<UiItem> pressed;  // the widget under the pointer when the left button went down
  bool gameHasLeftButton = false;
  Vec2 cursor{0.0f};
  PointerPainter pointerPicture;
  Vec2 look{0.0f};
  float wheel = 0.0f;  // wheel notches since the last frame
  bool keepPixels = false;
  bool drew = false;
  std::vector<std::uint8_t> pixels;

  Impl(Engine& e, WindowOptions o) : engine(e), options(std::move(o)) {}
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
  void onEscape();
  void activate(const UiItem& item, Vec2 at);
  void slide(const UiItem& item, Vec2 at);
  void capture(bool on);
  void applyAxes();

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
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(options.width, 1), std::max(options.height, 1), flags);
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
  SDL_GL_GetDrawableSize(window, &width, &height);

  imgui = ImGui::CreateContext();
  ImGui::SetCurrentContext(imgui);
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::GetIO().LogFilename = nullptr;
  ImGui_ImplOpenGL3_Init("#version 330");
  atlas.load(options.fontFile);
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
  engine.module<WindowDrawModule>().owner = this;
  engine.module<ScreenState>().width = width;
  engine.module<ScreenState>().height = height;
  return true;
}

void FrontEnd::Impl::close() {
  if (auto* module = engine.findModule<WindowDrawModule>(); module && module->owner == this) module->owner = nullptr;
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
  if (host) host->advance(engine.options().frameTime);
  keepPixels = keep;
  drew = false;
  engine.Frame();
  // A frame whose render step was skipped (the module is new) still shows something.
  if (!drew) draw();
  mixer.sync(engine);
  SDL_GL_SwapWindow(window);
  if (offscreen) retireFrames();
  return !closed && !engine.app().quitRequested();
}

void FrontEnd::Impl::draw() {
  drew = true;
  SDL_GL_GetDrawableSize(window, &width, &height);
  engine.module<ScreenState>().width = std::max(width, 1);
  engine.module<ScreenState>().height = std::max(height, 1);
  const bool wireframe = (watcher && watcher->takeSeen()) || RenderSettings::of(engine).wireframe;
  drawer.draw(engine, width, height, wireframe);

  items = layoutScreen(engine, UiScreen{width, height, openDropdown, host.get()});
  shownButtons.clear();
  for (const UiItem& item : items) {
    atlas.want(item.text);
    if (item.kind == UiKind::Button && item.enabled && item.widget) shownButtons.insert(item.widget->instanceId());
  }
  if (atlas.rebuildIfNeeded()) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = std::max(engine.options().frameTime, 1e-4f);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  paintItems(items, atlas, cursor, !pointer.captured());
  pointerPicture.paint(engine, cursor);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  if (keepPixels) readPixels();

  const bool wasCaptured = pointer.captured();
  pointer.update(hunting(), shownButtons);
  if (wasCaptured && !pointer.captured()) capture(false);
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
      case SDL_KEYDOWN:
        if (!e.key.repeat) onKey(e.key, true);
        break;
      case SDL_KEYUP: onKey(e.key, false); break;
      case SDL_TEXTINPUT:
        if (!host || !host->advertShowing()) engine.input().typeText(e.text.text);
        break;
      case SDL_MOUSEMOTION:
        onPointerMoved(Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                       Vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)));
        break;
      case SDL_MOUSEBUTTONDOWN:
        onPointerDown(mouseButtonOf(e.button.button), Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        onPointerUp(mouseButtonOf(e.button.button), Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEWHEEL: wheel += static_cast<float>(e.wheel.y) * 0.1f; break;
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
  const UiItem* hit = hitTest(items, at);
  if (host && host->advertShowing()) {
    if (hit && hit->kind == UiKind::AdvertClose && button == 0) pressed = *hit;
    return;
  }
  // An open list closes on any click that is not on it or its box, and the click ends there.
  if (openDropdown && !(hit && (hit->kind == UiKind::DropdownOption || hit->kind == UiKind::Dropdown))) {
    openDropdown = 0;
    return;
  }
  if (hit) {
    if (button != 0) return;
    pressed = *hit;
    if (hit->kind == UiKind::Slider || hit->kind == UiKind::GuiSlider) slide(*hit, at);
    return;
  }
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
  if (!pressed) return;
  const UiItem item = *pressed;
  pressed.reset();
  if (item.rect.contains(at)) activate(item, at);
}

void FrontEnd::Impl::onPointerMoved(Vec2 at, Vec2 travel) {
  cursor = at;
  engine.input().setMousePosition(Vec2(at.x, static_cast<float>(height) - at.y));
  // The look follows the mouse while the hunt holds the pointer, and while a button drags over the
  // scene rather than a widget (the creature viewer orbits on a middle-button drag).
  InputState& in = engine.input();
  bool dragging = !pressed && (in.mouseButton(0) || in.mouseButton(1) || in.mouseButton(2));
  if (pointer.captured() || dragging) look += travel;
  if (pressed && (pressed->kind == UiKind::Slider || pressed->kind == UiKind::GuiSlider)) slide(*pressed, at);
}

void FrontEnd::Impl::activate(const UiItem& item, Vec2 at) {
  switch (item.kind) {
    case UiKind::Button:
      if (auto* button = dynamic_cast<Button*>(item.widget.get())) button->press();
      break;
    case UiKind::Dropdown:
      if (item.widget) openDropdown = openDropdown == item.widget->instanceId() ? 0 : item.widget->instanceId();
      break;
    case UiKind::DropdownOption:
      if (auto* dropdown = dynamic_cast<Dropdown*>(item.widget.get())) dropdown->setValue(item.index);
      openDropdown = 0;
      break;
    case UiKind::GuiButton:
      engine.module<GuiRecorder>().clickAt(at);
      break;
    case UiKind::AdvertClose:
      if (host) host->closeAdvert();
      break;
    default:
      break;
  }
}

void FrontEnd::Impl::slide(const UiItem& item, Vec2 at) {
  const float fraction = item.rect.width > 0.0f ? std::clamp((at.x - item.rect.x) / item.rect.width, 0.0f, 1.0f) : 0.0f;
  const float value = item.minValue + (item.maxValue - item.minValue) * fraction;
  if (item.kind == UiKind::GuiSlider) {
    engine.module<GuiRecorder>().slideNext(static_cast<std::size_t>(item.index), value);
  } else if (auto* slider = dynamic_cast<Slider*>(item.widget.get())) {
    slider->setValue(value);
  }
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
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  // The dummy driver has no GL, so nothing could be drawn on it.
  const bool usable = driver && std::strcmp(driver, "dummy") != 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return usable;
}

int runWindowed(Engine& engine, const WindowOptions& options) {
  FrontEnd front(engine, options);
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
