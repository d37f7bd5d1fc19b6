// The small faults of the hunting screens, each kept fixed: the pause card holds only actions that
// do something, the music light follows the saved switch, a timed-out hunt's card closes the gap of
// the offers it hides, and the weapon offers open from one button outside the half of the screen
// that turns the view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "content/play/PlaySession.h"
#include "content_support.h"
#include "hunt/GameMaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutAudit.h"
#include "platform/ui/WidgetPlacement.h"
#include "shared/Keys.h"

using content_test::headlessOptions;

namespace {

// Stops at the main menu, so a test can look at the menu's own widgets or go on to a hunting scene
// with enter.
struct Game {
  std::FILE* out = std::tmpfile();
  play::PlaySession session{headlessOptions(), "", out};

  Game() {
    eng::Debug::clear();
    session.launch();
    EXPECT_TRUE(session.untilScene("MainMenu", 30.0));
  }
  ~Game() { std::fclose(out); }
  eng::Engine& engine() { return session.engine(); }
  // The mode is saved before the load so that the scene starts with it. A failed ASSERT returns
  // from enter only; the calling test carries on, so it still needs its own null checks.
  void enter(const char* scene) {
    engine().prefs().SetString(keys::mode, "modernDay");
    engine().scenes().LoadScene(scene);
    ASSERT_TRUE(session.untilScene(scene, 5.0));
    session.frames(30);
  }
  // The path starts below a root object and leaves out the root's name, as in "PausePanel". Only
  // living roots are searched, the first match wins, and null means that no root has it.
  eng::GameObject* widget(const std::string& path) {
    for (eng::GameObject* o : engine().allObjects())
      if (o->alive() && !o->parent() && o->FindChild(path)) return o->FindChild(path);
    return nullptr;
  }
  // The widget's rect on a 1280 x 720 screen, in units (one unit a pixel there).
  eng::Rect rectOf(const eng::GameObject* o) {
    for (const eng::ui::PlacedWidget& w : eng::ui::placeWidgets(engine(), 1280, 720))
      if (w.object == o) return w.rect;
    ADD_FAILURE() << "not placed: " << eng::ui::widgetPath(o);
    return {};
  }
};

// A button may carry several bindings; one match is enough.
bool boundTo(const eng::Button& button, const std::string& operation) {
  for (const eng::WidgetBinding& b : button.onClick)
    if (b.operation == operation) return true;
  return false;
}

TEST(HuntScreens, ThePauseCardHoldsNoSettingsButtonThatOpensNothing) {
  for (const char* scene : {"Jungle", "Jungle1", "Arena"}) {
    SCOPED_TRACE(scene);
    Game game;
    game.enter(scene);
    auto* master = game.engine().FindObjectOfType<GameMaster>();
    ASSERT_NE(master, nullptr);
    master->PausedHere();
    game.session.frames(2);
    eng::GameObject* pause = game.widget("PausePanel");
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->activeInHierarchy());
    int actions = 0;
    for (eng::Button* b : pause->GetComponentsInChildren<eng::Button>(false)) {
      // Buttons that cannot be pressed are left out of the count, so the total below covers only
      // what a player can use.
      if (!b->pressable()) continue;
      ++actions;
      EXPECT_FALSE(boundTo(*b, "SettingClicked")) << eng::ui::widgetPath(b->gameObject());
      EXPECT_FALSE(b->onClick.empty()) << eng::ui::widgetPath(b->gameObject()) << " does nothing";
    }
    EXPECT_EQ(actions, 3) << "resume, restart and the main menu";
  }
}

