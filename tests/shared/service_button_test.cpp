// The publisher service buttons: which roles show on which channel, the age badge, the language
// switch and the test advert.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine.h"
#include "platform/ui/Image.h"
#include "shared/ButtonMgr.h"
#include "shared/Constant.h"
#include "shared/RewardNode.h"

using namespace eng;
using BTN = ButtonMgr::BTN;

namespace {

// The Android option is what makes the bridge ask the host. Without it the channel, age and advert
// answers scripted below would be ignored in favour of the bridge's own fields.
EngineOptions onAndroid() {
  EngineOptions options;
  options.android = true;
  return options;
}

// A menu with one button of every role, on a given channel, age and advert availability.
struct Menu {
  Engine engine{onAndroid()};
  std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();
  std::map<BTN, ButtonMgr*> buttons;
  Image* badge = nullptr;
  GameObject* ageText = nullptr;

  // The host's answers and the pictures are in place before Build, and the roles are set inside
  // it, so everything a button needs to decide on its visibility is there by the frame that ends
  // the constructor.
  Menu(const std::string& channel, int age = 18, bool rewards = true) {
    Debug::clear();
    host->answer("getChannel", channel);
    host->answer("getAge", age);
    host->answer("getReward", rewards);
    engine.app().setHost(host);
    // Only ages 17 and 8 get a picture, which leaves other underage values for the missing-picture
    // case.
    engine.resources().addPicture("My/Textrues/17");
    engine.resources().addPicture("My/Textrues/8");
    engine.Build([&](Engine& e) {
      e.CreateObject("Constant")->AddComponent<Constant>()->isTest = false;
      e.CreateObject("RewardNode")->AddComponent<RewardNode>();
      for (BTN role : {BTN::REWARD, BTN::MOREGAME, BTN::YINSI, BTN::KEFU, BTN::EXIT, BTN::AGE, BTN::LANG}) {
        GameObject* button = e.CreateObject("Button" + std::to_string(static_cast<int>(role)));
        buttons[role] = button->AddComponent<ButtonMgr>();
        buttons[role]->name = role;
        if (role == BTN::AGE) {
          // The button is handed no pointer to these two children and has to find them itself, so
          // keep their names and their parent as they are.
          badge = e.CreateObject("img", button)->AddComponent<Image>();
          ageText = e.CreateObject("Text", button);
        }
      }
    });
    engine.Frame();
  }
  // Reads each object's own active flag. Returning a set lets a test compare the whole selection
  // at once, so a button shown by mistake fails just like a missing one.
  std::set<BTN> shown() const {
    std::set<BTN> out;
    for (auto& [role, button] : buttons)
      if (button->gameObject()->activeSelf()) out.insert(role);
    return out;
  }
};

// Channel names are matched whole and by case: OPPO gets the same buttons as xiaomi rather than
// those of oppo, and hwiaa and hwedu do not get the language button of hw. The overseas channel
// drops the age badge and the privacy button.
TEST(ServiceButtons, EachChannelShowsItsOwnServices) {
  struct Case {
    const char* channel;
    std::set<BTN> shown;
  };
  const Case cases[] = {
      {"none", {BTN::REWARD, BTN::EXIT, BTN::AGE}},
      {"overseas", {BTN::REWARD, BTN::EXIT}},
      {"oppo", {BTN::REWARD, BTN::MOREGAME, BTN::YINSI, BTN::KEFU, BTN::EXIT, BTN::AGE}},
      {"vivo", {BTN::REWARD, BTN::YINSI, BTN::KEFU, BTN::EXIT, BTN::AGE}},
      {"hwiaa", {BTN::REWARD, BTN::YINSI, BTN::KEFU, BTN::EXIT, BTN::AGE}},
      {"hwedu", {BTN::REWARD, BTN::YINSI, BTN::KEFU, BTN::EXIT, BTN::AGE}},
      {"hw", {BTN::REWARD, BTN::YINSI, BTN::EXIT, BTN::AGE, BTN::LANG}},
      {"xiaomi", {BTN::REWARD, BTN::YINSI, BTN::EXIT, BTN::AGE}},
      {"OPPO", {BTN::REWARD, BTN::YINSI, BTN::EXIT, BTN::AGE}},
  };
  for (const Case& c : cases) {
    // Visibility is settled while the menu is built, so each channel needs a menu of its own.
    Menu menu(c.channel);
    EXPECT_EQ(menu.shown(), c.shown) << c.channel;
  }
}

TEST(ServiceButtons, TheTestAdvertButtonHidesWhenNoVideoIsAvailable) {
  Menu menu("xiaomi", 18, /*rewards=*/false);
  EXPECT_EQ(menu.shown().count(BTN::REWARD), 0u);
}

// The picture path is the folder followed by the age, so 17 gives My/Textrues/17. The picture and
// the text exclude each other, and this test and the next pin the switch between 17 and 18.
TEST(ServiceButtons, AnUnderageBadgeShowsThePictureOfThatAge) {
  Menu menu("xiaomi", 17);
  ASSERT_NE(menu.badge->sprite, nullptr);
  EXPECT_EQ(menu.badge->sprite->name, "My/Textrues/17");
  EXPECT_TRUE(menu.badge->gameObject()->activeSelf());
  EXPECT_FALSE(menu.ageText->activeSelf());
}

TEST(ServiceButtons, AnAdultBadgeShowsTheTextInsteadOfAPicture) {
  Menu menu("xiaomi", 18);
  EXPECT_FALSE(menu.badge->gameObject()->activeSelf());
  EXPECT_TRUE(menu.ageText->activeSelf());
}

// Age 5 is under 18, so a picture is wanted, but none is registered under that path. The sprite
// stays null and the log names the path that was tried.
TEST(ServiceButtons, AnAgeWithoutAPictureShowsNoPictureAndIsLogged) {
  Menu menu("xiaomi", 5);
  EXPECT_EQ(menu.badge->sprite, nullptr);
  EXPECT_TRUE(Debug::contains("ButtonMgr: no age badge picture My/Textrues/5, the badge shows no picture", true));
}

TEST(ServiceButtons, ButtonsCallTheirHostService) {
  Menu menu("oppo");
  for (const char* method : {"exit", "clickYS", "moreGame"}) menu.host->answer(method, std::monostate{});
  menu.buttons[BTN::EXIT]->exit();
  menu.buttons[BTN::YINSI]->clickYS();
  menu.buttons[BTN::MOREGAME]->more();
  EXPECT_EQ(menu.host->count("exit"), 1);
  EXPECT_EQ(menu.host->count("clickYS"), 1);
  EXPECT_EQ(menu.host->count("moreGame"), 1);
}

// Only zh leads to en; the other stored values lead to zh, including a language the game does not
// switch to, such as fr. One menu serves all rows because each overwrites the stored value first.
TEST(ServiceButtons, TheLanguageButtonSwitchesChineseAndEnglish) {
  const std::pair<const char*, const char*> cases[] = {{"zh", "en"}, {"en", "zh"}, {"", "zh"}, {"fr", "zh"}};
  Menu menu("hw");
  for (auto [before, after] : cases) {
    menu.engine.prefs().SetString("lang", before);
    menu.buttons[BTN::LANG]->changeLang();
    EXPECT_EQ(menu.engine.prefs().GetString("lang"), after) << before;
  }
}

TEST(ServiceButtons, TheTestAdvertLogsItsRewardWhenWatched) {
  Menu menu("xiaomi");
  menu.host->answer("openVideo", std::monostate{});
  menu.buttons[BTN::REWARD]->clickReward();
  // On Android the request alone must not log the reward. The line appears once the report has
  // gone through the receiver to the stored callback, and the count of 1 rules out a double
  // payment.
  EXPECT_FALSE(Debug::contains("激励回调成功"));
  menu.engine.app().sendToReceiver("RewardNode", "RewardSuccess", "");
  EXPECT_EQ(Debug::count("激励回调成功"), 1);
}

// No Constant is created, so the buttons cannot ask for a channel. The exit button stays active
// all the same, and pressing it logs an error instead of calling through a null bridge.
TEST(ServiceButtons, WithoutABridgeOnlyTheExitButtonShowsAndPressesAreLogged) {
  Engine engine;
  Debug::clear();
  ButtonMgr* exit = nullptr;
  ButtonMgr* privacy = nullptr;
  engine.Build([&](Engine& e) {
    exit = e.CreateObject("Exit")->AddComponent<ButtonMgr>();
    exit->name = BTN::EXIT;
    privacy = e.CreateObject("Privacy")->AddComponent<ButtonMgr>();
    privacy->name = BTN::YINSI;
  });
  engine.Frame();
  EXPECT_TRUE(exit->gameObject()->activeSelf());
  EXPECT_FALSE(privacy->gameObject()->activeSelf());
  exit->exit();
  EXPECT_TRUE(Debug::contains("ButtonMgr: no publisher bridge (Constant.instance is empty) for exit", true));
}

// One button per role: where the service button shows, the screen's own twin hides; where it does
// not, the twin stays. The exit shows on every channel; the language switch only on "hw"; on a
// desktop (no host to hand an exit to) the screen's own quit stays.
TEST(ServiceButtons, TheScreensOwnTwinHidesWhereTheServiceButtonShows) {
  struct Case {
    const char* what;
    bool android;
    const char* channel;
    bool serviceExit, ownQuit, serviceLanguage, ownLanguage;
  };
  // In each row a service button and its twin have opposite values, so a role is neither missing
  // nor doubled. In the desktop row the scripted hw is not used: off Android the bridge answers
  // its cached xiaomi, which has no language service, so the screen's own language button stays.
  const Case cases[] = {
      {"hw", true, "hw", true, false, true, false},
      {"xiaomi", true, "xiaomi", true, false, false, true},
      {"overseas", true, "overseas", true, false, false, true},
      {"desktop", false, "hw", false, true, false, true},
  };
  for (const Case& c : cases) {
    EngineOptions options;
    options.android = c.android;
    Engine engine(options);
    auto host = std::make_shared<ScriptedHost>();
    host->answer("getChannel", std::string(c.channel));
    host->answer("getAge", 18);
    host->answer("getReward", true);
    engine.app().setHost(host);
    GameObject* quit = nullptr;
    GameObject* language = nullptr;
    ButtonMgr* exit = nullptr;
    ButtonMgr* serviceLanguage = nullptr;
    engine.Build([&](Engine& e) {
      e.CreateObject("Constant")->AddComponent<Constant>()->isTest = false;
      quit = e.CreateObject("Quit");
      language = e.CreateObject("Language");
      exit = e.CreateObject("ServiceExit")->AddComponent<ButtonMgr>();
      exit->name = BTN::EXIT;
      // Assigned inside Build, so the twin is known before the frame below, after which both flags
      // are compared.
      exit->twin = quit;
      serviceLanguage = e.CreateObject("ServiceLanguage")->AddComponent<ButtonMgr>();
      serviceLanguage->name = BTN::LANG;
      serviceLanguage->twin = language;
    });
    engine.Frame();
    EXPECT_EQ(exit->gameObject()->activeSelf(), c.serviceExit) << c.what;
    EXPECT_EQ(quit->activeSelf(), c.ownQuit) << c.what;
    EXPECT_EQ(serviceLanguage->gameObject()->activeSelf(), c.serviceLanguage) << c.what;
    EXPECT_EQ(language->activeSelf(), c.ownLanguage) << c.what;
  }
}

}  // namespace
