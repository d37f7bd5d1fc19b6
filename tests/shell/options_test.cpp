// The graphics-quality, lens-flare and control-scheme buttons and their pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/Image.h"
#include "shared/Keys.h"
#include "shell/ControllerType.h"
#include "shell/GraphicsHigh.h"
#include "shell/GraphicsLensFlares.h"
#include "shell/GraphicsLow.h"
#include "shell/GraphicsMedium.h"
#include "ShellTestSupport.h"

using eng::Engine;
using eng::GameObject;

namespace {

// A button object with its own picture, the one the option shows while it is not current.
template <class Option>
Option* addOptionButton(Engine& e, const std::string& name, eng::Image** image) {
  // The image and its "off" picture are in place before the option component is added, so the
  // option can find them from the start. The image goes back through the pointer argument because
  // the return value is the option, on which the caller still has to set the "on" picture.
  GameObject* button = e.CreateObject(name);
  *image = button->AddComponent<eng::Image>();
  (*image)->sprite = eng::makePicture(name + " off");
  return button->AddComponent<Option>();
}

std::string shown(const eng::Image* image) { return image->sprite ? image->sprite->name : "<none>"; }

// Receives the scheme messages the way a player controller would.
class SteeringProbe : public eng::Component {
  ENG_COMPONENT(SteeringProbe)
  ENG_OPERATIONS
 public:
  // The messages are kept in the order they arrive, so a test can check the sequence as well as
  // the number.
  std::vector<std::string> heard;
  void EnableAccelerometer() { heard.push_back("EnableAccelerometer"); }
  void DisableAccelerometer() { heard.push_back("DisableAccelerometer"); }
};

// Calls by name are looked up in this table, so a new method on the probe needs an entry here
// before a message can reach it. The table is a function-local static: it is built on the first
// call, is shared by all probes, and the returned pointer stays valid.
const eng::OperationTable* SteeringProbe::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<SteeringProbe>({
      {"EnableAccelerometer", &SteeringProbe::EnableAccelerometer},
      {"DisableAccelerometer", &SteeringProbe::DisableAccelerometer},
  });
  return &table;
}

}  // namespace

TEST(QualityButtons, OnlyTheButtonOfTheCurrentQualityLevelIsHighlighted) {
  struct Row {
    int level;
    const char* high;
    const char* medium;
    const char* low;
  };
  // Levels 5, 3 and 0 belong to high, medium and low. Levels 4 and 1 belong to no button, so all
  // three must show their "off" picture.
  const std::vector<Row> rows = {
      {5, "high on", "medium off", "low off"}, {3, "high off", "medium on", "low off"},
      {0, "high off", "medium off", "low on"}, {4, "high off", "medium off", "low off"},
      {1, "high off", "medium off", "low off"},
  };
  Engine engine;
  eng::Image *high = nullptr, *medium = nullptr, *low = nullptr;
  engine.Build([&](Engine& e) {
    addOptionButton<GraphicsHigh>(e, "high", &high)->onSprite = eng::makePicture("high on");
    addOptionButton<GraphicsMedium>(e, "medium", &medium)->onSprite = eng::makePicture("medium on");
    addOptionButton<GraphicsLow>(e, "low", &low)->onSprite = eng::makePicture("low on");
  });
  // The same three buttons go through all the rows, so they also have to switch back. Going from
  // level 5 to 3 must return the first button to "high off" while the second turns to "medium on".
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    engine.app().setQualityLevel(row.level);
    engine.Frame();
    EXPECT_EQ(shown(high), row.high);
    EXPECT_EQ(shown(medium), row.medium);
    EXPECT_EQ(shown(low), row.low);
  }
}

TEST(QualityButtons, AButtonWithoutAnImageIsReportedAndStaysIdle) {
  Engine engine;
  eng::Debug::clear();
  engine.Build([](Engine& e) { e.CreateObject("bare")->AddComponent<GraphicsHigh>(); });
  // Level 5 is the one that would highlight this button. Running two frames at that level shows
  // that it copes when there is no image to change.
  engine.app().setQualityLevel(5);
  engine.RunFrames(2);
  EXPECT_TRUE(eng::Debug::contains("GraphicsHigh: no image widget on 'bare'", true));
}

TEST(LensFlareSwitch, AFreshInstallStartsOffAndEachPressFlipsIt) {
  Engine engine;
  eng::Image* image = nullptr;
  GraphicsLensFlares* flares = nullptr;
  engine.Build([&](Engine& e) {
    flares = addOptionButton<GraphicsLensFlares>(e, "flares", &image);
    flares->onSprite = eng::makePicture("flares on");
  });
  // The key is checked before the first frame, so the 0 must have been written while the object
  // was being built.
  EXPECT_TRUE(engine.prefs().HasKey(keys::LensFlares));
  EXPECT_EQ(engine.prefs().GetInt(keys::LensFlares), 0);
  engine.Frame();
  EXPECT_EQ(shown(image), "flares off");

  // The stored value is checked straight after the press and the picture only after another frame,
  // since the button follows the store from frame to frame.
  flares->call("Check");
  EXPECT_EQ(engine.prefs().GetInt(keys::LensFlares), 1);
  engine.Frame();
  EXPECT_EQ(shown(image), "flares on");

  flares->call("Check");
  EXPECT_EQ(engine.prefs().GetInt(keys::LensFlares), 0);
  engine.Frame();
  EXPECT_EQ(shown(image), "flares off");
}

