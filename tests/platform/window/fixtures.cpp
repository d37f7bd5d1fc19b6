// The window tests' scenes.
#include "fixtures.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace windowtest {

using namespace eng;

// Builds the three scenes the window tests run, a menu, a hunt and a model viewer, together with
// the small components that react in them. Buttons reach those components by operation name: each
// component publishes a table, and addBinding names an entry in it. The menu's start button loads
// the hunt by its scene name, and the hunt's pause button counts a press and stops time. addScenes
// registers the builders and texts first and starts the first scene last, so it is the one call
// that sets all this up.
const OperationTable* MenuStarter::operations() const {
  static const OperationTable table = OperationTable::of<MenuStarter>({{"StartHunt", &MenuStarter::StartHunt}});
  return &table;
}
void MenuStarter::StartHunt() { SceneManagement::LoadScene("Hunt"); }

const OperationTable* HuntPauser::operations() const {
  // The static table is built once and shared by all instances, so the returned pointer stays
  // valid. Its key must match the name given to addBinding in buildHunt.
  static const OperationTable table = OperationTable::of<HuntPauser>({{"PausedHere", &HuntPauser::PausedHere}});
  return &table;
}
void HuntPauser::PausedHere() {
  ++pauses;
  // The time scale is not tied to this object: it stays at zero until something sets it again. A
  // further press still counts.
  Time::setTimeScale(0.0f);
}

const OperationTable* PrizeDesk::operations() const {
  static const OperationTable table = OperationTable::of<PrizeDesk>({{"PayPrize", &PrizeDesk::PayPrize}});
  return &table;
}
// The receiver is registered as a pair of names, not as a pointer, so the second must match the
// key in the table above.
void PrizeDesk::Awake() { engine().app().setHostReceiver({std::string(kTypeName), "PayPrize"}); }
void PrizeDesk::PayPrize() { ++successes; }

void ViewerSwitch::OnGUI() {
  // The button is drawn and asked in the same call. The caption is picked before the click flips
  // the flag, so the new one appears at the next OnGUI.
  if (Gui::Button(Rect{20, 20, 220, 44}, wireframe ? "Wireframe : ON" : "Wireframe : OFF")) wireframe = !wireframe;
}
// The member keeps the user's choice; the shared setting carries it only from here to
// OnPostRender, which always puts false back, so drawing outside the two hooks stays solid.
void ViewerSwitch::OnPreRender() { RenderSettings::of(engine()).wireframe = wireframe; }
void ViewerSwitch::OnPostRender() { RenderSettings::of(engine()).wireframe = false; }

