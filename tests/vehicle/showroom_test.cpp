// The showroom: browsing with its cooldown and wrap-around, ownership and purchase, the shortage
// message, barring by stage, the flare layer and the mode locks.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlareLayer.h"
#include "platform/ui/Text.h"
#include "vehicle/LevelHandler.h"
#include "vehicle/Showroom.h"
#include "vehicle/ShowroomHandler.h"
#include "vehicle_fixture.h"

using namespace eng;

namespace {

// Builds a small showroom in memory, works it through the calls its buttons would make, and reads
// back the objects, the preferences and the log. Menu writes the coins, stage and flare option
// before the scene is built, so the components find them from the start. A test then picks a
// vehicle with show() or by browsing, and the handler's buttons, price and purchase follow the
// showroom's index. Ownership and coins live in the preferences, which are the state shared
// between a purchase and the next frame's buttons. Modes is a separate scene for the mode locks.
struct Menu {
  Engine engine;
  Showroom* showroom = nullptr;
  ShowroomHandler* handler = nullptr;
  GameObject *select = nullptr, *barred = nullptr, *buy = nullptr, *shortage = nullptr;
  Text *price = nullptr, *shortageText = nullptr;
  LensFlareLayer* flares = nullptr;

  // Zero coins, an empty stage and a negative flare option leave their keys unwritten, so Menu()
  // is a first run. A flare option of 0 is written and means off.
  explicit Menu(int coins = 0, std::string stage = "", int lensFlares = -1) {
    Debug::clear();
    vehicletest::registerVehicles(engine);
    if (coins) engine.prefs().SetInt("PlayerCoins", coins);
    if (!stage.empty()) engine.prefs().SetString("SceneIndex", stage);
    if (lensFlares >= 0) engine.prefs().SetInt("LensFlares", lensFlares);
    engine.Build([&](Engine& e) {
      e.CreateObject("Vehicles")->AddComponent<VehicleList>();
      GameObject* table = e.CreateObject("Turntable");
      table->transform().setPosition(Vec3(0.0f, 0.2f, 4.0f));
      GameObject* room = e.CreateObject("Showroom");
      showroom = room->AddComponent<Showroom>();
      showroom->spawnTransform = table;
      GameObject* eye = e.CreateObject("Showroom Camera");
      Camera* camera = eye->AddComponent<Camera>();
      flares = eye->AddComponent<LensFlareLayer>();
      handler = room->AddComponent<ShowroomHandler>();
      handler->selectButton = select = e.CreateObject("Select");
      handler->cantSelectThisVehicle = barred = e.CreateObject("Barred");
      handler->buyThisVehicle = buy = e.CreateObject("Buy");
      handler->notEnoughCoins = shortage = e.CreateObject("Not Enough Coins");
      shortageText = e.CreateObject("Message", shortage)->AddComponent<Text>();
      price = e.CreateObject("Price")->AddComponent<Text>();
      handler->priceLabel = price;
      handler->showroomCamera = camera;
      // The position in this list is the vehicle's number: eleven prices for vehicles 0 to 10, so
      // vehicle 1 costs 500 and vehicle 10 costs 6000.
      handler->vehiclePrices = {0, 500, 800, 1200, 1500, 2000, 2500, 3000, 4000, 5000, 6000};
      handler->arenaForbiddenCarIDs = {8};
      handler->highwayForbiddenCarIDs = {6, 8};
    });
    engine.RunFrames(40);  // past the first half-second cooldown
  }
  // Sets the index directly, so the browsing cooldown plays no part. The frame gives the handler
  // time to bring its buttons and price up to date.
  void show(int index) {
    showroom->carIndex = index;
    engine.Frame();
  }
  int coins() { return engine.prefs().GetInt("PlayerCoins"); }
};

TEST(Showroom, AFirstRunOwnsOnlyTheFirstVehicle) {
  Menu menu;
  // Ownership is one preference key per vehicle, and the first vehicle's key is written without
  // any purchase.
  EXPECT_EQ(menu.engine.prefs().GetInt("OwnedCarIndex0"), 1);
  menu.show(0);
  EXPECT_TRUE(menu.select->activeSelf());
  EXPECT_FALSE(menu.buy->activeSelf());
  for (int i = 1; i < 11; ++i) {
    menu.show(i);
    EXPECT_FALSE(menu.select->activeSelf()) << i;
    EXPECT_TRUE(menu.buy->activeSelf()) << i;
    EXPECT_EQ(menu.price->text, std::to_string(menu.handler->vehiclePrices[i])) << i;
  }
}

TEST(Showroom, ShortOfCoinsTellsHowManyAreMissing) {
  Menu menu(300);
  menu.show(1);
  menu.handler->BuyVehicle();
  EXPECT_TRUE(menu.shortage->activeSelf());
  // Vehicle 1 costs 500 and 300 are held, so 500 - 300 = 200 are missing.
  EXPECT_EQ(menu.shortageText->text, "You have to earn 200 tokens too. Or you can buy tokens from here!");
  EXPECT_FALSE(menu.engine.prefs().HasKey("OwnedCarIndex1"));
  EXPECT_EQ(menu.coins(), 300);
}

// A stored balance at the bottom of an int (a hand-edited store): the shortage it shows and the
// balance it keeps saturate instead of wrapping round.
TEST(Showroom, AShortageFromTheLowestBalanceSaturates) {
  // The lowest int is written as a subtraction because 2147483648 does not fit in an int, and
  // negating it would give a wider type.
  Menu menu(-2147483647 - 1);
  menu.show(10);
  menu.handler->BuyVehicle();
  EXPECT_TRUE(menu.shortage->activeSelf());
  // The true shortage is 6000 + 2147483648 = 2147489648, which is above the largest int, so the
  // text stops at 2147483647.
  EXPECT_EQ(menu.shortageText->text, "You have to earn 2147483647 tokens too. Or you can buy tokens from here!");
  EXPECT_EQ(menu.coins(), -2147483647 - 1);
  EXPECT_FALSE(menu.engine.prefs().HasKey("OwnedCarIndex10"));
}

TEST(Showroom, ExactlyThePriceBuysTheVehicleWithoutSelectingIt) {
  Menu menu(500);
  menu.show(1);
  menu.handler->BuyVehicle();
  EXPECT_FALSE(menu.shortage->activeSelf());
  EXPECT_EQ(menu.engine.prefs().GetInt("OwnedCarIndex1"), 1);
  EXPECT_EQ(menu.coins(), 0);
  EXPECT_FALSE(menu.engine.prefs().HasKey("CarIndex"));
  // The purchase is in the store already; the buttons are read after one more frame.
  menu.engine.Frame();
  EXPECT_TRUE(menu.select->activeSelf());
  EXPECT_FALSE(menu.buy->activeSelf());
}

TEST(Showroom, VehiclesAreBarredOnlyFromTheirStages) {
  struct Case {
    const char* stage;
    int vehicle;
    bool barred;
  };
  // Vehicle 6 tells the two lists apart: barred on the highway, allowed in the arena. The night
  // stage shows that more than one highway name counts as highway.
  for (Case c : {Case{"Town_Highway_Night", 6, true}, Case{"Town_Highway", 8, true}, Case{"Town_Highway", 3, false},
                 Case{"Arena", 8, true}, Case{"Arena", 6, false}, Case{"Free_Roam", 8, false}, Case{"", 6, false}}) {
    Menu menu(0, c.stage);
    // Owned beforehand, so a hidden select button can only come from the bar and not from a
    // missing purchase.
    menu.engine.prefs().SetInt("OwnedCarIndex" + std::to_string(c.vehicle), 1);
    menu.show(c.vehicle);
    EXPECT_EQ(menu.handler->forbidden, c.barred) << c.stage << " " << c.vehicle;
    EXPECT_EQ(menu.barred->activeSelf(), c.barred) << c.stage << " " << c.vehicle;
    EXPECT_EQ(menu.select->activeSelf(), !c.barred) << "owned, yet barred: " << c.stage << " " << c.vehicle;
  }
}

TEST(Showroom, BrowsingWrapsAroundBothWays) {
  Menu menu;
  menu.showroom->carIndex = 10;
  menu.showroom->positiveCarIndex();
  EXPECT_EQ(menu.showroom->carIndex, 0);
  // Lets the cooldown of the first press run out; otherwise the press back would be ignored.
  menu.engine.RunFrames(40);
  menu.showroom->negativeCarIndex();
  EXPECT_EQ(menu.showroom->carIndex, 10);
  GameObject* shown = menu.showroom->currentCar.get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "Tiger");
  EXPECT_EQ(shown->transform().position(), Vec3(0.0f, 0.2f, 4.0f));
  EXPECT_EQ(shown->GetComponent<vehicletest::MessageProbe>()->disables, 1) << "the shown vehicle is never driven";
}

