// What the Parts' components do, met where a player meets it: in the built scenes, through their
// buttons and the frames that follow.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/play/PlaySession.h"
#include "content_support.h"
#include "creatures/CamAndWeapAnims.h"
#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "creatures/EnemyManager.h"
#include "creatures/LookAtCamera.h"
#include "economy/ScoreManager.h"
#include "hunt/GameMaster.h"
#include "hunt/GameMaster1.h"
#include "hunt/WaveSpawner.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progression/LockingManagementModren.h"
#include "shared/LocalizationImage.h"
#include "shared/Soundtracks.h"
#include "weapons/WeaponSwitch.h"
#include "platform/ui/Text.h"

using content_test::headlessOptions;

namespace {

// Drives the built menu, hunting and weapon-room scenes through a headless session and reads the
// results back from live objects, the preferences and the debug log. A test constructs a MenuRun,
// which launches the game and waits for the main menu; it then presses buttons, calls operations
// or loads a scene, and steps frames before looking, because effects can arrive on later frames.
// The log is static and shared by the runs, so it is cleared before each launch and again where a
// test judges the lines of one step.
struct MenuRun {
  std::FILE* out = std::tmpfile();
  play::PlaySession session;

  // EXPECT is used below because gtest's ASSERT macros return from the function and cannot stand
  // in a constructor. The Simulated host is for tests that set the advert's outcome or the
  // player's age.
  explicit MenuRun(play::HostKind host = play::HostKind::Desktop) : session(headlessOptions(host), "", out) {
    eng::Debug::clear();
    session.launch();
    EXPECT_TRUE(session.untilScene("MainMenu", 30.0));
  }
  ~MenuRun() { std::fclose(out); }

  eng::Engine& engine() { return session.engine(); }
  eng::GameObject* object(const std::string& name) { return session.findObject(name); }
  std::string text(const std::string& name) {
    // A missing object or Text yields a marker with its name, so a failed comparison tells it
    // apart from a Text that is empty.
    eng::GameObject* o = object(name);
    eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "<no text " + name + ">";
  }
  // A tap on the named button, as the window would deliver it.
  bool tap(const std::string& name) {
    eng::GameObject* o = object(name);
    eng::Button* b = o ? o->GetComponent<eng::Button>() : nullptr;
    // A button that is not pressable is refused here, because press() is called on it directly,
    // without a hit test.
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
  // The caption names where the switch leads next, so with the forest shown it offers the way back
  // to the plain.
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
  // A failed ASSERT returns from enter alone; the calling test goes on and meets the wrong scene
  // in its own checks.
  ASSERT_TRUE(run.session.untilScene(scene, 5.0));
}

// Keeps the logged error lines that contain part as a substring; an empty result means none has
// named it since the last clear.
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
  // Cleared after the scene has run a few frames, so the empty log expected below speaks for the
  // kills and what follows them.
  eng::Debug::clear();
  const int before = run.engine().FindObjectOfType<ScoreManager>()->score;
  int paid = 0;
  // The expected pay is summed over the prey found, 40 for each DinoAi and 50 for each DeerAi:
  // three and two of them would give 3 x 40 + 2 x 50 = 220. The sum therefore holds for whichever
  // prey group is out.
  for (DinoAi* dino : run.engine().FindObjectsOfType<DinoAi>()) {
    dino->TakeExplosion();
    paid += 40;
  }
  for (DeerAi* deer : run.engine().FindObjectsOfType<DeerAi>()) {
    deer->TakeExplosion();
    paid += 50;
  }
  // Without prey the score check would pass with nothing killed.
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
  // press returns false when the control cannot be pressed, so the panels are opened in the
  // player's order, with a frame between them to appear. LoadLevel1 then leads to the weapon room,
  // not straight to a hunt.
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
  // Lists the bindings of pressable buttons that call Play or freeUseWeapon on a WeaponSwitch. The
  // advert route, clickFreeUseWeapon, is not matched, so the list can be empty while the trial is
  // still on offer.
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
  // The key with the index appended marks weapon 1 as owned, while plain currentWeapon holds the
  // index taken into the hunt. After the trial the plain key is 1 and this one is still absent.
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
  // The default of -1 differs from the expected 1, so a key that was never written fails the
  // check.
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
  // The count below runs over the whole log, so earlier lines are dropped first. One line after
  // three frames also shows that the miss is not reported on every frame.
  eng::Debug::clear();
  ASSERT_TRUE(run.session.press("WeaponSwitch", "nextVehicle", std::nullopt));
  run.session.frames(3);
  EXPECT_EQ(run.text("WeaponName"), "");
  EXPECT_EQ(eng::Debug::count("WeaponSwitch: no string-table text for gun_that_never_was"), 1);
  ASSERT_TRUE(run.session.press("WeaponSwitch", "preVehicle", std::nullopt));
  run.session.frames(2);
  EXPECT_EQ(run.text("WeaponName"), firstName);
}

namespace {

float facing(eng::GameObject* o, eng::GameObject* towards) {
  const eng::Vec3 to = glm::normalize(towards->transform().position() - o->transform().position());
  return glm::dot(o->transform().forward(), to);
}

}  // namespace

TEST(SceneHelpers, NameTagsAndHealthBarsTurnToTheCamera) {
  MenuRun run;
  enter(run, "Jungle");
  run.session.frames(3);
  eng::GameObject* cam = run.engine().FindWithTag("MainCamera");
  ASSERT_NE(cam, nullptr);
  int creatures = 0;
  // An ASSERT in a lambda returns from the lambda alone, so one faulty creature does not keep the
  // others from being checked. The counter guards against a scene with nobody to check.
  auto check = [&](eng::GameObject* body) {
    ++creatures;
    // Both float over the creature together.
    for (const char* part : {"Overhead/NameTag", "Overhead/HealthBar"}) {
      eng::GameObject* o = body->FindChild(part);
      ASSERT_NE(o, nullptr) << part;
      auto* look = o->GetComponent<LookAtCamera>();
      ASSERT_NE(look, nullptr) << part << " of " << body->name();
      EXPECT_EQ(look->lookAtCamera.get(), cam->GetComponent<eng::Camera>()) << part;
      EXPECT_GT(facing(o, cam), 0.999f) << part << " of " << body->name();
    }
  };
  for (DinoAi* dino : run.engine().FindObjectsOfType<DinoAi>()) check(dino->gameObject());
  for (DeerAi* deer : run.engine().FindObjectsOfType<DeerAi>()) check(deer->gameObject());
  EXPECT_GT(creatures, 0);
  EXPECT_NE(run.engine().FindWithTag("Player")->GetComponent<CamAndWeapAnims>(), nullptr)
      << "the player keeps the sway of its view and weapon";
}

TEST(SceneHelpers, TheMountainPreyGroupFollowsTheModernDayLevelNumber) {
  MenuRun run;
  // Set before the scene loads, so that the scene finds it when it picks its prey group. It is
  // static, so the value outlives this run.
  LockingManagementModren::LevelNumberMMD = 3;
  enter(run, "Mountain");
  run.session.frames(2);
  auto* groups = run.engine().FindObjectOfType<EnemyManager>();
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->enemyLevels.size(), 16u) << "a group for every level number from 0 to 15";
  // One group is active, the one whose index equals the level number; group 3 fields three DinoAi
  // and two DeerAi.
  for (std::size_t i = 0; i < groups->enemyLevels.size(); ++i)
    EXPECT_EQ(groups->enemyLevels[i]->activeSelf(), i == 3) << i;
  EXPECT_EQ(run.engine().FindObjectsOfType<DinoAi>().size(), 3u);
  EXPECT_EQ(run.engine().FindObjectsOfType<DeerAi>().size(), 2u);
  EXPECT_EQ(run.engine().FindObjectOfType<GameMaster1>()->PanelName, "GamePlayPanel");
}

