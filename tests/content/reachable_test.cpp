// What the Parts' components do, met where a player meets it: in the built scenes, through their
// buttons and the frames that follow.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/play/PlaySession.h"
#include "content_support.h"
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
