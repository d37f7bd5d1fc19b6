// The creature viewer's camera and side panel.
#include "demos/camera_cs.h"

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/interpolation.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui/Gui.h"

namespace {

// Places the camera around the chosen creature in Update, while OnGUI opens or closes the side
// panel, trades settings with the creature and draws the panel. The model buttons change only
// fields of this component; the next OnGUI pass hands them to the creature's controller through
// exchangeSettings. The load flag sets the direction of that trade: while false, the creature's
// values are read into the panel, and once true, the panel's values are written back. Changing the
// creature therefore has to clear it.
constexpr float kPanelWidth = 240.0f;
// The panel opens at the far left edge and closes only beyond its own width; between x 5 and 240
// it keeps its state, so the mouse can move over an open panel without closing it.
constexpr float kShowPanelBelowX = 5.0f;
constexpr float kHidePanelAboveX = 240.0f;
constexpr float kLabelX = 5.0f;
constexpr float kScreenButtonX = 60.0f;
constexpr float kModelButtonX = 100.0f;
constexpr float kButtonWidth = 120.0f;
constexpr float kRowHeight = 20.0f;
constexpr float kHandleWidth = 24.0f;
constexpr float kHandleHeight = 96.0f;
constexpr const char* kDashes = "----------------------------------------------";
const eng::Vec4 kYellow{1.0f, 0.92f, 0.016f, 1.0f};

eng::Rect labelAt(float y, float width = kPanelWidth - kLabelX) { return {kLabelX, y, width, kRowHeight}; }
eng::Rect screenButtonAt(float y) { return {kScreenButtonX, y, kButtonWidth, kRowHeight}; }
eng::Rect modelButtonAt(float y) { return {kModelButtonX, y, kButtonWidth, kRowHeight}; }

// A section title with its line of dashes just under it.
void heading(float y, const std::string& title) {
  eng::Gui::Label(labelAt(y), title);
  eng::Gui::Label(labelAt(y + 10.0f), kDashes);
}

// A creature without children gives an empty name, which cannot match "Comp".
std::string firstChildName(const eng::GameObject& creature) {
  const eng::GameObject* first = creature.child(0);
  return first ? first->name() : std::string();
}

}  // namespace

void camera_cs::Update() {
  countFrameRate();
  zoomWithWheel();
  eng::GameObject* creature = viewedCreature();
  if (!creature) return;
  eng::Transform& seen = creature->transform();
  const float s = seen.localScale().x;
  // The offset grows with the creature's x scale: with yadd 2, distance 5, zoom 0 and scale 0.5 it
  // is (0, 1, -2.5), so above and behind before it is rotated.
  distanceVector = eng::Vec3(0.0f, yadd * s, (zoom - distance) * s);
  if (cammode == 2) {
    // Locked: the camera stays where it is and only turns.
    transform().LookAt(seen.position());
    return;
  }
  if (cammode == 1) chase(*creature);
  else orbitFree();
  // In chase mode the creature's z angle is added to the pitch. The same rotation turns both the
  // camera and its offset, so the creature keeps its place in the view while the camera circles
  // it.
  const eng::Quat rotation = eng::eulerToQuat(eng::Vec3(cammode == 1 ? seen.eulerAngles().z + y : y, x, 0.0f));
  transform().setRotation(rotation);
  transform().setPosition(seen.position() + rotation * distanceVector);
}

// The wireframe setting belongs to the engine's render settings, not to this camera, so it is
// switched on just before this camera renders and off again right after.
void camera_cs::OnPreRender() { eng::RenderSettings::of(engine()).wireframe = wireframe; }

void camera_cs::OnPostRender() { eng::RenderSettings::of(engine()).wireframe = false; }

void camera_cs::OnGUI() {
  followPanelEdge();
  eng::GameObject* creature = viewedCreature();
  // Runs before the drawing, so the panel shows the values just read, and a button pressed while
  // drawing takes effect on the creature in the next pass.
  if (creature) exchangeSettings(*creature);
  if (gui) drawPanel(creature);
  else drawPanelHandle();
}

// Returns null for an empty list or an empty slot, so callers must check. An index outside the
// list is reset to 0 for good, not just for this call.
eng::GameObject* camera_cs::viewedCreature() {
  if (target.empty()) {
    errors_.report(kTypeName, "no creatures to view");
    return nullptr;
  }
  if (dino < 0 || dino >= static_cast<int>(target.size())) {
    errors_.report(kTypeName, "creature index " + eng::toText(dino) + " is outside the list; showing the first");
    dino = 0;
  }
  eng::GameObject* creature = target[static_cast<std::size_t>(dino)].get();
  if (!creature) errors_.report(kTypeName, "creature " + eng::toText(dino) + " is missing");
  return creature;
}

