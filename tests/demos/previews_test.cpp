/*
 * Presses the on-screen buttons of four weapon preview components and checks which clips play, at
 * what speed, which model parts are visible and how the button row is laid out. Each case builds a
 * scene with a camera, a preview and usually an animated model, and runs one frame so the buttons
 * are drawn. A press is queued by caption and takes effect in the frame run right after it. The
 * tests then read the model's clips, the camera's field of view, the part renderers or the
 * recorded GUI items.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "demos/SG_preview.h"
#include "demos/gun_preview.h"
#include "demos/m4_preview.h"
#include "demos/weapon_preview.h"
#include "platform/animation/Animation.h"
#include "platform/render/MeshRenderer.h"

using namespace eng;
using demotest::gui;

namespace {

// The combined clip names that the gun, SG and m4 cases expect, put on every model so that one
// builder serves all previews.
const std::vector<std::string> kClips = {"fire2",  "idle",  "runStart", "run",      "reloadStart", "reloadCycle",
                                         "running", "shotSingle", "shotBurst", "aimIN", "aimOUT", "reload",
                                         "holster", "draw"};

// Holds one preview scene. The clips pointer stays null when the scene is built without a model,
// so such a test must not read it.
struct Preview {
  Engine engine;
  Camera* camera = nullptr;
  Animation* clips = nullptr;

  // A camera carrying the preview component and a weapon model with every clip and the named parts.
  template <class P>
  P* build(const std::vector<std::string>& parts, bool withModel = true) {
    Debug::clear();
    P* preview = nullptr;
    engine.Build([&](Engine& e) {
      GameObject* eye = e.CreateObject("Main Camera");
      camera = eye->AddComponent<Camera>();
      preview = eye->AddComponent<P>();
      if (withModel) {
        GameObject* model = e.CreateObject("Weapon");
        clips = model->AddComponent<Animation>();
        // Keeps the model still until a button starts something, so a playing clip is proof that
        // the button did it.
        clips->playAutomatically = false;
        for (const std::string& clip : kClips) clips->addClip(clip, 2.0f);
        preview->target = model;
      }
      // Parts are separate top-level objects, not children of the model, so the preview has to
      // find them by name in the scene.
      for (const std::string& part : parts) e.CreateObject(part)->AddComponent<MeshRenderer>();
    });
    // The first frame draws the buttons; the layout test reads the recorded items straight after
    // the build and depends on it.
    engine.Frame();
    return preview;
  }
  // The caption has to match to the letter, including trailing spaces: the SG preview's button is
  // "run ", the gun's is "run".
  void press(const std::string& caption) {
    gui(engine).pressNext(caption);
    engine.Frame();
  }
  // Looks the part up without a null check, so pass only names that were given to build.
  bool shown(const std::string& part) { return engine.Find(part)->GetComponent<MeshRenderer>()->enabled(); }
};

}  // namespace

TEST(WeaponPreviews, EachClipButtonPlaysItsClipsAndSetsTheView) {
  struct Row {
    const char* preview;
    const char* caption;
    const char* started;  // played at once, still playing as the blend begins
    const char* current;  // the clip blended to, or the one played
    float fieldOfView;    // 60 when the button leaves the view alone
  };
  // Where the two clip names differ, the button plays the first and blends to the second within
  // the same frame, so both count as playing: "fire" on the gun starts fire2 while idle is already
  // current. Where they are equal, as for "burst fire", one clip plays with no blend. The gun and
  // SG buttons listed here narrow the view from 60 to 50, and the m4 ones leave it.
  const Row rows[] = {
      {"gun", "fire", "fire2", "idle", 50},          {"gun", "run", "runStart", "run", 50},
      {"SG", "reload", "reloadStart", "reloadCycle", 50}, {"SG", "run ", "runStart", "running", 50},
      {"m4", "fire", "shotSingle", "idle", 60},       {"m4", "burst fire", "shotBurst", "shotBurst", 60},
      {"m4", "reload", "reload", "idle", 60},         {"m4", "Aim in/out", "aimIN", "aimIN", 60},
      {"m4", "holster/draw", "holster", "holster", 60},
  };
  for (const Row& r : rows) {
    Preview p;
    const std::string kind = r.preview;
    if (kind == "gun") p.build<gun_preview>({});
    else if (kind == "SG") p.build<SG_preview>({});
    else p.build<m4_preview>({});
    p.press(r.caption);
    const std::string row = std::string(r.preview) + " " + r.caption;
    EXPECT_TRUE(p.clips->IsPlaying(r.started)) << row;
    EXPECT_EQ(p.clips->currentClip(), r.current) << row;
    EXPECT_FLOAT_EQ(p.camera->fieldOfView, r.fieldOfView) << row;
  }
}

TEST(WeaponPreviews, TheRifleTogglesAimAndHolsterAtItsOwnClipSpeeds) {
  Preview p;
  p.build<m4_preview>({});
  p.press("Aim in/out");
  EXPECT_FLOAT_EQ(p.clips->state("aimIN")->speed, 2.0f);
  // The second press takes the other half of the toggle: it plays aimOUT and blends back to idle,
  // whereas the first press stayed on aimIN. The holster button works the same way with its own
  // state, ending on draw and idle.
  p.press("Aim in/out");
  EXPECT_FLOAT_EQ(p.clips->state("aimOUT")->speed, 2.0f);
  EXPECT_TRUE(p.clips->IsPlaying("aimOUT"));
  EXPECT_EQ(p.clips->currentClip(), "idle");
  p.press("holster/draw");
  EXPECT_FLOAT_EQ(p.clips->state("holster")->speed, 1.5f);
  p.press("holster/draw");
  EXPECT_FLOAT_EQ(p.clips->state("draw")->speed, 1.5f);
  EXPECT_TRUE(p.clips->IsPlaying("draw"));
  EXPECT_EQ(p.clips->currentClip(), "idle");
  p.press("reload");
  EXPECT_FLOAT_EQ(p.clips->state("reload")->speed, 1.5f);
}

TEST(WeaponPreviews, TheViewSwitchSwapsFirstPersonPartsAndTheWorldModelBackAndForth) {
  struct Row {
    const char* preview;
    const char* worldModel;
    std::vector<std::string> firstPerson;
  };
  const std::vector<Row> rows = {
      {"gun", "gunHD", {"hands", "gun", "topshell", "silencer", "charger"}},
      {"SG", "SG_HP", {"hands", "shell", "SGmesh"}},
      {"m4", "m4WHD", {"hands", "rifle08_m4", "rifle08_charger"}},
  };
  for (const Row& r : rows) {
    Preview p;
    // A copy, so that adding the world model leaves the row's own list holding just the parts that
    // must vanish on the first press and return on the second.
    std::vector<std::string> parts = r.firstPerson;
    parts.push_back(r.worldModel);
    const std::string kind = r.preview;
    if (kind == "gun") p.build<gun_preview>(parts);
    else if (kind == "SG") p.build<SG_preview>(parts);
    else p.build<m4_preview>(parts);
    p.press("player/world model");
    EXPECT_TRUE(p.shown(r.worldModel)) << r.preview;
    for (const std::string& part : r.firstPerson) EXPECT_FALSE(p.shown(part)) << r.preview << " " << part;
    p.press("player/world model");
    EXPECT_FALSE(p.shown(r.worldModel)) << r.preview;
    for (const std::string& part : r.firstPerson) EXPECT_TRUE(p.shown(part)) << r.preview << " " << part;
  }
}

TEST(WeaponPreviews, ButtonsWithoutClipsDrawButDoNothing) {
  Preview p;
  p.build<SG_preview>({});
  for (const char* caption : {"random fire (3)", "draw/holster ", "Aim in & out", "Aim shot"}) p.press(caption);
  EXPECT_FALSE(p.clips->isPlaying());
  EXPECT_FLOAT_EQ(p.camera->fieldOfView, 60);
  const GuiItem* run = gui(p.engine).find(GuiKind::Button, "run ");
  // An assertion that ends the test here, because the next line dereferences the result.
  ASSERT_NE(run, nullptr) << "the caption keeps its trailing space";
  EXPECT_EQ(run->rect, (Rect{345, 10, 30, 25}));
  EXPECT_EQ(gui(p.engine).find(GuiKind::Button, "player/world model")->rect, (Rect{595, 10, 130, 25}));
}

TEST(WeaponPreviews, EachPreviewDrawsItsButtonsInOneRowInOrder) {
  struct Button {
    const char* caption;
    float x, width;
  };
  struct Row {
    const char* preview;
    std::vector<Button> buttons;
  };
  // Within a row, each button starts 10 after the previous one ends: 10 + 120 + 10 = 140, then 140
  // + 70 + 10 = 220. The view switch is the exception, fixed at 595 in all three previews that
  // have it. Only in SG does the spacing lead there by itself (505 + 80 + 10); gun and m4 leave a
  // gap before it.
  const std::vector<Row> rows = {
      {"gun",
       {{"fire", 10, 120}, {"reload", 140, 70}, {"silencer on/off", 220, 115}, {"run", 345, 30},
        {"player/world model", 595, 130}}},
      {"SG",
       {{"random fire (3)", 10, 120}, {"reload", 140, 70}, {"draw/holster ", 220, 115}, {"run ", 345, 30},
        {"Aim in & out", 385, 110}, {"Aim shot", 505, 80}, {"player/world model", 595, 130}}},
      {"m4",
       {{"fire", 10, 50}, {"burst fire", 70, 70}, {"Aim in/out", 150, 115}, {"reload", 275, 70},
        {"holster/draw", 355, 85}, {"player/world model", 595, 130}}},
      {"melee",
       {{"random attack (3)", 10, 150}, {"power attack", 170, 150}, {"finish him", 330, 150},
        {"draw/holster ", 490, 150}}},
  };
  for (const Row& r : rows) {
    Preview p;
    const std::string kind = r.preview;
    if (kind == "gun") p.build<gun_preview>({});
    else if (kind == "SG") p.build<SG_preview>({});
    else if (kind == "m4") p.build<m4_preview>({});
    else p.build<weapon_preview>({});
    std::vector<GuiItem> drawn;
    for (const GuiItem& item : gui(p.engine).items())
      if (item.kind == GuiKind::Button) drawn.push_back(item);
    // Has to stop the test on a mismatch, since the loop below indexes the expected buttons by the
    // drawn count.
    ASSERT_EQ(drawn.size(), r.buttons.size()) << r.preview;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Button& b = r.buttons[i];
      EXPECT_EQ(drawn[i].text, b.caption) << r.preview << " button " << i;
      EXPECT_EQ(drawn[i].rect, (Rect{b.x, 10, b.width, 25})) << r.preview << " " << b.caption;
    }
  }
}

TEST(WeaponPreviews, ThePistolsReloadAndSilencerButtonsLeaveTheModelAlone) {
  Preview p;
  // All the named parts exist, so a button that tried to hide the silencer would find it and the
  // last check would catch it.
  p.build<gun_preview>({"hands", "gun", "topshell", "silencer", "charger", "gunHD"});
  p.press("reload");
  p.press("silencer on/off");
  EXPECT_FALSE(p.clips->isPlaying());
  EXPECT_FLOAT_EQ(p.camera->fieldOfView, 60);
  EXPECT_TRUE(p.shown("silencer"));
}

TEST(WeaponPreviews, AMissingModelOrPartIsLoggedOnceAndThePreviewGoesOn) {
  Preview p;
  p.build<gun_preview>({}, false);
  p.press("fire");
  // Pressed twice on purpose: the second press meets the same missing model and must not add
  // another line.
  p.press("fire");
  p.press("player/world model");
  EXPECT_EQ(demotest::errorCount("gun_preview: no weapon model to animate"), 1);
  // No parts were created, so the view switch finds nothing to show or hide and names the missing
  // part in its error.
  EXPECT_TRUE(demotest::loggedError("gun_preview: no shown part named \"gunHD\""));
  EXPECT_FLOAT_EQ(p.camera->fieldOfView, 50) << "the view still changes";
}