TEST(Showroom, TwoPressesWithinHalfASecondSwitchOnce) {
  Menu menu;
  menu.showroom->positiveCarIndex();
  menu.engine.RunSeconds(0.3);
  // The presses fall at 0, about 0.3 and about 0.55 seconds. This one is ignored and does not
  // restart the cooldown: the third comes only 0.25 s after it, yet it counts because the first is
  // more than half a second old.
  menu.showroom->positiveCarIndex();
  EXPECT_EQ(menu.showroom->carIndex, 1);
  menu.engine.RunSeconds(0.25);
  menu.showroom->positiveCarIndex();
  EXPECT_EQ(menu.showroom->carIndex, 2);
  EXPECT_EQ(menu.engine.FindGameObjectsWithTag("Player").size(), 1u) << "the previous vehicle went";
}

TEST(Showroom, SwitchingHidesTheShortagePanel) {
  Menu menu(100);
  menu.show(2);
  // Vehicle 2 costs 800 and only 100 are held, so the panel opens.
  menu.handler->BuyVehicle();
  ASSERT_TRUE(menu.shortage->activeSelf());
  // No frame runs before the check, so the press itself has to close the panel.
  menu.showroom->positiveCarIndex();
  EXPECT_FALSE(menu.shortage->activeSelf());
}

