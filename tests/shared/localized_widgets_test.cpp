// Text and picture widgets bound to the string tables follow a language switch on the next frame.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/LocalizationImage.h"
#include "shared/LocalizationManagers.h"
#include "shared/LocalizationText.h"

using namespace eng;

namespace {

// Builds two texts and a picture with their language bindings, then runs one frame, because the
// bindings fill their widgets during a frame and not while being built.
struct Menu {
  Engine engine;
  Text* title = nullptr;
  Text* missing = nullptr;
  Image* banner = nullptr;
  LocalizationImage* bannerLanguage = nullptr;
  PictureRef zhBanner = makePicture("banner_zh");
  PictureRef enBanner = makePicture("banner_en");

  Menu() {
    // OnlyChinese is left out of the English table on purpose, so a switch to English meets a
    // missing key.
    engine.resources().addText("zh", "Title=猎龙\nOnlyChinese=只有中文");
    engine.resources().addText("en", "Title=Dino Hunt");
    engine.Build([&](Engine& e) {
      GameObject* t = e.CreateObject("Title");
      title = t->AddComponent<Text>();
      t->AddComponent<LocalizationText>()->key = "Title";
      GameObject* m = e.CreateObject("Missing");
      missing = m->AddComponent<Text>();
      // Starts with other text, so the tests can tell that the binding replaced it.
      missing->text = "placeholder";
      m->AddComponent<LocalizationText>()->key = "OnlyChinese";
      GameObject* b = e.CreateObject("Banner");
      banner = b->AddComponent<Image>();
      bannerLanguage = b->AddComponent<LocalizationImage>();
      bannerLanguage->zh = zhBanner;
      bannerLanguage->en = enBanner;
    });
    engine.Frame();
  }
};

TEST(LocalizedWidgets, WidgetsStartInChinese) {
  Menu menu;
  EXPECT_EQ(menu.title->text, "猎龙");
  EXPECT_EQ(menu.missing->text, "只有中文");
  EXPECT_EQ(menu.banner->sprite, menu.zhBanner);
  EXPECT_EQ(menu.bannerLanguage->key, "zh");
}

TEST(LocalizedWidgets, SwitchingToEnglishShowsOnTheNextFrame) {
  Menu menu;
  LocalizationManagers::GetInstance()->setLang("en");
  EXPECT_EQ(menu.title->text, "猎龙") << "nothing changes before the next frame";
  menu.engine.Frame();
  EXPECT_EQ(menu.title->text, "Dino Hunt");
  EXPECT_EQ(menu.missing->text, "") << "a key missing from the English table shows no text";
  EXPECT_EQ(menu.banner->sprite, menu.enBanner);
}

TEST(LocalizedWidgets, ALanguageWithoutPicturesKeepsThePictureButReadsEnglish) {
  Menu menu;
  // No "fr" table or picture exists. Text falls back to the English table, while the banner keeps
  // the picture it already had, although its key still moves to "fr".
  LocalizationManagers::GetInstance()->language = "fr";
  menu.engine.Frame();
  EXPECT_EQ(menu.banner->sprite, menu.zhBanner);
  EXPECT_EQ(menu.bannerLanguage->key, "fr");
  EXPECT_EQ(menu.title->text, "Dino Hunt");
}

TEST(LocalizedWidgets, ABindingWithoutItsWidgetIsLoggedOnceAndIdles) {
  Engine engine;
  engine.resources().addText("zh", "Title=猎龙");
  engine.resources().addText("en", "Title=Dino Hunt");
  Debug::clear();
  engine.Build([](Engine& e) {
    e.CreateObject("Bare")->AddComponent<LocalizationText>()->key = "Title";
    e.CreateObject("BarePicture")->AddComponent<LocalizationImage>();
  });
  // Three frames with a count of 1 show that the missing widget is reported once and not on every
  // frame.
  engine.RunFrames(3);
  EXPECT_EQ(Debug::count("LocalizationText: object Bare has no text widget for key Title"), 1);
  EXPECT_EQ(Debug::count("LocalizationImage: object BarePicture has no image widget"), 1);
}

}  // namespace