void camera_cs::countFrameRate() {
  frame += 1.0f;
  timer += eng::Time::deltaTime();
  // The frames counted in just over a second become the rate: at 0.03 s a frame the timer passes 1
  // on frame 34, at 1.02 s, and fps becomes 34.
  if (timer > 1.0f) {
    fps = frame;
    timer = 0.0f;
    frame = 0.0f;
  }
}

void camera_cs::zoomWithWheel() {
  const float wheel = eng::Input::GetAxis("Mouse ScrollWheel");
  // A larger zoom shortens the offset, since Update uses zoom minus distance; rolling forward thus
  // brings the camera nearer.
  if (wheel > 0.0f && zoom < distance) zoom += 2.0f;
  else if (wheel < 0.0f && zoom < 100.0f) zoom -= 2.0f;
}

void camera_cs::orbitFree() {
  if (!eng::Input::GetMouseButton(2)) return;
  x += eng::Input::GetAxis("Mouse X") * 5.0f;
  y -= eng::Input::GetAxis("Mouse Y") * 5.0f;
}

void camera_cs::chase(const eng::GameObject& creature) {
  if (eng::Input::GetMouseButton(2)) {
    y -= eng::Input::GetAxis("Mouse Y") * 5.0f;
    x += eng::Input::GetAxis("Mouse X") * 10.0f;
  } else {
    // With the button released, the yaw closes 5 percent of the remaining angle to the creature's
    // heading each frame: from 0 towards 90 it goes to 4.5, then to 8.775.
    x = eng::lerpAngle(x, creature.transform().eulerAngles().y, 0.05f);
  }
}

void camera_cs::followPanelEdge() {
  const float mouseX = eng::Input::mousePosition().x;
  if (mouseX < kShowPanelBelowX) gui = true;
  else if (mouseX > kHidePanelAboveX) gui = false;
}

// Only the small creature whose first child is "Comp" has settings the panel edits; any other
// creature is viewed as it is, under its own name, with no settings read or written.
void camera_cs::exchangeSettings(const eng::GameObject& creature) {
  if (firstChildName(creature) != "Comp") {
    name = creature.name();
    infos.clear();
    return;
  }
  // First pass for a newly chosen creature: its values are read before anything is written, so it
  // does not receive the skin or scale of the one before. If no controller is found, load stays
  // false and the next pass tries again.
  if (!load) {
    CreatureSettings* settings = creature.GetComponentInChildren<CreatureSettings>(true);
    if (!settings) {
      errors_.report(kTypeName, "creature \"" + creature.name() + "\" has no controller to read");
      return;
    }
    // Kept so that later passes write to this controller without searching the children again.
    comp = settings;
    yadd = 2.0f;
    distance = 5.0f;
    name = "Compsognathus";
    readSettings(*settings);
    load = true;
    return;
  }
  // With the panel hidden there are no edits to hand over, so the write is skipped and the info
  // text is not refreshed.
  if (!gui) return;
  CreatureSettings* settings = comp.get();
  if (!settings) {
    errors_.report(kTypeName, "the viewed creature's controller is gone");
    return;
  }
  infos = settings->infoText();
  settings->setAiEnabled(AI);
  settings->setBodySkin(body);
  settings->setEyeType(eyes);
  settings->setLevelOfDetail(lod);
  settings->setModelScale(scale);
}

void camera_cs::readSettings(const CreatureSettings& settings) {
  infos = settings.infoText();
  AI = settings.aiEnabled();
  body = settings.bodySkin();
  eyes = settings.eyeType();
  lod = settings.levelOfDetail();
  scale = settings.modelScale();
}

