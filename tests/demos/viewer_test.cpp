/*
 * Checks the creature viewer's camera component in a small scene built in code: zoom, the three
 * camera modes, the side panel and the settings it exchanges with a creature. A test sets the
 * camera's public fields or the input, runs a frame, and reads back the fields, the transform or
 * the GUI items drawn. The camera copies a creature's settings once, and the panel then writes its
 * own values back while it is shown. A press made in one GUI pass may need another frame before
 * the new caption or the creature's value can be seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "demos/CreatureSettings.h"
#include "demos/camera_cs.h"
#include "platform/format.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/time.h"

using namespace eng;
using demotest::gui;

namespace {

// A creature whose settings are plain public fields, so a test can see directly what the camera
// read or wrote. The starting numbers all differ, which lets a mix-up between two settings show.
class TestCreature : public CreatureSettings {
  ENG_COMPONENT(TestCreature)
 public:
  std::string info = "Compy, 1 m";
  bool ai = true;
  // A level of detail of -1 means automatic and is captioned "LOD_Auto".
  int body = 1, eyes = 7, lod = -1;
  float scale = 0.25f;
  std::string infoText() const override { return info; }
  bool aiEnabled() const override { return ai; }
  void setAiEnabled(bool on) override { ai = on; }
  int bodySkin() const override { return body; }
  void setBodySkin(int skin) override { body = skin; }
  int eyeType() const override { return eyes; }
  void setEyeType(int type) override { eyes = type; }
  int levelOfDetail() const override { return lod; }
  void setLevelOfDetail(int l) override { lod = l; }
  float modelScale() const override { return scale; }
  void setModelScale(float s) override { scale = s; }
};

// Sees whether wireframe is on while the GUI pass runs, between the camera's two render steps.
class WireframeProbe : public Component {
  ENG_COMPONENT(WireframeProbe)
 public:
  // Overwritten on each GUI pass, so it tells about the latest frame only.
  bool seen = false;
  void OnGUI() override { seen = RenderSettings::of(engine()).wireframe; }
};

// The scene builder keeps a pointer to this object and fills in the raw pointers below. It has to
// stay where it was constructed for as long as its engine may load the scene.
struct Viewer {
  Engine engine;
  // These three point at objects of the loaded scene. Loading it again runs build() again and
  // replaces them, so a copy taken by a test beforehand goes stale.
  camera_cs* cam = nullptr;
  TestCreature* compy = nullptr;
  GameObject* raptor = nullptr;

  explicit Viewer(bool withCreatures = true) {
    Debug::clear();
    // Registered first, which makes it scene 0: the one started here and the one "Reset World"
    // goes back to. withCreatures is captured by value because the builder can run long after the
    // constructor has returned.
    engine.scenes().addScene("Viewer", [this, withCreatures](Engine& e) { build(e, withCreatures); });
    engine.scenes().addScene("Other", [](Engine& e) { e.CreateObject("Nothing"); });
    engine.StartFirstScene();
  }
  void build(Engine& e, bool withCreatures) {
    GameObject* eye = e.CreateObject("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<Camera>();
    cam = eye->AddComponent<camera_cs>();
    eye->AddComponent<WireframeProbe>();
    // Leaves compy and raptor null and the camera's list empty.
    if (!withCreatures) return;
    GameObject* first = e.CreateObject("Compsognathus");
    first->transform().setPosition(Vec3(1, 0, 2));
    // The child's name matters twice: "Comp" is what makes the camera read the creature's
    // settings, and as first child it captions the change button.
    e.CreateObject("Comp", first);
    compy = first->AddComponent<TestCreature>();
    raptor = e.CreateObject("Raptor");
    e.CreateObject("Raptor body", raptor);
    raptor->transform().setLocalScale(Vec3(2.0f));
    // The order fixes the indices used by the tests: 0 is the small creature with settings, 1 the
    // raptor without.
    cam->target = {first, raptor};
  }
  void mouseAt(float x) { engine.input().setMousePosition(Vec2(x, 300.0f)); }
  // The press is only noted by pressNext, and the GUI pass of the following frame carries it out.
  void press(const std::string& caption) {
    gui(engine).pressNext(caption);
    engine.Frame();
  }
  const GuiItem* item(GuiKind kind, const std::string& text) { return gui(engine).find(kind, text); }
};

}  // namespace

TEST(CreatureViewer, TheWheelZoomsInUpToTheBaseDistanceAndOutWithoutLimitBelow100) {
  struct Row {
    const char* name;
    float zoom, wheel, expected;
  };
  // A wheel step of 0.1 moves the zoom by 2. Zooming in is allowed while zoom is below distance,
  // so 4 goes to 6, past the 5, while 5 stays. Zooming out is allowed below 100, so 98 goes to 96
  // and 100 stays.
  const Row rows[] = {
      {"in from 0", 0, 0.1f, 2},       {"in at the distance", 5, 0.1f, 5}, {"in just below", 4, 0.1f, 6},
      {"out from 0", 0, -0.1f, -2},    {"out at 100", 100, -0.1f, 100},    {"out at 98", 98, -0.1f, 96},
      {"no wheel", 3, 0.0f, 3},
  };
  for (const Row& r : rows) {
    Viewer v;
    // The same distance the camera takes for the Comp creature, so reading the settings during the
    // frame does not disturb the limit.
    v.cam->distance = 5;
    v.cam->zoom = r.zoom;
    v.engine.input().setAxis("Mouse ScrollWheel", r.wheel);
    v.engine.Frame();
    EXPECT_FLOAT_EQ(v.cam->zoom, r.expected) << r.name;
  }
}

TEST(CreatureViewer, FreeModeOrbitsWithTheMiddleButtonAtTheScaledOffset) {
  Viewer v;
  // The raptor has no "Comp" child, so nothing is read from it and the values set below stay in
  // force.
  v.cam->dino = 1;  // the raptor, scaled 2
  v.cam->yadd = 1.5f;
  v.cam->distance = 10;
  v.cam->zoom = 4;
  v.engine.input().setAxis("Mouse X", 2.0f);
  v.engine.input().setAxis("Mouse Y", 1.0f);
  v.engine.Frame();
  EXPECT_FLOAT_EQ(v.cam->x, 0) << "no turn without the middle button";
  v.engine.input().pressMouse(2);
  v.engine.Frame();
  // Each unit of mouse movement turns by 5 degrees: 2 across gives 10, and 1 up gives -5 because
  // the pitch runs the other way.
  EXPECT_FLOAT_EQ(v.cam->x, 10);
  EXPECT_FLOAT_EQ(v.cam->y, -5);
  // Both parts grow with the raptor's scale of 2: 1.5 * 2 = 3 up, and (10 - 4) * 2 = 12 back.
  EXPECT_EQ(v.cam->distanceVector, Vec3(0, 3, -12));
  const Quat turn = eulerToQuat(Vec3(-5, 10, 0));
  // The offset is turned first and then added to the creature's position, which makes the camera
  // circle the creature.
  const Vec3 expected = v.raptor->transform().position() + turn * Vec3(0, 3, -12);
  EXPECT_NEAR(glm::distance(v.cam->transform().position(), expected), 0.0f, 1e-4f);
}

TEST(CreatureViewer, ChaseModeSwingsBehindTheCreatureAndLockModeOnlyTurns) {
  Viewer v;
  v.cam->cammode = 1;
  v.cam->target[0]->transform().setEulerAngles(Vec3(0, 100, 0));
  v.engine.Frame();
  EXPECT_NEAR(v.cam->x, 5.0f, 1e-3f) << "5 % of the way to the creature's yaw";
  // Mode 2 is lock. The camera has to stay exactly where the next line puts it and only turn to
  // look.
  v.cam->cammode = 2;
  v.cam->transform().setPosition(Vec3(1, 5, -8));
  v.engine.Frame();
  EXPECT_EQ(v.cam->transform().position(), Vec3(1, 5, -8));
  // (1, 0, 2) is where build() places the first creature. A dot product near 1 means the camera
  // looks straight at it.
  const Vec3 toCreature = glm::normalize(Vec3(1, 0, 2) - Vec3(1, 5, -8));
  EXPECT_NEAR(glm::dot(v.cam->transform().forward(), toCreature), 1.0f, 1e-4f);
}

TEST(CreatureViewer, ThePanelShowsBelow5PixelsAndHidesAbove240) {
  struct Row {
    const char* name;
    bool before;
    float mouseX;
    bool after;
  };
  // Both limits are strict, and between them the panel keeps the state it had. An open panel thus
  // stays open while the pointer moves over its 240 pixels.
  const Row rows[] = {
      {"at the edge", false, 4.9f, true}, {"exactly 5 keeps it hidden", false, 5.0f, false},
      {"exactly 240 keeps it shown", true, 240.0f, true}, {"past 240", true, 240.5f, false},
      {"in between keeps it shown", true, 100.0f, true},
  };
  for (const Row& r : rows) {
    Viewer v;
    v.cam->gui = r.before;
    v.mouseAt(r.mouseX);
    v.engine.Frame();
    EXPECT_EQ(v.cam->gui, r.after) << r.name;
    // The label is looked for after the same frame, so the panel must be drawn or left out as soon
    // as the state changes.
    EXPECT_EQ(v.item(GuiKind::Label, "KEYS:") != nullptr, r.after) << r.name;
  }
}

TEST(CreatureViewer, TheCompCreaturesSettingsAreReadOnceThenWrittenWhileThePanelShows) {
  Viewer v;
  // Far outside the panel, to show that the first reading does not depend on the panel being open.
  v.mouseAt(500);
  v.engine.Frame();
  EXPECT_TRUE(v.cam->load);
  EXPECT_EQ(v.cam->name, "Compsognathus");
  EXPECT_FLOAT_EQ(v.cam->yadd, 2);
  EXPECT_FLOAT_EQ(v.cam->distance, 5);
  EXPECT_EQ(v.cam->infos, "Compy, 1 m");
  EXPECT_TRUE(v.cam->AI);
  EXPECT_EQ(v.cam->body, 1);
  EXPECT_EQ(v.cam->eyes, 7);
  EXPECT_EQ(v.cam->lod, -1);
  EXPECT_FLOAT_EQ(v.cam->scale, 0.25f);
  EXPECT_EQ(v.cam->comp.get(), v.compy);

  // Reading again would put this back to 1, and the "Skin 2" button pressed further down would not
  // exist.
  v.cam->body = 2;
  v.engine.Frame();
  EXPECT_EQ(v.compy->body, 1) << "nothing is written while the panel is hidden";

  v.mouseAt(1);
  v.compy->info = "Compy, running";
  v.press("Skin 2");
  // The press changes the camera's field, and this second frame gives the value time to reach the
  // creature.
  v.engine.Frame();
  // Skin 2 is the last one, so the button goes round to 0.
  EXPECT_EQ(v.cam->body, 0);
  EXPECT_EQ(v.compy->body, 0);
  // Unlike the settings, the info text is read again after the first time.
  EXPECT_EQ(v.cam->infos, "Compy, running");

  gui(v.engine).slideNext(0, 0.4f);
  v.engine.Frame();
  v.engine.Frame();
  EXPECT_FLOAT_EQ(v.compy->scale, 0.4f);
  gui(v.engine).slideNext(0, 3.0f);
  v.engine.Frame();
  EXPECT_FLOAT_EQ(v.cam->scale, 0.5f) << "the slider keeps the scale within 0.05 to 0.5";
}

TEST(CreatureViewer, ACreatureWithoutCompIsViewedWithoutReadingOrSettingAnything) {
  Viewer v;
  v.cam->dino = 1;
  v.mouseAt(1);
  v.engine.Frame();
  EXPECT_FALSE(v.cam->load);
  EXPECT_EQ(v.cam->name, "Raptor") << "titled by its own name";
  EXPECT_EQ(v.cam->infos, "") << "no info read";
  EXPECT_NE(v.item(GuiKind::Button, "Raptor body"), nullptr) << "the change button names the first child";
}

TEST(CreatureViewer, ThePanelsButtonsCycleTheirSettingsAndSitWhereTheyBelong) {
  Viewer v;
  v.mouseAt(1);
  v.engine.Frame();
  const GuiItem* box = v.item(GuiKind::Box, "Compsognathus");
  ASSERT_NE(box, nullptr);
  // The box fills the left 240 pixels from top to bottom, the same width at which the pointer
  // hides the panel.
  EXPECT_EQ(box->rect, (Rect{0, 0, 240, static_cast<float>(Screen::height())}));
  EXPECT_EQ(box->color, Vec4(1.0f, 0.92f, 0.016f, 1.0f));
  ASSERT_NE(v.item(GuiKind::Button, "Cam Free"), nullptr);
  EXPECT_EQ(v.item(GuiKind::Button, "Cam Free")->rect, (Rect{60, 270, 120, 20}));
  EXPECT_EQ(v.item(GuiKind::Button, "LOD_Auto")->rect, (Rect{100, 390, 120, 20}));
  EXPECT_EQ(v.item(GuiKind::Label, "Num 1-9 = Idles/Eat/Drink/Sit/Sleep/Die")->rect.y, 180);
  EXPECT_EQ(v.item(GuiKind::Label, "E = Growl")->rect, (Rect{5, 160, 235, 20}));

  const std::vector<std::string> modes = {"Cam Free", "Cam Chase", "Cam Lock", "Cam Free"};
  // Stops one short of the end: three presses take mode 0 through 1 and 2 and back to 0, and the
  // last caption is not pressed.
  for (std::size_t i = 0; i + 1 < modes.size(); ++i) v.press(modes[i]);
  EXPECT_EQ(v.cam->cammode, 0);
  // Pressed in turn these go from -1 to 0, 1, 2 and back to -1.
  const std::vector<std::string> lods = {"LOD_Auto", "LOD_0", "LOD_1", "LOD_2"};
  for (const std::string& caption : lods) {
    ASSERT_NE(v.item(GuiKind::Button, caption), nullptr) << caption;
    v.press(caption);
    v.engine.Frame();  // the pass after the press shows the new caption
  }
  EXPECT_EQ(v.cam->lod, -1) << "LOD_2 goes back to automatic";
  // Type 15 is the last eye type, so a single press shows the wrap to 0.
  v.cam->eyes = 15;
  v.engine.Frame();
  v.press("Type 15");
  EXPECT_EQ(v.cam->eyes, 0);
  v.press("True");
  EXPECT_FALSE(v.cam->AI);

  v.press("Comp");
  EXPECT_EQ(v.cam->dino, 1);
  // Changing the creature drops the mark that settings were read, so the next creature is treated
  // as new.
  EXPECT_FALSE(v.cam->load);
  v.press("Raptor body");
  // Index 1 plus 1 reaches the list's size of 2 and returns to 0.
  EXPECT_EQ(v.cam->dino, 0) << "the list wraps round";
}

TEST(CreatureViewer, WireframeIsOnOnlyWhileTheCameraDraws) {
  Viewer v;
  v.mouseAt(1);
  v.engine.Frame();
  auto* probe = v.engine.FindObjectOfType<WireframeProbe>();
  v.press("Wireframe : OFF");
  EXPECT_TRUE(v.cam->wireframe);
  // The button was handled in the GUI pass of the frame before. This is the first frame that runs
  // with wireframe chosen from its start.
  v.engine.Frame();
  EXPECT_TRUE(probe->seen);
  // The setting belongs to the whole engine, so it must be off again once the frame is over.
  EXPECT_FALSE(RenderSettings::of(v.engine).wireframe);
  EXPECT_NE(v.item(GuiKind::Button, "Wireframe : ON"), nullptr);
}

TEST(CreatureViewer, FullscreenTogglesAndResetWorldReloadsTheFirstScene) {
  Viewer v;
  v.mouseAt(1);
  v.engine.Frame();
  // Only the change is tested, since the mode is read through a static call and need not start out
  // the same.
  const bool before = Screen::fullScreen();
  v.press("Fullscreen");
  EXPECT_NE(Screen::fullScreen(), before);
  const int loads = v.engine.scenes().loadsDone();
  v.press("Reset World");
  EXPECT_EQ(v.engine.scenes().loadsDone(), loads + 1);
  EXPECT_EQ(v.engine.scenes().activeSceneIndex(), 0);
  // The reload has run build() again, so this is the new scene's camera.
  EXPECT_NE(v.cam, nullptr);
}

TEST(CreatureViewer, AnEmptyCreatureListIsLoggedOnceAndThePanelStillShows) {
  Viewer v(false);
  v.mouseAt(1);
  // Three frames with an empty list may add only one error line, not one per frame.
  v.engine.RunFrames(3);
  EXPECT_EQ(demotest::errorCount("camera_cs: no creatures to view"), 1);
  EXPECT_NE(v.item(GuiKind::Button, "Cam Free"), nullptr);
  // Without a creature the model section is left out, while the key and screen sections remain.
  EXPECT_EQ(v.item(GuiKind::Label, "MODEL:"), nullptr);
}

TEST(CreatureViewer, AnIndexOutsideTheListFallsBackToTheFirstCreature) {
  Viewer v;
  // The list holds two creatures, so 7 has to be caught before it is used as an index.
  v.cam->dino = 7;
  v.engine.Frame();
  EXPECT_EQ(v.cam->dino, 0);
  EXPECT_TRUE(demotest::loggedError("camera_cs: creature index 7 is outside the list"));
}

TEST(CreatureViewer, EveryPanelRowSitsAtItsPlace) {
  struct Row {
    GuiKind kind;
    const char* text;
    Rect rect;  // width 0: only the position is checked
  };
  // The model rows show the values of TestCreature: skin 1, eye type 7 and automatic detail. The
  // frame rate is still 0 because no second has passed.
  const Row rows[] = {
      {GuiKind::Label, "KEYS:", {5, 20, 0, 0}},
      {GuiKind::Label, "Middle Mouse = Camera/Zoom", {5, 40, 0, 0}},
      {GuiKind::Label, "Right Mouse = Spine move", {5, 60, 0, 0}},
      {GuiKind::Label, "Left Mouse = Attack/Rise", {5, 80, 0, 0}},
      {GuiKind::Label, "W,A,S,D = Moves", {5, 100, 0, 0}},
      {GuiKind::Label, "LeftShift = Run/Landing/Fly Down", {5, 120, 0, 0}},
      {GuiKind::Label, "Space = Steps/Jump/Takeoff/Fly Up", {5, 140, 0, 0}},
      {GuiKind::Label, "E = Growl", {5, 160, 0, 0}},
      {GuiKind::Label, "Num 1-9 = Idles/Eat/Drink/Sit/Sleep/Die", {5, 180, 0, 0}},
      {GuiKind::Label, "SCREEN:", {5, 220, 0, 0}},
      {GuiKind::Label, "Fps 0", {5, 250, 0, 0}},
      {GuiKind::Button, "Fullscreen", {60, 250, 120, 20}},
      {GuiKind::Button, "Cam Free", {60, 270, 120, 20}},
      {GuiKind::Button, "Wireframe : OFF", {60, 290, 120, 20}},
      {GuiKind::Button, "Reset World", {60, 310, 120, 20}},
      {GuiKind::Label, "MODEL:", {5, 360, 0, 0}},
      {GuiKind::Label, "Compy, 1 m", {5, 390, 0, 0}},
      {GuiKind::Button, "LOD_Auto", {100, 390, 120, 20}},
      {GuiKind::Label, "Dino AI", {5, 430, 0, 0}},
      {GuiKind::Button, "True", {100, 430, 120, 20}},
      {GuiKind::Label, "Body skin", {5, 450, 0, 0}},
      {GuiKind::Button, "Skin 1", {100, 450, 120, 20}},
      {GuiKind::Label, "Eyes skin", {5, 470, 0, 0}},
      {GuiKind::Button, "Type 7", {100, 470, 120, 20}},
      {GuiKind::Label, "Model Scale", {5, 490, 0, 0}},
      {GuiKind::Label, "Change Dino", {5, 510, 0, 0}},
      {GuiKind::Button, "Comp", {100, 510, 120, 20}},
  };
  Viewer v;
  v.mouseAt(1);
  v.engine.Frame();
  for (const Row& r : rows) {
    const GuiItem* item = v.item(r.kind, r.text);
    ASSERT_NE(item, nullptr) << r.text;
    EXPECT_EQ(item->rect.x, r.rect.x) << r.text;
    EXPECT_EQ(item->rect.y, r.rect.y) << r.text;
    if (r.rect.width > 0) {
      EXPECT_EQ(item->rect, r.rect) << r.text;
    }
    EXPECT_EQ(item->color, Vec4(1.0f, 0.92f, 0.016f, 1.0f)) << r.text << " is drawn yellow";
  }
  // A slider carries no caption to search by, so it is picked out by its kind.
  std::vector<const GuiItem*> sliders;
  for (const GuiItem& item : gui(v.engine).items())
    if (item.kind == GuiKind::Slider) sliders.push_back(&item);
  ASSERT_EQ(sliders.size(), 1u);
  EXPECT_EQ(sliders[0]->rect, (Rect{100, 490, 120, 20}));
  EXPECT_FLOAT_EQ(sliders[0]->minValue, 0.05f);
  EXPECT_FLOAT_EQ(sliders[0]->maxValue, 0.5f);
  int dashes = 0;
  // find_first_not_of gives npos for a text made only of dashes, but for an empty one too, hence
  // the separate test for empty.
  for (const GuiItem& item : gui(v.engine).items())
    dashes += item.kind == GuiKind::Label && !item.text.empty() && item.text.find_first_not_of('-') == std::string::npos;
  EXPECT_EQ(dashes, 3) << "a line of dashes under each of the three headings";
}

TEST(CreatureViewer, TheFrameRateIsTheCountOfFramesInTheSecondJustPast) {
  Viewer v;
  v.mouseAt(1);
  int frames = 0;
  // The limit of 1000 ends the test if the frame rate is never filled in.
  while (v.cam->fps == 0.0f && frames < 1000) {
    v.engine.Frame();
    ++frames;
  }
  EXPECT_FLOAT_EQ(v.cam->fps, static_cast<float>(frames));
  EXPECT_GT(frames * Time::deltaTime(), 1.0f) << "copied once the timer passes a second";
  // Counter and timer go back to zero in the same frame that copies the count, so no frame is
  // counted in two seconds.
  EXPECT_FLOAT_EQ(v.cam->frame, 0.0f);
  EXPECT_FLOAT_EQ(v.cam->timer, 0.0f);
  // One more frame draws the copied number and is itself the first frame of the new count.
  v.engine.Frame();
  EXPECT_NE(v.item(GuiKind::Label, "Fps " + toText(frames)), nullptr);
  EXPECT_FLOAT_EQ(v.cam->frame, 1.0f);
}

TEST(CreatureViewer, ChaseModeTurnsTwiceAsFastAndPitchesWithTheCreaturesRoll) {
  Viewer v;
  v.cam->cammode = 1;
  GameObject* creature = v.cam->target[0].get();
  creature->transform().setEulerAngles(Vec3(0, 0, 20));
  v.engine.input().pressMouse(2);
  v.engine.input().setAxis("Mouse X", 1.0f);
  v.engine.input().setAxis("Mouse Y", 2.0f);
  v.engine.Frame();
  EXPECT_FLOAT_EQ(v.cam->x, 10) << "the held middle button turns instead of following";
  // Only the yaw is doubled: 1 across gives 10 here and would give 5 in free mode. The pitch keeps
  // its 5 per unit, so 2 up gives -10.
  EXPECT_FLOAT_EQ(v.cam->y, -10);
  // The creature's roll of 20 is added to the camera's pitch of -10, which leaves 10. The yaw is
  // 10.
  const Quat expected = eulerToQuat(Vec3(20 - 10, 10, 0));
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(v.cam->transform().rotation(), expected)), 1.0f, 1e-4f);
}