TEST(SceneHelpers, TheMountainLedgeArmsItsClimbingEdgeWhenThePlayerReachesItsFoot) {
  MenuRun run;
  enter(run, "Mountain");
  run.session.frames(2);
  eng::GameObject* edge = run.object("ClimbEdge");
  ASSERT_NE(edge, nullptr);
  auto* climb = edge->GetComponent<eng::BoxCollider>();
  ASSERT_NE(climb, nullptr);
  run.session.frames(run.session.framesFor(2.0));
  EXPECT_FALSE(climb->enabled()) << "nothing has reached the ledge yet";
  // The player is put at the zone's own position, and half a second of frames lets the overlap be
  // noticed.
  run.engine().FindWithTag("Player")->transform().setPosition(run.object("ClimbZone")->transform().position());
  run.session.frames(run.session.framesFor(0.5));
  EXPECT_TRUE(climb->enabled());
}

TEST(SceneHelpers, TheMenuMapPicturesFollowTheLanguage) {
  MenuRun run;
  ASSERT_TRUE(run.session.press("PanelOpener", "Open", std::string("ModePanel")));
  run.session.frames(2);
  auto pictureOf = [&](const char* name) {
    eng::GameObject* o = run.object(name);
    eng::Image* image = o ? o->GetComponent<eng::Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : std::string("<none>");
  };
  for (const char* map : {"map_forest", "map_plain", "map_snow"}) {
    ASSERT_NE(run.object(map)->GetComponent<LocalizationImage>(), nullptr) << map;
    // An object and its Chinese sprite share a name, and the English sprite adds _en: map_snow
    // becomes map_snow_en.
    EXPECT_EQ(pictureOf(map), map);
  }
  ASSERT_TRUE(run.session.call("MenuManager", "onChangeLangClick", std::nullopt));
  run.session.frames(2);
  // After a language change only the maps on show are compared, so the counter makes sure at least
  // one was.
  int shown = 0;
  for (const char* map : {"map_forest", "map_plain", "map_snow"})
    if (run.object(map)->activeInHierarchy()) {
      ++shown;
      EXPECT_EQ(pictureOf(map), std::string(map) + "_en");
    }
  EXPECT_GT(shown, 0);
  // Back in Chinese, the Chinese pictures again.
  ASSERT_TRUE(run.session.call("MenuManager", "onChangeLangClick", std::nullopt));
  run.session.frames(2);
  for (const char* map : {"map_forest", "map_plain", "map_snow"})
    if (run.object(map)->activeInHierarchy()) {
      EXPECT_EQ(pictureOf(map), map);
    }
}