TEST(HuntScreens, TheMusicLightFollowsTheSavedSwitch) {
  for (const char* saved : {"True", "False"}) {
    SCOPED_TRACE(saved);
    Game game;
    // The switch is saved while the menu is already running, so the two frames that follow are
    // what lets the lights catch up.
    game.engine().prefs().SetString(keys::MusicOn, saved);
    game.session.frames(2);
    eng::GameObject* on = game.widget("OptionsPanel/MusicButton/MusicOn");
    eng::GameObject* off = game.widget("OptionsPanel/MusicButton/MusicOff");
    ASSERT_TRUE(on && off);
    const bool musicOn = std::string(saved) == "True";
    // activeSelf reads the light's own state, so the check does not depend on whether the options
    // panel around it is open.
    EXPECT_EQ(on->activeSelf(), musicOn);
    EXPECT_EQ(off->activeSelf(), !musicOn);
  }
}

TEST(HuntScreens, ATimedOutHuntsCardClosesTheGapOfTheOffersItHides) {
  Game game;
  game.enter("Jungle");
  eng::GameObject* card = game.widget("GameOverPanel/Card");
  ASSERT_NE(card, nullptr);
  auto* master = game.engine().FindObjectOfType<GameMaster>();
  ASSERT_NE(master, nullptr);
  // At sixty frames a second 0.05 s is three frames, so the thirty below run the clock out and
  // leave time for the card to open and settle.
  master->TimeLeft = 0.05f;
  game.session.frames(30);
  ASSERT_TRUE(card->activeInHierarchy()) << "the clock ran out with prey left";
  EXPECT_FALSE(game.widget("GameOverPanel/Card/Revive")->activeSelf());
  EXPECT_FALSE(game.widget("GameOverPanel/Card/Heal")->activeSelf());
  const eng::Rect line = game.rectOf(game.widget("GameOverPanel/Card/ResultLine"));
  const eng::Rect next = game.rectOf(game.widget("GameOverPanel/Card/NewGun"));
  const eng::Rect plate = game.rectOf(card);
  // y grows downwards, so y plus height is a bottom edge. A line at 300 with height 40 ends at
  // 340, and the next offer must then start at 356, give or take half a unit.
  EXPECT_NEAR(next.y - (line.y + line.height), 16.0f, 0.5f) << "the offer after the reason moves up";
  const eng::Rect ends = game.rectOf(game.widget("GameOverPanel/Card/Ends"));
  EXPECT_NEAR(plate.y + plate.height - (ends.y + ends.height), 28.0f, 0.5f) << "the card ends below its last row";
  EXPECT_TRUE(eng::ui::LayoutAudit().check(game.engine(), 1280, 720).empty());
}

TEST(HuntScreens, TheWeaponOffersOpenFromOneButtonOutsideTheLookHalf) {
  Game game;
  game.enter("Jungle");
  eng::GameObject* offers = game.widget("GamePlayPanel/WeaponOffers");
  eng::GameObject* weapons = game.widget("GamePlayPanel/Weapons");
  ASSERT_TRUE(offers && weapons);
  EXPECT_FALSE(offers->activeSelf()) << "closed at the start";
  // Pressing the real button also tests its binding, which calling the operation directly would
  // skip.
  ASSERT_TRUE(weapons->GetComponent<eng::Button>()->press());
  game.session.frames(2);
  ASSERT_TRUE(offers->activeInHierarchy());
  for (const eng::ui::PlacedWidget& w : eng::ui::placeWidgets(game.engine(), 1280, 720))
    if (w.object == weapons || w.object->IsChildOf(offers)) {
      // Only buttons are held to the limit; a label or plate among the offers may reach further.
      if (!w.object->GetComponent<eng::Button>()) continue;
      // 640 is half of the 1280 wide screen, and the right edge counts: a button at 500 with width
      // 120 ends at 620 and passes, one at 560 ends at 680 and fails.
      EXPECT_LE(w.rect.x + w.rect.width, 640.0f) << eng::ui::widgetPath(w.object) << " lies in the look half";
    }
  EXPECT_TRUE(eng::ui::LayoutAudit().check(game.engine(), 1280, 720).empty());
  ASSERT_TRUE(weapons->GetComponent<eng::Button>()->press());
  game.session.frames(2);
  EXPECT_FALSE(offers->activeSelf()) << "the same button closes them";
}

}  // namespace
