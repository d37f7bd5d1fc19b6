// What the Parts' components do, met where a player meets it: in the built scenes, through their
// buttons and the frames that follow.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/play/PlaySession.h"
#include "content_support.h"
#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "economy/ScoreManager.h"
#include "hunt/GameMaster.h"
#include "hunt/GameMaster1.h"
#include "hunt/WaveSpawner.h"
#include "platform/ui/Button.h"
#include "weapons/WeaponSwitch.h"
#include "platform/ui/Text.h"

using content_test::headlessOptions;

namespace {

struct MenuRun {
  std::FILE* out = std::tmpfile();
  play::PlaySession session;

  explicit MenuRun(play::HostKind host = play::HostKind::Desktop) : session(headlessOptions(host), "", out) {
    eng::Debug::clear();
    session.launch();
    EXPECT_TRUE(session.untilScene("MainMenu", 30.0));
  }
  ~MenuRun() { std::fclose(out); }

  eng::Engine& engine() { return session.engine(); }
  eng::GameObject* object(const std::string& name) { return session.findObject(name); }
  std::string text(const std::string& name) {
    eng::GameObject* o = object(name);
    eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "<no text " + name + ">";
  }
  // A tap on the named button, as the window would deliver it.
  bool tap(const std::string& name) {
    eng::GameObject* o = object(name);
    eng::Button* b = o ? o->GetComponent<eng::Button>() : nullptr;
    if (!b || !b->pressable()) return false;
    b->press();
    session.frames(2);
    return true;
  }
};

}  // namespace

TEST(MapSwitch, TheCaptionIsTheOneTheSwitchWritesInEitherLanguage) {
  MenuRun run;
  ASSERT_TRUE(run.session.press("PanelOpener", "Open", std::string("ModePanel")));
  run.session.frames(3);
  EXPECT_EQ(run.text("MapsCaption"), "前往森林");
  ASSERT_TRUE(run.tap("SwitchMaps"));
  EXPECT_EQ(run.text("MapsCaption"), "返回平原");
  EXPECT_TRUE(run.object("JurassicNight")->activeInHierarchy());
  run.session.frames(30);
  EXPECT_EQ(run.text("MapsCaption"), "返回平原") << "nothing rewrites the caption frame by frame";
  ASSERT_TRUE(run.session.call("MenuManager", "onChangeLangClick", std::nullopt));
  run.session.frames(5);
  EXPECT_EQ(run.text("MapsCaption"), "返回平原");
  ASSERT_TRUE(run.tap("SwitchMaps"));
  EXPECT_EQ(run.text("MapsCaption"), "前往森林");
  EXPECT_TRUE(run.object("Jurassicday")->activeInHierarchy());
}

namespace {

// Straight to a scene, as its level button would load it.
void enter(MenuRun& run, const std::string& scene) {
  run.engine().scenes().LoadScene(scene);
  ASSERT_TRUE(run.session.untilScene(scene, 5.0));
}

std::vector<std::string> errorsMentioning(const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& line : content_test::errorLines())
    if (line.find(part) != std::string::npos) found.push_back(line);
  return found;
}

}  // namespace

TEST(Arena, AClearedWaveReachesTheLevelManagerAndOpensTheLevelCompletePanel) {
  MenuRun run;
  enter(run, "Arena");
  auto* master = run.engine().FindObjectOfType<GameMaster>();
  ASSERT_NE(master, nullptr) << "the arena has a level manager";
  auto* spawner = run.engine().FindObjectOfType<WaveSpawner>();
  ASSERT_NE(spawner, nullptr);
  // The first wave comes after its pause and sends its three poachers one a second.
  run.session.frames(run.session.framesFor(9.0));
  ASSERT_EQ(spawner->State(), WaveSpawner::SpawnState::WAITING);
  const std::vector<eng::GameObject*> poachers = run.engine().FindGameObjectsWithTag("Enemy");
  EXPECT_EQ(poachers.size(), 3u);
  EXPECT_EQ(master->PanelName, "GamePlayPanel") << "prey are left: the hunt goes on while the wave is out";
  for (eng::GameObject* poacher : poachers) run.engine().Destroy(poacher);
  // The spawner looks for living enemies once a second.
  run.session.frames(run.session.framesFor(1.5));
  EXPECT_EQ(master->PanelName, "LevelCompletPanel");
  EXPECT_TRUE(master->LevelCompletPanel->activeInHierarchy());
  EXPECT_TRUE(eng::Debug::contains("Wave Completed!"));
  EXPECT_EQ(content_test::joined(errorsMentioning("WaveSpawner")), "");
  EXPECT_EQ(content_test::joined(errorsMentioning("GameMaster")), "");
}

