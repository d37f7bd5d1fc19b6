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
