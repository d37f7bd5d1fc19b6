/*
 * Plays the registered demo scenes in a whole engine and judges them by what a player would
 * notice: GUI items drawn, places reached, damage texts and logged errors. A test builds its own
 * fixture, switches to a scene by name, feeds input or GUI presses, and steps frames until the
 * effect can be read. Input has to be set before the frame that is meant to see it, and a press
 * stays held until it is released. The log is static, so it outlives an engine and is cleared for
 * each new fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "content/demos/ArtDemos.h"
#include "content/demos/CreatureController.h"
#include "content/demos/DemoScenario.h"
#include "demo_fixture.h"
#include "demos/ASCLBasicController.h"
#include "demos/CharacterPhysicsController.h"
#include "demos/camera_cs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

using namespace eng;

namespace {

// An engine with the demos registered and the first scene already started. The log is cleared
// before registration, so errors() also counts what registering and starting that first scene
// reported.
struct Demos {
  Engine engine;
  Demos() {
    Debug::clear();
    artdemos::registerArtDemos(engine);
    engine.StartFirstScene();
  }
  // The frame after the switch gives the new scene's components one update before a test looks at
  // them.
  void open(std::string_view scene) {
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    engine.Frame();
  }
  // Each comparison adds 0 or 1. The count runs from construction and is not reset by open(), so
  // an error in one scene also fails the check of the scenes after it.
  int errors() {
    int n = 0;
    for (const auto& line : Debug::lines()) n += line.level == LogLevel::Error;
    return n;
  }
};

}  // namespace

TEST(DemoScenes, EveryDemoPlaysWithoutAnErrorAndTheViewerComesFirst) {
  Demos d;
  EXPECT_EQ(d.engine.scenes().activeSceneName(), "CreatureViewer");
  // One engine plays the scenes in turn, so trouble left behind by leaving a scene shows up as
  // well. The first scene name in the failure output is the one to look at.
  for (std::string_view scene : artdemos::kDemoScenes) {
    d.open(scene);
    d.engine.RunSeconds(2.0);
    // Checked after the two seconds, which also proves that the demo did not switch scenes while
    // it ran.
    EXPECT_EQ(d.engine.scenes().activeSceneName(), scene);
    EXPECT_EQ(d.errors(), 0) << scene;
  }
}

TEST(DemoScenes, TheViewersSmallHunterTakesItsSettingsFromThePanel) {
  Demos d;
  // An x of 1 is inside the strip under 5 pixels that opens the viewer's panel. Without it there
  // would be no button or slider to operate.
  d.engine.input().setMousePosition(Vec2(1, 400));
  d.engine.RunFrames(2);
  auto* viewer = d.engine.FindObjectOfType<camera_cs>();
  auto* compy = d.engine.FindObjectOfType<artdemos::CreatureController>();
  ASSERT_TRUE(viewer && compy);
  EXPECT_TRUE(viewer->load);
  EXPECT_EQ(viewer->infos, compy->infoText());
  // The AI button is captioned with its present state, so pressing "False" turns the AI on.
  demotest::gui(d.engine).pressNext("False");
  // The panel has a single slider, the model scale. 0.3 lies inside its range of 0.05 to 0.5 and
  // arrives unclamped.
  demotest::gui(d.engine).slideNext(0, 0.3f);
  // Presses and slides are only taken up when a later frame runs its GUI pass, and the creature
  // receives the panel's values after that.
  d.engine.RunFrames(3);
  EXPECT_TRUE(compy->ai);
  EXPECT_FLOAT_EQ(compy->transform().localScale().x, 0.3f);
  const Vec3 before = compy->transform().position();
  d.engine.RunSeconds(1.0);
  EXPECT_GT(glm::distance(compy->transform().position(), before), 0.1f) << "its own AI walks it about";
}

TEST(DemoScenes, TheAbilityDemosBoltAndFireballStrikeTheEnemyClickedAt) {
  struct Row {
    const char* key;
    const char* damage;
  };
  // Each ability gets a fresh engine, so a damage text left by the first cannot satisfy the
  // second.
  for (const Row& r : {Row{"2", "35"}, Row{"1", "20"}}) {
    Demos d;
    d.open("AbilityDemo");
    d.engine.RunFrames(2);
    auto* hero = d.engine.FindObjectOfType<ASCLBasicController>();
    ASSERT_NE(hero, nullptr);
    d.engine.input().typeText(r.key);
    d.engine.Frame();
    EXPECT_EQ(hero->WeaponState, std::stoi(r.key)) << "the typed digit chooses the ability";
    demotest::pointAt(d.engine, Vec3(0, 1, 6));  // the middle enemy
    // Button 1 is the right one, which the help line gives as attack. It is held for exactly one
    // frame.
    d.engine.input().pressMouse(1);
    d.engine.Frame();
    d.engine.input().releaseMouse(1);
    bool struck = false;
    // The damage text is looked for after every frame because it may be gone again by the end. The
    // loop stops at the first match and gives up after 200 frames.
    for (int frame = 0; frame < 200 && !struck; ++frame) {
      d.engine.Frame();
      for (const std::string& text : demotest::damageTexts(d.engine)) struck = struck || text == r.damage;
    }
    EXPECT_TRUE(struck) << "weapon state " << r.key;
    EXPECT_EQ(d.errors(), 0);
  }
}

TEST(DemoScenes, TheCharacterWalksToAClickedPointAndIdlesThere) {
  Demos d;
  d.open("CharacterDemo");
  d.engine.RunFrames(30);
  auto* hero = d.engine.FindObjectOfType<CharacterPhysicsController>();
  ASSERT_NE(hero, nullptr);
  demotest::pointAt(d.engine, Vec3(3, 0, 4));
  // Button 0 is the left one, the move order, held for a single frame so that the hero gets one
  // click.
  d.engine.input().pressMouse(0);
  d.engine.Frame();
  d.engine.input().releaseMouse(0);
  d.engine.RunSeconds(4.0);
  const Vec3 at = hero->transform().position();
  // Height is left out by setting y to 0 on both points. A hero at (3.3, 0.9, 4.4) is 0.5 from the
  // target and passes, whatever its 0.9 says.
  EXPECT_LT(glm::distance(Vec3(at.x, 0, at.z), Vec3(3, 0, 4)), 0.6f);
  EXPECT_TRUE(hero->animator->GetBool("Idling"));
}

TEST(DemoScenes, AScenarioFailsOnAMissedCheckAndRefusesAMalformedLine) {
  struct Row {
    const char* name;
    const char* script;
    // The two flags tell two failures apart: a check that did not hold gives ok false alone, while
    // a line that cannot be carried out sets malformed as well.
    bool ok, malformed;
    const char* message;
  };
  // Comment lines and blank lines must be passed over. Captions are compared exactly, so "run "
  // with its space is found where "run" is not. Line numbers in messages count from 1.
  const Row rows[] = {
      {"checks that hold", "mouse 1 300\nframes 2\nexpect-gui KEYS:\n# a comment\n\nexpect-scene CreatureViewer\n", true,
       false, ""},
      {"a caption with its trailing space", "scene ShotgunPreview\nexpect-gui run \n", true, false, ""},
      {"a caption without it", "scene ShotgunPreview\nexpect-gui run\n", false, false, "line 2: the GUI did not draw \"run\""},
      {"a wrong scene", "expect-scene AbilityDemo\n", false, false, "line 1: the running scene is \"CreatureViewer\""},
      {"an unknown scene", "frames 1\nscene Nowhere\n", false, true, "line 2: no demo scene \"Nowhere\""},
      {"a bad frame count", "frames lots\n", false, true, "line 1: frames needs a number"},
      {"a negative time", "seconds -1\n", false, true, "line 1: seconds needs a number"},
      {"an unknown command", "jump\n", false, true, "line 1: unknown command \"jump\""},
      {"a mouse without numbers", "mouse left\n", false, true, "line 1: mouse needs two pixel numbers"},
  };
  for (const Row& r : rows) {
    Demos d;
    std::istringstream script(r.script);
    const artdemos::ScenarioOutcome outcome = artdemos::runScenario(d.engine, script);
    EXPECT_EQ(outcome.ok, r.ok) << r.name;
    EXPECT_EQ(outcome.malformed, r.malformed) << r.name;
    // rfind with position 0 yields 0 only when the message begins with the expected text, so the
    // runner may add details after it.
    EXPECT_EQ(outcome.message.rfind(r.message, 0), 0u) << r.name << ": " << outcome.message;
  }
}

TEST(DemoScenes, TheRifleStaysHolsteredUntilItIsDrawnAgain) {
  Demos d;
  d.open("RiflePreview");
  GameObject* model = d.engine.Find("Weapon");
  ASSERT_NE(model, nullptr);
  // The resting height is read before the first press, because both later checks are relative to
  // it.
  const float rest = model->transform().localPosition().y;
  demotest::gui(d.engine).pressNext("holster/draw");
  d.engine.RunSeconds(2.0);
  EXPECT_LT(model->transform().localPosition().y, rest - 0.4f) << "lowered out of sight, and kept there";
  demotest::gui(d.engine).pressNext("holster/draw");
  // Drawing must bring the weapon back to within 0.01 of the height it started from, not merely
  // raise it.
  d.engine.RunSeconds(3.0);
  EXPECT_NEAR(model->transform().localPosition().y, rest, 0.01f);
}

TEST(DemoScenes, EachCharacterDemoShowsItsHelpLineAtTheTopLeft) {
  struct Row {
    const char* scene;
    const char* help;
  };
  const Row rows[] = {
      {"CharacterDemo", "LMB=move RMB=attack p=pain abc=deaths 12345678 0=change weapons"},
      {"CharacterDemoSimple", "LMB=move RMB=attack p=pain abc=deaths 12345678 0=change weapons"},
      {"AbilityDemo", "LMB=move RMB=attack p=pain abc=deaths"},
  };
  for (const Row& r : rows) {
    Demos d;
    d.open(r.scene);
    d.engine.Frame();
    const GuiItem* line = demotest::gui(d.engine).find(GuiKind::Label, r.help);
    ASSERT_NE(line, nullptr) << r.scene;
    EXPECT_EQ(line->rect, (Rect{10, 5, 1000, 20})) << r.scene;
  }
}

TEST(DemoScenes, TheAbilityDemoIgnoresDigitsWithoutAnAbility) {
  Demos d;
  d.open("AbilityDemo");
  auto* hero = d.engine.FindObjectOfType<ASCLBasicController>();
  ASSERT_NE(hero, nullptr);
  // The first entry selects ability 2 and the others must leave it there. "12" arrives as one text
  // within a single frame.
  for (const char* typed : {"2", "7", "12", "p"}) {
    d.engine.input().typeText(typed);
    d.engine.Frame();
    EXPECT_EQ(hero->WeaponState, 2) << typed;
  }
  EXPECT_EQ(d.errors(), 0);
}

TEST(DemoScenes, ThePistolsSilencerLiesAlongTheBarrel) {
  Demos d;
  d.open("GunPreview");
  GameObject* silencer = d.engine.Find("silencer");
  ASSERT_NE(silencer, nullptr);
  GameObject* model = d.engine.Find("Weapon");
  ASSERT_NE(model, nullptr);
  // For unit vectors the dot product is the cosine of the angle between them. abs() accepts a
  // silencer pointing either way, and 1e-3 allows about 2.5 degrees off the barrel.
  EXPECT_NEAR(std::abs(glm::dot(silencer->transform().up(), model->transform().forward())), 1.0f, 1e-3f);
}

TEST(DemoScenes, TheViewersTitleAndInfoFollowTheCreatureShown) {
  Demos d;
  d.engine.input().setMousePosition(Vec2(1, 400));
  d.engine.RunFrames(2);
  auto* viewer = d.engine.FindObjectOfType<camera_cs>();
  ASSERT_NE(viewer, nullptr);
  // With fewer than two creatures the change button could not lead to a different one, which the
  // loop below insists on.
  ASSERT_GE(viewer->target.size(), 2u);
  EXPECT_EQ(viewer->name, "Compsognathus");
  EXPECT_FALSE(viewer->infos.empty());
  // Round the list once: every creature is titled by its own name, and only the small hunter has
  // an info line.
  for (std::size_t round = 0; round < viewer->target.size(); ++round) {
    const GameObject* shown = viewer->target[static_cast<std::size_t>(viewer->dino)].get();
    ASSERT_NE(shown, nullptr);
    // The change button carries the name of the shown creature's first child, so the caption to
    // press has to be looked up anew each round.
    demotest::gui(d.engine).pressNext(shown->child(0)->name());
    d.engine.RunFrames(2);
    const GameObject* next = viewer->target[static_cast<std::size_t>(viewer->dino)].get();
    ASSERT_NE(next, shown);
    // A first child named "Comp" marks the small hunter, whose title is a fixed text. The others
    // are titled by their object's name.
    const bool small = next->child(0)->name() == "Comp";
    EXPECT_EQ(viewer->name, small ? "Compsognathus" : next->name());
    EXPECT_EQ(viewer->infos.empty(), !small) << next->name();
  }
  EXPECT_EQ(d.errors(), 0);
}

TEST(DemoScenes, TheHiddenViewerPanelShowsAHandleThatOpensIt) {
  Demos d;
  // 600 is beyond the 240 pixels at which the panel hides.
  d.engine.input().setMousePosition(Vec2(600, 400));
  d.engine.RunFrames(2);
  auto* viewer = d.engine.FindObjectOfType<camera_cs>();
  ASSERT_NE(viewer, nullptr);
  ASSERT_FALSE(viewer->gui);
  const GuiItem* handle = demotest::gui(d.engine).find(GuiKind::Button, ">");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->rect.x, 0.0f);
  EXPECT_GE(handle->rect.height, 48.0f);
  // The pointer that presses the handle stands on it, inside the panel's width.
  d.engine.input().setMousePosition(Vec2(handle->rect.x + 10.0f, handle->rect.y + 10.0f));
  demotest::gui(d.engine).pressNext(">");
  d.engine.RunFrames(2);
  EXPECT_TRUE(viewer->gui);
  EXPECT_EQ(demotest::gui(d.engine).find(GuiKind::Button, ">"), nullptr) << "the open panel needs no handle";
}

TEST(DemoScenes, FiringAPreviewGunFlashesAtTheMuzzleOncePerShot) {
  struct Case {
    const char* scene;
    const char* button;
    int shots;
  } cases[] = {{"GunPreview", "fire", 1}, {"RiflePreview", "fire", 1}, {"RiflePreview", "burst fire", 3}};
  for (const Case& c : cases) {
    Demos d;
    d.open(c.scene);
    GameObject* flash = d.engine.Find("muzzleFlash");
    ASSERT_NE(flash, nullptr) << c.scene;
    // Reads the renderer's flag afresh on every call, so it tells the state after the latest
    // frame.
    auto lit = [&] { return flash->GetComponent<MeshRenderer>()->enabled(); };
    d.engine.RunFrames(2);
    EXPECT_FALSE(lit()) << c.scene;
    demotest::gui(d.engine).pressNext(c.button);
    int flashes = 0;
    bool was = false;
    for (int frame = 0; frame < 60; ++frame) {
      d.engine.Frame();
      // Only a change from dark to lit counts, so a flash lasting several frames is one shot. Off,
      // on, on, off, on makes two. The shots of a burst therefore need a dark frame between them.
      if (lit() && !was) ++flashes;
      was = lit();
    }
    EXPECT_EQ(flashes, c.shots) << c.scene << " " << c.button;
    EXPECT_FALSE(lit()) << c.scene;
  }
}

// The weapon of each gun preview is wholly in front of the camera, inside its view.
TEST(DemoScenes, EachPreviewWeaponIsFramedInTheView) {
  for (const char* scene : {"GunPreview", "ShotgunPreview", "RiflePreview", "MeleePreview"}) {
    Demos d;
    d.open(scene);
    d.engine.RunFrames(5);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    GameObject* model = d.engine.Find("Weapon");
    ASSERT_NE(model, nullptr);
    for (MeshRenderer* part : model->GetComponentsInChildren<MeshRenderer>()) {
      // Disabled parts are not drawn, and the hands are exempt from the framing rule.
      if (!part->enabled() || part->gameObject()->name() == "hands") continue;
      const Vec3 seen = camera->WorldToViewportPoint(part->transform().position());
      // Depth is checked apart from x and y because a point behind the camera can also land inside
      // the 0 to 1 range.
      EXPECT_GT(seen.z, 0.0f) << scene << " " << part->gameObject()->name();
      // The view runs from 0 to 1 both ways, so this keeps a margin of 5 % at each edge.
      EXPECT_TRUE(seen.x > 0.05f && seen.x < 0.95f && seen.y > 0.05f && seen.y < 0.95f)
          << scene << " " << part->gameObject()->name() << " at " << seen.x << ", " << seen.y;
    }
  }
}