TEST(Mountain, KillsGoToTheMountainManagerWithoutAnErrorLineEach) {
  MenuRun run;
  enter(run, "Mountain");
  run.session.frames(10);
  eng::Debug::clear();
  const int before = run.engine().FindObjectOfType<ScoreManager>()->score;
  int paid = 0;
  for (DinoAi* dino : run.engine().FindObjectsOfType<DinoAi>()) {
    dino->TakeExplosion();
    paid += 40;
  }
  for (DeerAi* deer : run.engine().FindObjectsOfType<DeerAi>()) {
    deer->TakeExplosion();
    paid += 50;
  }
  ASSERT_GT(paid, 0);
  run.session.frames(run.session.framesFor(7.0));
  EXPECT_EQ(run.engine().FindObjectOfType<ScoreManager>()->score, before + paid);
  EXPECT_EQ(content_test::joined(content_test::errorLines()), "");
  // With no prey left the mountain manager closes the level.
  auto* mountain = run.engine().FindObjectOfType<GameMaster1>();
  ASSERT_NE(mountain, nullptr);
  EXPECT_EQ(mountain->PanelName, "LevelCompletPanel");
}

namespace {

// The weapon room reached from the first modern-day level, with its first model shown.
WeaponSwitch* enterWeaponRoom(MenuRun& run) {
  EXPECT_TRUE(run.session.press("PanelOpener", "Open", std::string("ModePanel")));
  run.session.frame();
  EXPECT_TRUE(run.session.press("PanelOpener", "Open", std::string("DayLevels")));
  run.session.frame();
  EXPECT_TRUE(run.session.press("LockingManagementModren", "LoadLevel1", std::string("1")));
  EXPECT_TRUE(run.session.untilScene("Inventory", 30.0));
  run.session.frames(run.session.framesFor(1.0));
  return run.engine().FindObjectOfType<WeaponSwitch>();
}

// The shown controls that would take the shown weapon into the hunt at once.
std::vector<std::string> straightToTheHunt(eng::Engine& e) {
  std::vector<std::string> found;
  for (eng::Button* b : e.FindObjectsOfType<eng::Button>())
    for (const eng::WidgetBinding& binding : b->onClick)
      if (b->pressable() && binding.target && binding.target->typeName() == "WeaponSwitch" &&
          (binding.operation == "Play" || binding.operation == "freeUseWeapon"))
        found.push_back(b->gameObject()->name() + " -> " + binding.operation);
  return found;
}

}  // namespace

TEST(WeaponRoom, AWeaponNotOwnedGoesIntoTheHuntOnlyThroughTheAdvertTrial) {
  MenuRun run(play::HostKind::Simulated);
  WeaponSwitch* room = enterWeaponRoom(run);
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(run.session.press("WeaponSwitch", "nextVehicle", std::nullopt));
  run.session.frames(2);
  ASSERT_EQ(room->current, 1);
  ASSERT_FALSE(run.engine().prefs().HasKey("currentWeapon1"));
  EXPECT_EQ(content_test::joined(straightToTheHunt(run.engine())), "");
  // An abandoned trial video starts nothing; a watched one takes the weapon into the hunt.
  run.session.host().watch = false;
  ASSERT_TRUE(run.session.press("WeaponSwitch", "clickFreeUseWeapon", std::nullopt));
  run.session.frames(run.session.framesFor(3.0));
  EXPECT_EQ(run.engine().scenes().activeSceneName(), "Inventory");
  run.session.host().watch = true;
  ASSERT_TRUE(run.session.press("WeaponSwitch", "clickFreeUseWeapon", std::nullopt));
  ASSERT_TRUE(run.session.untilScene("Jungle", 30.0));
  EXPECT_EQ(run.engine().prefs().GetInt("currentWeapon", -1), 1);
  EXPECT_FALSE(run.engine().prefs().HasKey("currentWeapon1")) << "a trial does not own the weapon";
}

TEST(WeaponRoom, AWeaponWhoseNameIsMissingFromTheTableShowsNoName) {
  MenuRun run;
  WeaponSwitch* room = enterWeaponRoom(run);
  ASSERT_NE(room, nullptr);
  ASSERT_GE(room->gameObjectNames.size(), 2u);
  const std::string firstName = run.text("WeaponName");
  ASSERT_FALSE(firstName.empty());
  room->gameObjectNames[1] = "gun_that_never_was";
  eng::Debug::clear();
  ASSERT_TRUE(run.session.press("WeaponSwitch", "nextVehicle", std::nullopt));
  run.session.frames(3);
  EXPECT_EQ(run.text("WeaponName"), "");
  EXPECT_EQ(eng::Debug::count("WeaponSwitch: no string-table text for gun_that_never_was"), 1);
  ASSERT_TRUE(run.session.press("WeaponSwitch", "preVehicle", std::nullopt));
  run.session.frames(2);
  EXPECT_EQ(run.text("WeaponName"), firstName);
}