namespace {

// With the default anchors the offset counts from the parent's middle, y upwards. The pivot is
// left at its default, and size comes before position in the arguments.
GameObject* widget(Engine& e, const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                   Vec2 anchorMin = Vec2(0.5f), Vec2 anchorMax = Vec2(0.5f)) {
  GameObject* o = e.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = at;
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  return o;
}

// Anchors at 0 and 1 with zero size stretch the text over its parent, so the caption stays centred
// whatever size the button has.
Text* label(Engine& e, GameObject* parent, const std::string& text, int size, Vec4 color) {
  GameObject* o = widget(e, "Text", parent, Vec2(0.0f), Vec2(0.0f), Vec2(0.0f), Vec2(1.0f));
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

void camera(Engine& e, Vec3 at, Vec3 euler, Vec4 sky) {
  GameObject* o = e.CreateObject("Main Camera");
  o->setTag("MainCamera");
  o->transform().setPosition(at);
  o->transform().setEulerAngles(euler);
  o->AddComponent<Camera>()->backgroundColor = sky;
}

void shape(Engine& e, PrimitiveShape kind, Vec3 at, Vec3 scale, Vec4 color) {
  GameObject* o = e.CreateObject("Shape");
  o->transform().setPosition(at);
  o->transform().setLocalScale(scale);
  auto* r = o->AddComponent<MeshRenderer>();
  r->shape = kind;
  r->color = color;
}

}  // namespace

void buildMenu(Engine& e) {
  camera(e, Vec3(0, 1, -10), Vec3(0), Vec4(0.1f, 0.2f, 0.35f, 1));
  GameObject* canvas = e.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  // Made before the other widgets so that they lie over it; it fills the canvas.
  GameObject* back = widget(e, "Back", canvas, Vec2(0.0f), Vec2(0.0f), Vec2(0.0f), Vec2(1.0f));
  back->AddComponent<Image>()->color = Vec4(0.18f, 0.32f, 0.2f, 1.0f);
  label(e, widget(e, "Title", canvas, Vec2(700, 120), Vec2(0, 220)), "恐龙猎人 Dino Hunt", 64, Vec4(1, 0.85f, 0.3f, 1));

  GameObject* start = widget(e, "Start", canvas, Vec2(360, 90), Vec2(0, 40));
  start->AddComponent<Image>()->color = Vec4(0.85f, 0.45f, 0.1f, 1);
  // The component has to exist before the binding is made, since addBinding takes its pointer
  // along with the operation's name.
  auto* starter = start->AddComponent<MenuStarter>();
  start->AddComponent<Button>()->addBinding(starter, "StartHunt");
  label(e, start, kStartCaption, 40, Vec4(1));

  GameObject* options = widget(e, "Options", canvas, Vec2(360, 90), Vec2(0, -80));
  options->AddComponent<Image>()->color = Vec4(0.2f, 0.45f, 0.8f, 1);
  // No binding is added, so a press here runs no operation of this scene.
  options->AddComponent<Button>();
  label(e, options, "设置 Options", 36, Vec4(1));

  // Hung on the bottom right corner, 140 to the left and 60 up, so it follows that corner on
  // screens of another shape.
  GameObject* language = widget(e, "Language", canvas, Vec2(220, 50), Vec2(-140, 60), Vec2(1, 0), Vec2(1, 0));
  auto* dropdown = language->AddComponent<Dropdown>();
  dropdown->options = {"中文", "English"};
  GameObject* volume = widget(e, "Volume", canvas, Vec2(300, 30), Vec2(0, -200));
  volume->AddComponent<Slider>()->value = 0.6f;
}

void buildHunt(Engine& e) {
  // Three units up and pitched down 8 degrees, the middle of the view meets the ground 3 / tan 8 =
  // 21.3 ahead, near z 9, among the shapes.
  camera(e, Vec3(0, 3, -12), Vec3(8, 0, 0), Vec4(0.55f, 0.7f, 0.9f, 1));
  GameObject* sun = e.CreateObject("Sun");
  sun->transform().setEulerAngles(Vec3(50, 30, 0));
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->color = Vec4(1, 0.95f, 0.85f, 1);
  RenderSettings& look = RenderSettings::of(e);
  look.fog = true;
  // The same colour as the camera's background, so that distant shapes fade into the sky instead
  // of standing out against it.
  look.fogColor = Vec4(0.55f, 0.7f, 0.9f, 1);
  look.fogDensity = 0.02f;
  look.ambientLight = Vec4(0.35f, 0.35f, 0.4f, 1);

  shape(e, PrimitiveShape::Plane, Vec3(0, 0, 20), Vec3(10, 1, 10), Vec4(0.3f, 0.55f, 0.2f, 1));
  for (int i = 0; i < 12; ++i) {
    // Twelve trees from x -18 to 18.3, their depth cycling through 8, 17, 26 and 35. For i = 5
    // that is x -1.5 and z 17.
    const float x = -18.0f + 3.3f * i, z = 8.0f + (i % 4) * 9.0f;
    shape(e, PrimitiveShape::Cylinder, Vec3(x, 2, z), Vec3(0.6f, 2, 0.6f), Vec4(0.4f, 0.25f, 0.1f, 1));
    shape(e, PrimitiveShape::Sphere, Vec3(x, 5, z), Vec3(3.5f), Vec4(0.1f, 0.45f + 0.03f * i, 0.15f, 1));
  }
  for (int i = 0; i < 4; ++i) {
    // Four figures at x -6, -2, 2 and 6, each further back than the last: capsules at z 6 to 12,
    // each with its box 2 behind and higher up.
    const float x = -6.0f + 4.0f * i;
    shape(e, PrimitiveShape::Capsule, Vec3(x, 1.5f, 6 + 2 * i), Vec3(1.2f, 1.5f, 2.5f), Vec4(0.6f, 0.3f + 0.1f * i, 0.2f, 1));
    shape(e, PrimitiveShape::Box, Vec3(x, 3, 8 + 2 * i), Vec3(0.8f), Vec4(0.5f, 0.35f, 0.25f, 1));
  }
  GameObject* ring = e.CreateObject("Range");
  auto* line = ring->AddComponent<LineRenderer>();
  line->color = Vec4(1, 0.2f, 0.2f, 1);
  // Drawn 0.1 above the ground plane at y 0 so that the plane does not hide it. Four points give
  // three sides; loop adds the fourth.
  line->SetPositions({Vec3(-3, 0.1f, 2), Vec3(3, 0.1f, 2), Vec3(3, 0.1f, 6), Vec3(-3, 0.1f, 6)});
  line->loop = true;

  GameObject* player = e.CreateObject("Player");
  player->setTag("Player");

  GameObject* hud = e.CreateObject("HUD");
  hud->AddComponent<Canvas>();
  GameObject* timer = widget(e, "Timer", hud, Vec2(200, 60), Vec2(0, -50), Vec2(0.5f, 1), Vec2(0.5f, 1));
  // A fixed text: nothing in this scene counts it down, so the picture stays the same from frame
  // to frame.
  label(e, timer, "04:59", 40, Vec4(1));
  GameObject* pause = widget(e, "Pause", hud, Vec2(80, 80), Vec2(-60, -60), Vec2(1, 1), Vec2(1, 1));
  pause->AddComponent<Image>()->color = Vec4(0.9f, 0.9f, 0.9f, 0.8f);
  auto* pauser = pause->AddComponent<HuntPauser>();
  pause->AddComponent<Button>()->addBinding(pauser, "PausedHere");
  label(e, pause, "II", 36, Vec4(0.1f, 0.1f, 0.1f, 1));
}

void buildViewer(Engine& e) {
  camera(e, Vec3(0, 1, -4), Vec3(0), Vec4(0.2f, 0.2f, 0.2f, 1));
  GameObject* sun = e.CreateObject("Sun");
  sun->transform().setEulerAngles(Vec3(40, -30, 0));
  sun->AddComponent<Light>()->type = LightType::Directional;
  // Its centre is level with the camera and 4 units ahead, which puts it in the middle of the
  // view.
  shape(e, PrimitiveShape::Capsule, Vec3(0, 1, 0), Vec3(1.5f), Vec4(0.6f, 0.4f, 0.2f, 1));
  e.CreateObject("Viewer")->AddComponent<ViewerSwitch>();
}

void addScenes(Engine& engine) {
  // Only the functions are handed over here. The names are what LoadScene looks for, so "Hunt"
  // must stay the same as in MenuStarter::StartHunt.
  engine.scenes().addScene("Menu", buildMenu);
  engine.scenes().addScene("Hunt", buildHunt);
  engine.scenes().addScene("Viewer", buildViewer);
  engine.resources().addText("zh", "start=开始狩猎\nnotice=该关卡尚未解锁！\n");
  // English has start but no notice, so that key has a text of its own in Chinese only.
  engine.resources().addText("en", "start=Start hunting\n");
  engine.StartFirstScene();
}

}  // namespace windowtest
