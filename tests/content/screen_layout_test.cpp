// Screen files and view rules: a file builds, places and styles its tree, a faulty file is named
// with its node and field, and view rules keep one face of each choice.
#include <gtest/gtest.h>

#include "content/hunting/SceneKit.h"
#include "content/hunting/ViewRules.h"
#include "platform/engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFile.h"
#include "platform/ui/Text.h"

namespace {

using namespace content;

// The Card style takes its face from the named colour panel, while the others give theirs
// directly. The tests read back two of these values: Scrim's pointer stop as the image's
// raycastTarget, and Offer's radius as a corner radius of 12.
const char* const kTheme = R"({"colours": {"panel": "#24362DF5"},
  "styles": {"Scrim": {"face": "#00000099", "pointer": "stop"}, "Card": {"face": "panel", "radius": 16, "pointer": "stop"},
             "Offer": {"face": "#FFC83D", "radius": 12, "caption": {"size": 24, "colour": "#3A2A00"}}}})";

// A screen file for a canvas holding an offer panel with a watch button.
const char* const kOfferScreen = R"({"screen": "offer", "nodes": [
  {"name": "Offer", "kind": "panel", "anchor": "stretch", "style": "Scrim", "children": [
    {"name": "Card", "kind": "plate", "create": true, "anchor": "centre", "offset": [0, 0], "size": [560, 300], "style": "Card", "order": "first"},
    {"name": "Watch", "kind": "button", "anchor": "centre", "offset": [0, 70], "size": [360, 80], "style": "Offer"},
    {"name": "Title", "kind": "text", "create": true, "anchor": "top-centre", "offset": [0, 24], "size": [280, 48], "text": "menu_gift"},
    {"name": "Close", "kind": "button", "create": true, "anchor": "top-right", "offset": [16, 16], "size": [104, 48], "text": "close",
     "press": ["Opener.Close Offer"]},
    {"name": "Later", "kind": "button", "anchor": "bottom-centre", "offset": [0, 24], "size": [200, 56], "shown": false}
  ]}
]})";

// Records the operations a button calls.
class Opener : public eng::Component {
  ENG_COMPONENT(Opener)
  ENG_OPERATIONS
 public:
  // Keeps the widget the press named, so a test can compare it: "Opener.Close Offer" arrives here
  // with the Offer panel.
  void Close(eng::GameObject* panel) { closed = panel; }
  eng::GameObject* closed = nullptr;
};

// The table is a function-local static, built on the first call, so the returned pointer stays
// valid afterwards. The string "Close" is the name screen files write after the dot; renaming it
// here breaks their press entries.
const eng::OperationTable* Opener::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<Opener>({{"Close", &Opener::Close}});
  return &table;
}

// The words a screen file may use in these tests: one press target and two text keys. With a null
// boundKeys the bindings are simply not recorded; otherwise the vector must outlive the
// vocabulary, which keeps only the pointer.
eng::ui::ScreenVocabulary offerWords(std::vector<std::string>* boundKeys = nullptr) {
  eng::ui::ScreenVocabulary words;
  words.addTarget("Opener", [](eng::GameObject* canvas) -> eng::Component* { return canvas->GetComponent<Opener>(); });
  // The first function decides whether a key exists, which is how "menu_gfit" becomes an error.
  // The second is called to bind a key to its widget, and here it only notes the key and leaves
  // the text alone.
  words.setTextKeys([](const std::string& key) { return key == "menu_gift" || key == "close"; },
                    [boundKeys](eng::GameObject*, const std::string& key) {
                      if (boundKeys) boundKeys->push_back(key);
                    });
  return words;
}

// Runs a screen file against a small scene and keeps what came of it: the errors from theme, parse
// and build in one list, and the text keys in the order they were bound.
struct OfferScene {
  eng::Engine engine;
  eng::GameObject* canvas = nullptr;
  eng::ui::Theme theme;
  std::vector<eng::ui::ScreenError> errors;
  std::vector<std::string> keys;

  explicit OfferScene(const std::string& screen) {
    theme = eng::ui::Theme::parse(kTheme, "theme.json", errors);
    const eng::ui::ScreenVocabulary words = offerWords(&keys);
    engine.Build([&](eng::Engine& e) {
      canvas = panel(e, "Canvas");
      canvas->AddComponent<eng::Canvas>();
      canvas->AddComponent<Opener>();
      // Offer, Watch and Later are made here because their entries in the file have no "create";
      // Card, Title and Close have it and come from the file. The build therefore has to come
      // after these lines.
      eng::GameObject* card = panel(e, "Offer", canvas);
      button(e, "Watch", card, nullptr, "");
      button(e, "Later", card, nullptr, "");
      const eng::ui::ScreenFile file = eng::ui::ScreenFile::parse(screen, "offer.json", theme, words, errors);
      // Building waits for a clean theme and parse, so a fault found in parsing is not followed by
      // further errors from the build. The faulty-file test relies on this to see exactly one
      // error.
      if (errors.empty()) file.build(canvas, theme, words, true, errors);
    });
  }
};