TEST(Showroom, TheFlareLayerFollowsTheOptionEachTimeTheHandlerIsShown) {
  Menu off(0, "", 0);
  EXPECT_FALSE(off.flares->enabled());
  // Switched on by hand, so the layer goes off again only if enabling the handler reads the option
  // anew.
  off.flares->setEnabled(true);
  off.handler->setEnabled(false);
  off.handler->setEnabled(true);
  EXPECT_FALSE(off.flares->enabled());
  Menu on(0, "", 1);
  EXPECT_TRUE(on.flares->enabled());
}

TEST(Showroom, AVehicleWithoutAPriceCannotBeBought) {
  Menu menu(10000);
  // Leaves prices for vehicles 0 to 2, so vehicle 5 lies past the end of the list. With 10000
  // coins in hand, the refusal cannot be for lack of money.
  menu.handler->vehiclePrices.resize(3);
  menu.show(5);
  menu.handler->BuyVehicle();
  EXPECT_FALSE(menu.engine.prefs().HasKey("OwnedCarIndex5"));
  EXPECT_EQ(menu.coins(), 10000);
  EXPECT_TRUE(Debug::contains("ShowroomHandler: no price for vehicle 5; it cannot be bought", true));
}

// Four mode buttons, each with the two parts a lock shows in: an enabled collider means the mode
// can be pressed, an active "Price Label" child means it is still for sale. The list is filled
// during the build, so it is complete before the first frame.
struct Modes {
  Engine engine;
  LevelHandler* handler = nullptr;
  std::vector<GameObject*> buttons;
  Modes() {
    engine.Build([&](Engine& e) {
      handler = e.CreateObject("Modes")->AddComponent<LevelHandler>();
      for (int i = 0; i < 4; ++i) {
        GameObject* mode = e.CreateObject("Mode " + std::to_string(i));
        mode->AddComponent<BoxCollider>();
        e.CreateObject("Price Label", mode);
        handler->modes.emplace_back(mode);
        buttons.push_back(mode);
      }
    });
    engine.Frame();
  }
  bool pressable(int i) { return buttons[i]->GetComponent<BoxCollider>()->enabled(); }
  // The label is looked up in both states, so the search has to find it while it is hidden too.
  bool priced(int i) { return buttons[i]->FindChild("Price Label")->activeSelf(); }
};

TEST(DrivingModes, TheFirstTwoAreFreeAndTheRestLocked) {
  Modes modes;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(modes.pressable(i), i < 2) << i;
    EXPECT_EQ(modes.priced(i), i >= 2) << i;
  }
  modes.handler->Purchase(3);
  EXPECT_TRUE(modes.pressable(3));
  EXPECT_FALSE(modes.priced(3));
  // Buying mode 3 opens that one alone; mode 2 before it stays locked.
  EXPECT_FALSE(modes.pressable(2));
  EXPECT_EQ(modes.engine.prefs().GetInt("OwnedModeIndex3"), 1);
  // The buttons are numbered 0 to 3, so 9 has to be reported and not used as an index.
  modes.handler->Purchase(9);
  EXPECT_TRUE(Debug::contains("LevelHandler: no mode button 9", true));
}

}  // namespace
