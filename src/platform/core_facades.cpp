// The static facades the components read (time, store, input, random, scenes, application), each
// forwarding to the running engine, plus the run statics, layer names and number texts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/statics.h"

namespace eng {

// ---- time -----------------------------------------------------------------------------------
float Time::deltaTime() { return Engine::current().time().deltaTime; }
// Engine::current() aborts when no engine exists, so these facades may be called only while one is
// alive.
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
// The engine's sum is narrowed only on the way out, so this rounding never feeds back into the
// clock.
float Time::time() { return static_cast<float>(Engine::current().time().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::current().time().unscaledTime); }
float Time::fixedDeltaTime() { return Engine::current().time().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(Engine::current().time().fixedTime); }
float Time::timeScale() { return Engine::current().time().timeScale; }
void Time::setTimeScale(float scale) {
  // Each frame adds its length times the scale to the running time, so one NaN or infinity would
  // spoil the clock for good and a negative scale would run it backwards. Zero is accepted: scaled
  // time stops while unscaled time goes on.
  if (!std::isfinite(scale) || scale < 0) {
    Debug::LogError("Time scale " + toText(scale) + " refused");
    return;
  }
  // The current frame's deltaTime is already worked out, so the new scale first counts in the next
  // frame.
  Engine::current().time().timeScale = scale;
}
int Time::frameCount() { return Engine::current().time().frameCount; }

// ---- store ----------------------------------------------------------------------------------
int PlayerPrefs::GetInt(std::string_view key, int d) { return Engine::current().prefs().GetInt(key, d); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view d) { return Engine::current().prefs().GetString(key, d); }
void PlayerPrefs::SetInt(std::string_view key, int v) { Engine::current().prefs().SetInt(key, v); }
void PlayerPrefs::SetString(std::string_view key, std::string_view v) { Engine::current().prefs().SetString(key, v); }
bool PlayerPrefs::HasKey(std::string_view key) { return Engine::current().prefs().HasKey(key); }
void PlayerPrefs::Save() { Engine::current().prefs().Save(); }
void PlayerPrefs::DeleteAll() { Engine::current().prefs().DeleteAll(); }

// ---- input ----------------------------------------------------------------------------------
bool Input::GetKey(std::string_view n) { return Engine::current().input().key(n); }
bool Input::GetKeyDown(std::string_view n) { return Engine::current().input().keyDown(n); }
bool Input::GetKeyUp(std::string_view n) { return Engine::current().input().keyUp(n); }
bool Input::GetMouseButton(int b) { return Engine::current().input().mouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return Engine::current().input().mouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return Engine::current().input().mouseButtonUp(b); }
Vec2 Input::mousePosition() { return Engine::current().input().mousePosition(); }
float Input::GetAxis(std::string_view n) { return Engine::current().input().axis(n); }
std::string Input::inputString() { return Engine::current().input().inputString(); }
bool Input::GetMouseButtonPressed(int b) { return Engine::current().input().mouseButtonPressed(b); }
int Input::touchCount() { return static_cast<int>(Engine::current().input().touches().size()); }
Touch Input::GetTouch(int index) {
  const auto& touches = Engine::current().input().touches();
  // A stale or negative index gives a default Touch instead of reading outside the list.
  if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
  return touches[static_cast<std::size_t>(index)];
}
bool Input::touchSeen() { return Engine::current().input().touchSeen(); }

// ---- random ---------------------------------------------------------------------------------
int RandomSource::range(int min, int max) {
  // The distribution needs its lower bound no higher than its upper one, so an empty or reversed
  // range ends here. max is exclusive: range(0, 3) gives 0, 1 or 2, and range(3, 3) gives 3.
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  // Both overloads draw from the same generator, so an added or dropped draw shifts every later
  // result of a seeded run.
  return d(gen_);
}
float RandomSource::range(float min, float max) {
  // Written as a negation so that a NaN bound also returns min.
  if (!(max > min)) return min;
  // One raw draw is scaled to 0..1 with both ends reachable, unlike the whole-number overload.
  float u = static_cast<float>(gen_() - std::mt19937::min()) / static_cast<float>(std::mt19937::max() - std::mt19937::min());
  // Rounding can carry min + (max - min) * 1 one step past max; both ends are inclusive, never beyond.
  return std::min(max, min + (max - min) * u);
}
float RandomSource::value() { return range(0.0f, 1.0f); }
int Random::Range(int min, int max) { return Engine::current().random().range(min, max); }
float Random::Range(float min, float max) { return Engine::current().random().range(min, max); }
float Random::value() { return Engine::current().random().value(); }

// ---- scenes ---------------------------------------------------------------------------------
bool SceneManagement::LoadScene(std::string_view name) { return Engine::current().scenes().LoadScene(name); }
bool SceneManagement::LoadScene(int i) { return Engine::current().scenes().LoadScene(i); }
std::shared_ptr<AsyncOperation> SceneManagement::LoadSceneAsync(std::string_view name) {
  return Engine::current().scenes().LoadSceneAsync(name);
}
std::shared_ptr<AsyncOperation> SceneManagement::LoadSceneAsync(int i) { return Engine::current().scenes().LoadSceneAsync(i); }
std::string SceneManagement::activeSceneName() { return Engine::current().scenes().activeSceneName(); }
int SceneManagement::activeSceneIndex() { return Engine::current().scenes().activeSceneIndex(); }

// ---- application ----------------------------------------------------------------------------
bool Application::isAndroid() { return Engine::current().app().isAndroid(); }
void Application::Quit() { Engine::current().app().Quit(); }
bool Application::OpenURL(std::string_view url) { return Engine::current().app().OpenURL(url); }
int Application::targetFrameRate() { return Engine::current().time().targetFrameRate; }
void Application::setTargetFrameRate(int framesPerSecond) {
  // Zero and negative rates are stored as the single value -1, so 60 stays 60 while 0 and -5 both
  // read back as -1.
  Engine::current().time().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}
int Application::qualityLevel() { return Engine::current().app().qualityLevel(); }
void Application::setQualityLevel(int level) { Engine::current().app().setQualityLevel(level); }

// ---- run statics ----------------------------------------------------------------------------
namespace {
// The id is what forget() searches by, because two std::function objects cannot be compared.
struct ResetEntry {
  RunStatics::Id id;
  std::function<void()> reset;
};
// A function-local static is built on first use, so a reset can be registered during static
// initialisation in whatever order the files come.
std::vector<ResetEntry>& resets() {
  static std::vector<ResetEntry> r;
  return r;
}
// Only ever counts up from 1, so a forgotten id is not handed out again.
RunStatics::Id gNextResetId = 1;
}  // namespace
RunStatics::Id RunStatics::onReset(std::function<void()> reset) {
  resets().push_back({gNextResetId, std::move(reset)});
  return gNextResetId++;
}
// An unknown or already forgotten id removes nothing.
void RunStatics::forget(Id id) {
  auto& r = resets();
  r.erase(std::remove_if(r.begin(), r.end(), [id](const ResetEntry& e) { return e.id == id; }), r.end());
}
// The Engine constructor calls this before it makes itself current, so a reset that used a facade
// would reach an older engine or abort. Resets run in the order they were registered.
void RunStatics::resetAll() {
  auto& r = resets();
  for (std::size_t i = 0; i < r.size(); ++i) r[i].reset();
  // Comes last, so layer names set by one of the resets above are replaced as well.
  Layers::resetNames();
}

// ---- layers ---------------------------------------------------------------------------------
namespace {
// Returns a reference to the whole array, which keeps its length in the type and lets callers loop
// over it directly.
std::string (&layerNames())[Layers::kCount] {
  static std::string names[Layers::kCount];
  return names;
}
}  // namespace
// Clears every slot first, so names added through setName() do not outlive a reset. Slots not
// listed below stay empty, meaning unnamed.
void Layers::resetNames() {
  auto& n = layerNames();
  for (auto& s : n) s.clear();
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  n[8] = "Player";
  n[9] = "Enemy";
  n[10] = "TrafficCar";
  n[11] = "Ground";
  n[12] = "Weapon";
}
int Layers::NameToLayer(std::string_view name) {
  auto& n = layerNames();
  // Slot 0 has a name after every reset, so an empty one means the table is not filled yet; this
  // lets lookups work before the first engine exists.
  if (n[0].empty()) resetNames();
  // Empty slots are skipped, so an empty name gives -1 instead of the first unnamed layer. If two
  // layers share a name, the lower index wins.
  for (int i = 0; i < kCount; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}
std::string Layers::LayerToName(int layer) {
  // A layer out of range reads the same as an unnamed one: empty text.
  if (layer < 0 || layer >= kCount) return {};
  auto& n = layerNames();
  if (n[0].empty()) resetNames();
  return n[layer];
}
void Layers::setName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) {
    Debug::LogError("Layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  layerNames()[layer] = std::move(name);
}
// Each name sets the bit at its layer index: "Player" (8) and "Ground" (11) give 256 + 2048 =
// 2304. An unknown name is logged and adds no bit, so the rest of the mask still holds, and an
// empty list gives 0.
LayerMask maskOf(std::initializer_list<std::string_view> layerNames) {
  LayerMask m = 0;
  for (auto n : layerNames) {
    int l = Layers::NameToLayer(n);
    // The shifted 1 is unsigned because layer 31 would land on the sign bit of an int.
    if (l >= 0) m |= 1u << l;
    else Debug::LogError("Layer '" + std::string(n) + "' does not exist");
  }
  return m;
}

// ---- number texts ---------------------------------------------------------------------------
std::string toText(int value) { return std::to_string(value); }
std::string toText(bool value) { return value ? "True" : "False"; }
std::string toText(float value) {
  // NaN and infinity are handled first because printf spells them differently, such as "nan" and
  // "inf".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // %.7g rounds to 7 significant digits and drops trailing zeros; it switches to an exponent only
  // past 7 digits or below 0.0001, as the game's labels never need.
  char buf[48];
  // 0.1f is really about 0.100000001 and still prints as "0.1"; 12345678 prints as "1.234568e+07".
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  std::string s = buf;
  // Negative zero, for example from 0 times a negative number, would otherwise show its sign.
  if (s == "-0") s = "0";
  return s;
}
// Two digits is a minimum width: 7 reads "07" and 123 stays "123".
std::string pad2(int value) {
  // The sign comes first and the digits are padded after it: -1 reads "-01".
  char buf[16];
  // Widened before the minus, since negating the lowest int would overflow an int.
  if (value < 0) std::snprintf(buf, sizeof buf, "-%02lld", -static_cast<long long>(value));
  else std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

}  // namespace eng