TEST(ScreenFile, BuildsPlacesAndStylesTheTreeInOnePass) {
  OfferScene scene(kOfferScreen);
  ASSERT_TRUE(scene.errors.empty()) << scene.errors.front().line();
  eng::GameObject* offer = scene.canvas->FindChild("Offer");
  ASSERT_NE(offer->FindChild("Card"), nullptr);
  // Watch and Later were in the panel before the file was built, so "order": "first" must move
  // Card ahead of them to index 0.
  EXPECT_EQ(offer->child(0)->name(), "Card") << "the card is drawn behind the buttons";
  EXPECT_TRUE(offer->GetComponent<eng::Image>()->raycastTarget) << "the scrim stops the pointer";
  auto* watch = offer->FindChild("Watch")->GetComponent<eng::RectTransform>();
  // The file gives [0, 70] from the centre and the rect holds -70: a centred offset counts
  // downward in the file, while the rect's y grows upward.
  EXPECT_EQ(watch->anchoredPosition, eng::Vec2(0, -70));
  EXPECT_EQ(watch->sizeDelta, eng::Vec2(360, 80));
  EXPECT_EQ(offer->FindChild("Watch")->GetComponent<eng::Image>()->cornerRadius, 12.0f);
  auto* close = offer->FindChild("Close")->GetComponent<eng::RectTransform>();
  EXPECT_EQ(close->anchoredPosition, eng::Vec2(-16, -16)) << "a top-right offset runs inward";
  // Title comes before Close in the file, so its key is bound first.
  EXPECT_EQ(scene.keys, (std::vector<std::string>{"menu_gift", "close"}));
  EXPECT_FALSE(offer->FindChild("Later")->activeSelf()) << "not shown at the start";
  EXPECT_EQ(scene.canvas->GetComponent<eng::Canvas>()->referenceResolution, eng::Vec2(1280, 720));
  offer->FindChild("Close")->GetComponent<eng::Button>()->press();
  EXPECT_EQ(scene.canvas->GetComponent<Opener>()->closed, offer) << "the press calls the operation with the named widget";
}

// Changes the first occurrence only, in a copy, so the good screen stays intact for the next case.
// A missing `from` fails the test, since otherwise a case would quietly run on the unchanged file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// One broken screen and where its single error must point: the node as a slash path from the
// file's top node, and the field at fault.
struct Faulty {
  const char* what;
  std::string screen;
  const char* node;
  const char* field;
};

TEST(ScreenFile, AFaultyFileGivesOneErrorNamingTheFileTheNodeAndTheField) {
  const std::string good = kOfferScreen;
  // Each case changes one thing in the good screen. The truncated one is cut just before Watch's
  // size, so the last field read whole is offset, and that is the one named. Parsing is not given
  // the canvas, so the two cases the scene lacks can only be found by the build. An unknown field
  // is reported under its misspelt name, hsown.
  const std::vector<Faulty> cases{
      {"misspelt operation", replaced(good, "Opener.Close", "Opener.Clsoe"), "Offer/Close", "press"},
      {"unknown press target", replaced(good, "Opener.Close", "Openr.Close"), "Offer/Close", "press"},
      {"misspelt text key", replaced(good, "\"menu_gift\"", "\"menu_gfit\""), "Offer/Title", "text"},
      {"truncated", good.substr(0, good.find("\"size\": [360")), "Offer/Watch", "offset"},
      {"unknown style", replaced(good, "\"style\": \"Offer\"", "\"style\": \"Ofer\""), "Offer/Watch", "style"},
      {"unknown kind", replaced(good, "\"kind\": \"plate\"", "\"kind\": \"plaet\""), "Offer/Card", "kind"},
      {"unknown field", replaced(good, "\"shown\": false", "\"hsown\": false"), "Offer/Later", "hsown"},
      {"widget the scene lacks", replaced(good, "\"name\": \"Later\"", "\"name\": \"UseNow\""), "Offer/UseNow", "name"},
      {"press argument the scene lacks", replaced(good, "Opener.Close Offer", "Opener.Close Ofer"), "Offer/Close", "press"},
  };
  for (const Faulty& c : cases) {
    // A new scene for each case, because errors pile up in the fixture's list.
    OfferScene scene(c.screen);
    // Must stop the test on failure, since front() below needs an error to be there. The message
    // covers the empty list itself.
    ASSERT_EQ(scene.errors.size(), 1u) << c.what << (scene.errors.empty() ? "" : ": " + scene.errors.front().line());
    const eng::ui::ScreenError& e = scene.errors.front();
    EXPECT_EQ(e.file, "offer.json") << c.what;
    EXPECT_EQ(e.node, c.node) << c.what << ": " << e.line();
    EXPECT_EQ(e.field, c.field) << c.what << ": " << e.line();
  }
}

TEST(ScreenLayout, ViewRulesKeepOneFaceShownAndCopyTexts) {
  eng::Engine engine;
  eng::GameObject *owned = nullptr, *price = nullptr, *test = nullptr;
  eng::Text *balance = nullptr, *copy = nullptr;
  engine.Build([&](eng::Engine& e) {
    eng::GameObject* canvas = panel(e, "Canvas");
    owned = panel(e, "Owned", canvas);
    price = panel(e, "Price", canvas);
    test = panel(e, "TestOnly", canvas);
    balance = label(e, "Balance", canvas, "10");
    copy = label(e, "Copy", canvas);
    auto* rules = canvas->AddComponent<ViewRules>();
    // With false, price shows the opposite of owned: hidden while owned is active, shown once it
    // is not.
    rules->follow(price, owned, false);
    rules->hideUnless(test, [] { return false; });
    rules->copyText(copy, balance);
  });
  // The rules are applied as a frame runs, so each check comes after a Frame call.
  engine.Frame();
  EXPECT_FALSE(price->activeSelf()) << "the weapon is owned: no price";
  EXPECT_FALSE(test->activeSelf());
  EXPECT_EQ(copy->text, "10");
  // Nothing tells the rules about these two changes; the next frame has to pick them up from the
  // widgets themselves.
  owned->SetActive(false);
  balance->text = "130";
  engine.Frame();
  EXPECT_TRUE(price->activeSelf());
  EXPECT_EQ(copy->text, "130");
}

}  // namespace
