// Buttons, sliders, dropdowns and fill amounts as the menus and panels use them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

using namespace eng;

namespace {

// A panel manager with a few operations buttons are bound to.
class PanelProbe : public Component {
  ENG_COMPONENT(PanelProbe)
  ENG_OPERATIONS
 public:
  int pauses = 0;
  // Holds the arguments in call order, so a test sees both which calls arrived and how often.
  std::vector<int> levels;
  void Pause() { ++pauses; }
  void loadLevel(int level) { levels.push_back(level); }
};

// Buttons and dropdowns name an operation by text, and this table turns that text into a method.
// The strings must match the ones given to addBinding. The table is static: it is built on the
// first call and shared by all instances, so the returned pointer stays valid.
const OperationTable* PanelProbe::operations() const {
  static const OperationTable table =
      OperationTable::of<PanelProbe>({{"Pause", &PanelProbe::Pause}, {"loadLevel", &PanelProbe::loadLevel}});
  return &table;
}

struct Menu {
  Engine engine;
  PanelProbe* panel = nullptr;
  Button* pause = nullptr;
  Button* level2 = nullptr;
  Button* level3 = nullptr;

  Menu() {
    // The panel must exist before the buttons, since the bindings take its pointer. The two level
    // buttons share one operation and differ in the stored argument, which lets tests tell them
    // apart.
    engine.Build([&](Engine& e) {
      panel = e.CreateObject("GameManager")->AddComponent<PanelProbe>();
      pause = e.CreateObject("BtnPause")->AddComponent<Button>();
      pause->addBinding(panel, "Pause");
      level2 = e.CreateObject("Level2")->AddComponent<Button>();
      level2->addBinding(panel, "loadLevel", 2);
      level3 = e.CreateObject("Level3")->AddComponent<Button>();
      level3->addBinding(panel, "loadLevel", 3);
    });
  }
};

}  // namespace

TEST(ButtonTest, APressRunsTheBoundOperationsThenTheListeners) {
  Menu menu;
  std::vector<std::string> order;
  // The listener reads the count at the moment it runs. "saw 1" proves that the bound Pause came
  // first; in the other order it would record "saw 0".
  menu.pause->addListener([&] { order.push_back("listener saw " + std::to_string(menu.panel->pauses)); });
  EXPECT_TRUE(menu.pause->press());
  EXPECT_TRUE(menu.level3->press());
  EXPECT_EQ(menu.panel->pauses, 1);
  EXPECT_EQ(menu.panel->levels, std::vector<int>{3});
  EXPECT_EQ(order, std::vector<std::string>{"listener saw 1"});
}