TEST(SceneHelpers, TheMenuMusicPlaysItsTwoTunesInTurn) {
  MenuRun run;
  auto* playlist = run.engine().FindObjectOfType<Soundtracks>();
  ASSERT_NE(playlist, nullptr);
  eng::AudioSource* source = playlist->gameObject()->GetComponent<eng::AudioSource>();
  ASSERT_NE(source, nullptr);
  auto tune = [&] { return source->clip ? source->clip->name : std::string("<none>"); };
  run.session.frames(2);
  EXPECT_EQ(tune(), "menu_music");
  EXPECT_TRUE(source->isPlaying());
  // The waits add up: the second tune is playing about 61 seconds in and the first again about 107
  // seconds in. Tunes of other lengths would need other waits.
  run.session.frames(run.session.framesFor(61.0));
  EXPECT_EQ(tune(), "menu_music_two");
  EXPECT_TRUE(source->isPlaying());
  run.session.frames(run.session.framesFor(46.0));
  EXPECT_EQ(tune(), "menu_music");
}

TEST(SceneHelpers, TheAgeBadgeShowsItsTextFrom18On) {
  const struct {
    int age;
    bool picture;
  } cases[] = {{8, true}, {17, true}, {18, false}, {21, false}};
  for (const auto& c : cases) {
    MenuRun run(play::HostKind::Simulated);
    // The constructor has already launched the session, so the age is set afterwards and the
    // session restarted for the menu to pick it up.
    run.session.host().age = c.age;
    run.session.restart();
    ASSERT_TRUE(run.session.untilScene("MainMenu", 30.0));
    eng::GameObject* badge = run.object("ServiceAge");
    ASSERT_NE(badge, nullptr);
    eng::GameObject* picture = badge->FindChild("img");
    eng::GameObject* text = badge->FindChild("Text");
    // 17 and 18 are the two sides of the limit; in each case exactly one of picture and text is
    // active.
    EXPECT_EQ(picture->activeSelf(), c.picture) << c.age;
    EXPECT_EQ(text->activeSelf(), !c.picture) << c.age;
    if (!c.picture) {
      EXPECT_FALSE(text->GetComponent<eng::Text>()->text.empty()) << c.age;
    }
  }
}

// A won hunt, played by the bot: the result box engages its platform and shows the hunt's coins,
// and the reward panel of the result opens with its close button coming a few seconds later.
TEST(WonHunt, TheResultBoxShowsTheHuntsCoinsAndTheRewardPanelCanBeClosed) {
  MenuRun run;
  run.engine().FindObjectOfType<ScoreManager>()->AddScore(1000);  // coins from before the hunt
  ASSERT_NE(enterWeaponRoom(run), nullptr);
  ASSERT_TRUE(run.session.press("WeaponSwitch", "Play", std::nullopt));
  ASSERT_TRUE(run.session.untilScene("Jungle", 30.0));
  ASSERT_TRUE(run.session.hunt(300.0));
  auto* master = run.engine().FindObjectOfType<GameMaster>();
  ASSERT_TRUE(master->LevelCompletPanel->activeInHierarchy());
  run.session.frames(2);
  EXPECT_TRUE(run.object("Platform")->GetComponent<eng::Animator>()->GetBool("PlatformEngaged"));
  // The box shows this hunt's 90 coins alone, while the stored total adds the ones from before:
  // 1000 + 90 = 1090.
  EXPECT_EQ(run.text("Total"), "90");
  EXPECT_EQ(run.engine().prefs().GetInt("HightScore"), 1090);

  ASSERT_TRUE(run.session.press("RewardPanel", "ShowRewardPanel", std::nullopt));
  run.session.frames(2);
  ASSERT_TRUE(run.object("RewardPanel")->activeInHierarchy());
  EXPECT_FALSE(run.session.press("RewardPanel", "Close", std::nullopt)) << "no close button yet";
  run.session.frames(run.session.framesFor(3.5));
  ASSERT_TRUE(run.session.press("RewardPanel", "Close", std::nullopt));
  run.session.frames(2);
  EXPECT_FALSE(run.object("RewardPanel")->activeInHierarchy());
  // Unchanged, because opening and closing the panel pays nothing by itself.
  EXPECT_EQ(run.engine().prefs().GetInt("HightScore"), 1090);
}