void camera_cs::drawPanel(const eng::GameObject* creature) {
  // The tint is shared by whatever else draws with Gui, so it is saved here and put back at the
  // end.
  const eng::Vec4 tintBefore = eng::Gui::color;
  eng::Gui::color = kYellow;
  eng::Gui::Box(eng::Rect{0.0f, 0.0f, kPanelWidth, static_cast<float>(eng::Screen::height())}, name);
  heading(20.0f, "KEYS:");
  const char* keyHelp[] = {"Middle Mouse = Camera/Zoom", "Right Mouse = Spine move", "Left Mouse = Attack/Rise",
                           "W,A,S,D = Moves", "LeftShift = Run/Landing/Fly Down",
                           "Space = Steps/Jump/Takeoff/Fly Up", "E = Growl"};
  float row = 40.0f;
  for (const char* line : keyHelp) {
    eng::Gui::Label(labelAt(row), line);
    row += 20.0f;
  }
  eng::Gui::Label(labelAt(180.0f), "Num 1-9 = Idles/Eat/Drink/Sit/Sleep/Die");
  drawScreenRows();
  if (creature) drawModelRows(*creature);
  eng::Gui::color = tintBefore;
}

// While the panel is hidden, a tab on the left edge shows where it is; pressing it opens it.
void camera_cs::drawPanelHandle() {
  const eng::Vec4 tintBefore = eng::Gui::color;
  eng::Gui::color = kYellow;
  // The tab is centred on the screen's height: at 1080 its top lies at 540 - 48 = 492.
  const float middle = static_cast<float>(eng::Screen::height()) * 0.5f;
  if (eng::Gui::Button(eng::Rect{0.0f, middle - kHandleHeight * 0.5f, kHandleWidth, kHandleHeight}, ">")) gui = true;
  eng::Gui::color = tintBefore;
}

void camera_cs::drawScreenRows() {
  heading(220.0f, "SCREEN:");
  eng::Gui::Label(labelAt(250.0f, kScreenButtonX - kLabelX), "Fps " + eng::toText(fps));
  if (eng::Gui::Button(screenButtonAt(250.0f), "Fullscreen")) eng::Screen::setFullScreen(!eng::Screen::fullScreen());
  const char* modeCaption = cammode == 0 ? "Cam Free" : cammode == 1 ? "Cam Chase" : "Cam Lock";
  // Steps through 0, 1, 2 and back to 0; the >= test also brings a mode above 2 back to 0.
  if (eng::Gui::Button(screenButtonAt(270.0f), modeCaption)) cammode = cammode >= 2 ? 0 : cammode + 1;
  if (eng::Gui::Button(screenButtonAt(290.0f), wireframe ? "Wireframe : ON" : "Wireframe : OFF"))
    wireframe = !wireframe;
  if (eng::Gui::Button(screenButtonAt(310.0f), "Reset World")) eng::SceneManagement::LoadScene(0);
}

void camera_cs::drawModelRows(const eng::GameObject& creature) {
  heading(360.0f, "MODEL:");
  const float labelWidth = kModelButtonX - kLabelX;
  eng::Gui::Label(eng::Rect{kLabelX, 390.0f, labelWidth, 2.0f * kRowHeight}, infos);
  // Steps through 0, 1, 2, then -1 for the automatic level, and on to 0 again.
  if (eng::Gui::Button(modelButtonAt(390.0f), lod == -1 ? "LOD_Auto" : "LOD_" + eng::toText(lod)))
    lod = lod == 2 ? -1 : lod + 1;
  eng::Gui::Label(labelAt(430.0f, labelWidth), "Dino AI");
  if (eng::Gui::Button(modelButtonAt(430.0f), eng::toText(AI))) AI = !AI;
  eng::Gui::Label(labelAt(450.0f, labelWidth), "Body skin");
  if (eng::Gui::Button(modelButtonAt(450.0f), "Skin " + eng::toText(body))) body = body >= 2 ? 0 : body + 1;
  eng::Gui::Label(labelAt(470.0f, labelWidth), "Eyes skin");
  if (eng::Gui::Button(modelButtonAt(470.0f), "Type " + eng::toText(eyes))) eyes = eyes >= 15 ? 0 : eyes + 1;
  eng::Gui::Label(labelAt(490.0f, labelWidth), "Model Scale");
  scale = eng::Gui::HorizontalSlider(modelButtonAt(490.0f), scale, 0.05f, 0.5f);
  eng::Gui::Label(labelAt(510.0f, labelWidth), "Change Dino");
  if (eng::Gui::Button(modelButtonAt(510.0f), firstChildName(creature))) {
    // Wraps at the end of the list: with three creatures the index runs 0, 1, 2, 0.
    dino = dino + 1 >= static_cast<int>(target.size()) ? 0 : dino + 1;
    // Makes the next pass read the new creature's settings; left true, the panel would go on
    // writing to the previous controller still held in comp.
    load = false;
  }
}