TEST(ButtonTest, AHiddenDisabledOrLockedButtonDoesNothing) {
  struct Row {
    const char* name;
    void (*block)(Button&);
  };
  const Row rows[] = {
      {"object hidden", [](Button& b) { b.gameObject()->SetActive(false); }},
      {"parent hidden", [](Button& b) {
         // The button's own active flag stays on and just its parent is hidden, so the button has
         // to consider the whole chain of parents.
         GameObject* panel = b.engine().CreateObject("Panel");
         b.gameObject()->SetParent(panel);
         panel->SetActive(false);
       }},
      {"component off", [](Button& b) { b.setEnabled(false); }},
      {"not interactable", [](Button& b) { b.interactable = false; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new menu per row keeps one block from hiding the effect of the next.
    Menu menu;
    row.block(*menu.pause);
    EXPECT_FALSE(menu.pause->press());
    EXPECT_EQ(menu.panel->pauses, 0);
    // The search skips buttons that can't be pressed now, so a caller gets no button whose press
    // would be refused.
    EXPECT_TRUE(Button::findBoundTo(menu.engine, "PanelProbe", "Pause", nullptr).empty());
  }
}

TEST(ButtonTest, AButtonWhoseTargetIsGoneReportsAndStillCounts) {
  Menu menu;
  // The binding outlives its target. The press still returns true, because that result says the
  // button accepted the press and not that an operation ran.
  menu.engine.Destroy(menu.panel->gameObject());
  Debug::clear();
  EXPECT_TRUE(menu.pause->press());
  EXPECT_TRUE(Debug::contains("Button BtnPause: the target of \"Pause\" is missing", true));
  EXPECT_TRUE(Button::findBoundTo(menu.engine, "PanelProbe", "Pause", nullptr).empty());
}

TEST(ButtonTest, ButtonsAreFoundByClassOperationAndArgument) {
  Menu menu;
  // The last argument of findBoundTo is a filter: null accepts any stored argument, while a
  // pointer asks for an equal one. So loadLevel alone finds both level buttons, 2 finds one and 9
  // finds none.
  const Arg two(2), nine(9);
  EXPECT_EQ(Button::findBoundTo(menu.engine, "PanelProbe", "Pause", nullptr), std::vector<Button*>{menu.pause});
  EXPECT_EQ(Button::findBoundTo(menu.engine, "PanelProbe", "loadLevel", nullptr),
            (std::vector<Button*>{menu.level2, menu.level3}));
  EXPECT_EQ(Button::findBoundTo(menu.engine, "PanelProbe", "loadLevel", &two), std::vector<Button*>{menu.level2});
  EXPECT_TRUE(Button::findBoundTo(menu.engine, "PanelProbe", "loadLevel", &nine).empty());
  EXPECT_TRUE(Button::findBoundTo(menu.engine, "GameMaster", "Pause", nullptr).empty());
}

TEST(ButtonTest, ABindingWithoutATargetIsRefused) {
  Menu menu;
  Debug::clear();
  menu.pause->addBinding(nullptr, "Pause");
  // The one entry left is the Pause binding made by the menu; the refused one was not added.
  EXPECT_EQ(menu.pause->onClick.size(), 1u);
  EXPECT_TRUE(Debug::contains("Button: BtnPause was given no target for \"Pause\"", true));
}

TEST(ImageTest, TheFillAmountStaysBetweenEmptyAndFull) {
  struct Row {
    float written;
    float kept;
  };
  // The limit applies on plain assignment, so reading back gives the kept value. NaN needs its own
  // care because comparisons with it are false and an ordinary clamp may let it through. It
  // becomes 0, while infinity becomes 1.
  const Row rows[] = {{0.0f, 0.0f}, {0.9f, 0.9f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.2f, 0.0f},
                      {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
  Engine engine;
  Image* bar = engine.CreateObject("LoadingBar")->AddComponent<Image>();
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.written);
    bar->fillAmount = row.written;
    EXPECT_FLOAT_EQ(bar->fillAmount, row.kept);
  }
}

TEST(SliderTest, TheValueIsKeptWithinItsLimits) {
  struct Row {
    const char* name;
    bool whole;
    float written;
    float kept;
  };
  // The limits are 2 and 10. NaN falls to the lower limit, and whole numbers round to the nearest,
  // so 3.6 becomes 4, while 11.4 still ends at 10.
  const Row rows[] = {
      {"inside", false, 3.25f, 3.25f}, {"at the top", false, 10.0f, 10.0f}, {"past the top", false, 12.0f, 10.0f},
      {"below the bottom", false, -4.0f, 2.0f}, {"not a number", false, std::nanf(""), 2.0f},
      {"whole numbers round", true, 3.6f, 4.0f}, {"whole numbers clamp first", true, 11.4f, 10.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Engine engine;
    Slider* s = nullptr;
    engine.Build([&](Engine& e) {
      s = e.CreateObject("Damage")->AddComponent<Slider>();
      s->value = 5.0f;  // written before the limits, as scene content may
      s->minValue = 2.0f;
      s->maxValue = 10.0f;
      s->wholeNumbers = row.whole;
    });
    // The 5 must survive Build. A slider's default top is 1, so limiting the value at once would
    // have cut it to 1 before maxValue was set. Values are brought into range when the slider
    // wakes, by which time the limits are in place.
    EXPECT_FLOAT_EQ(s->value, 5.0f);
    s->value = row.written;
    EXPECT_FLOAT_EQ(s->value, row.kept);
  }
}

TEST(SliderTest, ListenersHearRealChangesOnly) {
  Engine engine;
  Slider* s = nullptr;
  engine.Build([&](Engine& e) {
    s = e.CreateObject("Volume")->AddComponent<Slider>();
    s->value = 3.0f;  // out of range: brought to the top when the slider wakes, silently
  });
  EXPECT_FLOAT_EQ(s->value, 1.0f);
  std::vector<float> heard;
  // Trace from 1.0: 0.5 is heard, 0.5 again is no change, 7 is cut to 1 and heard, 1 again is no
  // change. The comparison is made after limiting, so an out-of-range write that ends on the
  // current value stays silent.
  s->addListener([&](float v) { heard.push_back(v); });
  s->value = 0.5f;
  s->setValue(0.5f);
  s->setValue(7.0f);
  s->setValue(1.0f);
  s->SetValueWithoutNotify(0.25f);
  EXPECT_FLOAT_EQ(s->value, 0.25f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
}

TEST(DropdownTest, ThePickStaysOnAnOptionAndReachesListenersAndBindings) {
  Engine engine;
  Dropdown* d = nullptr;
  PanelProbe* panel = nullptr;
  engine.Build([&](Engine& e) {
    panel = e.CreateObject("Levels")->AddComponent<PanelProbe>();
    d = e.CreateObject("Language")->AddComponent<Dropdown>();
    d->value = 5;  // the options come after it
    d->options = {"中文", "English", "Thai"};
    // No argument is stored here, so the dropdown hands its new pick to loadLevel. That is why the
    // panel's list equals what the listener heard.
    d->addBinding(panel, "loadLevel");
  });
  EXPECT_EQ(d->value, 2);
  EXPECT_EQ(d->captionText(), "Thai");
  std::vector<int> heard;
  d->addListener([&](int v) { heard.push_back(v); });
  // The pick starts at 2, the last option, cut from 5. Then 0 is heard, 0 and -3 both end on 0 and
  // are silent, 1 is heard, and 99 becomes 2 and is heard.
  d->value = 0;
  d->setValue(0);
  d->setValue(-3);
  d->setValue(1);
  d->setValue(99);
  EXPECT_EQ(heard, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(panel->levels, (std::vector<int>{0, 1, 2}));
}

// Without options there is no range to hold the pick in, so even -1 is kept. Code that uses the
// pick as an index must check it first; captionText answers with an empty text.
TEST(DropdownTest, ADropdownWithoutOptionsKeepsWhatItIsGiven) {
  Engine engine;
  Dropdown* d = engine.CreateObject("Language")->AddComponent<Dropdown>();
  d->value = 4;
  EXPECT_EQ(d->value, 4);
  d->value = -1;
  EXPECT_EQ(d->value, -1);
  EXPECT_EQ(d->captionText(), "");
}