TEST(LensFlareSwitch, AStoredValueIsKeptAtCreationAndAnythingButOneSwitchesOn) {
  struct Row {
    int stored;
    const char* picture;
    int afterPress;
  };
  // Only a stored 1 counts as on. A press on 7 therefore gives 1, as it does for -1 and 0, and
  // only a press on 1 gives 0.
  const std::vector<Row> rows = {{1, "flares on", 0}, {7, "flares off", 1}, {-1, "flares off", 1}, {0, "flares off", 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    Engine engine;
    // The value is stored before the button is created. Creation must write its 0 only when the
    // key is absent, and the check after the frame shows that even a 7 is left alone.
    engine.prefs().SetInt(keys::LensFlares, row.stored);
    eng::Image* image = nullptr;
    GraphicsLensFlares* flares = nullptr;
    engine.Build([&](Engine& e) {
      flares = addOptionButton<GraphicsLensFlares>(e, "flares", &image);
      flares->onSprite = eng::makePicture("flares on");
    });
    engine.Frame();
    EXPECT_EQ(engine.prefs().GetInt(keys::LensFlares), row.stored);
    EXPECT_EQ(shown(image), row.picture);
    flares->Check();
    EXPECT_EQ(engine.prefs().GetInt(keys::LensFlares), row.afterPress);
  }
}

namespace {

struct SchemeButtons {
  ControllerType* keypad = nullptr;
  ControllerType* accelerometer = nullptr;
  eng::Image* keypadImage = nullptr;
  eng::Image* accelerometerImage = nullptr;
};

SchemeButtons buildSchemeButtons(Engine& engine) {
  SchemeButtons b;
  engine.Build([&](Engine& e) {
    b.keypad = addOptionButton<ControllerType>(e, "keypad", &b.keypadImage);
    // The scheme and the highlighted picture are set inside Build, before the first frame, so the
    // buttons already know which scheme they stand for when they choose a picture.
    b.keypad->_controllerType = ControllerType::controllerType::keypad;
    b.keypad->enabledTexture = eng::makePicture("keypad on");
    b.accelerometer = addOptionButton<ControllerType>(e, "tilt", &b.accelerometerImage);
    b.accelerometer->_controllerType = ControllerType::controllerType::accelerometer;
    b.accelerometer->enabledTexture = eng::makePicture("tilt on");
  });
  engine.Frame();
  return b;
}

}  // namespace

TEST(ControlScheme, AFreshInstallShowsTheKeypadHighlightedBeforeAnyPress) {
  Engine engine;
  SchemeButtons b = buildSchemeButtons(engine);
  // Unlike the lens-flare button, these buttons write nothing when they open. The absent key is
  // treated as the keypad scheme, which is stored as 0.
  EXPECT_FALSE(engine.prefs().HasKey(keys::ControllerType));
  EXPECT_EQ(shown(b.keypadImage), "keypad on");
  EXPECT_EQ(shown(b.accelerometerImage), "tilt off");
}

TEST(ControlScheme, PressingAButtonStoresItsSchemeAndTellsThePlayer) {
  Engine engine;
  SteeringProbe* player = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* p = e.CreateObject("Player");
    // The tag marks this object as the player for the scheme buttons. They are given no reference
    // to it, and it exists before they are built.
    p->setTag("Player");
    player = p->AddComponent<SteeringProbe>();
  });
  SchemeButtons b = buildSchemeButtons(engine);

  // The accelerometer scheme is stored as 1 and the keypad as 0. Each press changes both pictures,
  // because the button that was not pressed reads the same stored value in the next frame.
  b.accelerometer->call("Check");
  EXPECT_EQ(engine.prefs().GetInt(keys::ControllerType), 1);
  engine.Frame();
  EXPECT_EQ(shown(b.keypadImage), "keypad off");
  EXPECT_EQ(shown(b.accelerometerImage), "tilt on");

  b.keypad->call("Check");
  EXPECT_EQ(engine.prefs().GetInt(keys::ControllerType), 0);
  engine.Frame();
  EXPECT_EQ(shown(b.keypadImage), "keypad on");
  EXPECT_EQ(shown(b.accelerometerImage), "tilt off");
  // Two presses give exactly two messages in this order, so opening the buttons and running frames
  // must send nothing.
  EXPECT_EQ(player->heard, (std::vector<std::string>{"EnableAccelerometer", "DisableAccelerometer"}));
}

TEST(ControlScheme, WithoutAPlayerThePressIsStoredAndNothingIsSent) {
  Engine engine;
  SchemeButtons b = buildSchemeButtons(engine);
  // The log is cleared after the buttons are built, so the empty log below speaks for the press
  // alone: having no player is not reported as an error.
  eng::Debug::clear();
  b.accelerometer->Check();
  EXPECT_EQ(engine.prefs().GetInt(keys::ControllerType), 1);
  EXPECT_TRUE(eng::Debug::lines().empty());
}

TEST(ControlScheme, AStoredSchemeOutsideTheTwoLeavesBothPicturesAsTheyWere) {
  Engine engine;
  SchemeButtons b = buildSchemeButtons(engine);
  // The value 2 matches neither button. The keypad keeps the highlight it got at opening, so an
  // unknown scheme does not simply turn both buttons off.
  engine.prefs().SetInt(keys::ControllerType, 2);
  engine.RunFrames(2);
  EXPECT_EQ(shown(b.keypadImage), "keypad on");
  EXPECT_EQ(shown(b.accelerometerImage), "tilt off");
}
