// The weapon room: set-up on a fresh store, browsing, buying, advert grants and trials, and the
// start of the hunt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/ScoreManager.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shared/Keys.h"
#include "weapons/WeaponSwitch.h"
#include "TestPublisher.h"

using eng::Engine;
using eng::GameObject;
using eng::PlayerPrefs;

namespace {

// Indexed by weapon. The first is free, and the others give the buying tests their exact limits,
// such as 250 for weapon 2.
const std::vector<int> kPrices = {0, 100, 250, 400, 900};

// Handles to the objects of a built room. They belong to the engine passed to buildRoom and must
// not be used after it, or after the object itself is destroyed.
struct Room {
  WeaponSwitch* room = nullptr;
  ScoreManager* wallet = nullptr;
  std::vector<GameObject*> models;
};

// The "Inventory" scene with five weapons, the hunting scenes it can start and a menu to go back to.
Room buildRoom(Engine& engine, int coins = 0) {
  // The two languages give different names for the same keys, so the label tests can tell which
  // table was read; they expect the Chinese one.
  engine.resources().addText("zh", "gun0=手枪\ngun1=步枪\ngun2=霰弹枪\ngun3=狙击枪\ngun4=火箭筒\n");
  engine.resources().addText("en", "gun0=Pistol\ngun1=Rifle\ngun2=Shotgun\ngun3=Sniper\ngun4=Rocket\n");
  // A scene has to be registered before it can be loaded. These are the two hunts and the menu
  // that the tests end up in.
  for (const char* scene : {"Jungle", "Jungle1", "MainMenu"})
    engine.scenes().addScene(scene, [](Engine& e) { e.CreateObject("Level"); });
  // The coin balance is stored under this key. It is written before the build so that the wallet
  // starts with it.
  PlayerPrefs::SetInt("HightScore", coins);
  Room r;
  engine.Build([&](Engine& e) {
    GameObject* object = e.CreateObject("WeaponSwitch");
    WeaponSwitch* room = r.room = object->AddComponent<WeaponSwitch>();
    r.wallet = e.CreateObject("Wallet")->AddComponent<ScoreManager>();
    room->loadingText = e.CreateObject("LoadingText")->AddComponent<eng::Text>();
    room->loadingImg = e.CreateObject("LoadingBar")->AddComponent<eng::Image>();
    // The per-weapon lists run in parallel: index i in each one describes weapon i. The factors
    // 10, 20, 30 and 40 differ so that a slider fed from the wrong list would show a wrong number.
    for (int i = 0; i < static_cast<int>(kPrices.size()); ++i) {
      r.models.push_back(e.CreateObject("Weapon" + std::to_string(i)));
      room->weapon.push_back(r.models.back());
      room->damagesValues.push_back(10.0f * i);
      room->rangeValues.push_back(20.0f * i);
      room->powerValues.push_back(30.0f * i);
      room->ammoValues.push_back(40.0f * i);
      room->gameObjectNames.push_back("gun" + std::to_string(i));
    }
    room->prices = kPrices;
    auto statBar = [&](const char* name) {
      auto* bar = e.CreateObject(name)->AddComponent<eng::Slider>();
      // The largest value is 40 * 4 = 160, so a maximum of 200 cuts nothing off.
      bar->maxValue = 200.0f;
      return bar;
    };
    room->damageSlider = statBar("Damage");
    room->rangeSlider = statBar("Range");
    room->powerSlider = statBar("Power");
    room->ammoSlider = statBar("Ammo");
    room->playButton = e.CreateObject("Play");
    room->lockButton = e.CreateObject("Lock");
    room->priceText = e.CreateObject("Price")->AddComponent<eng::Text>();
    room->ancientModeText = e.CreateObject("AncientText")->AddComponent<eng::Text>();
    room->nameText = e.CreateObject("Name")->AddComponent<eng::Text>();
    room->NotEnough = e.CreateObject("NotEnough");
    // Starts hidden, as do the splash and the add-coins button below, so a test that finds one
    // active knows the room turned it on.
    room->NotEnough->SetActive(false);
    room->buy = e.CreateObject("Buy");
    room->Unloced = e.CreateObject("Owned");
    room->onlyAncientMode = e.CreateObject("OnlyAncient");
    room->loadingSplash = e.CreateObject("LoadingSplash");
    room->loadingSplash->SetActive(false);
    room->addMoreBtn = e.CreateObject("AddMore");
    room->addMoreBtn->SetActive(false);
    // Left active, because browsing is expected to hide it.
    room->freeBtn = e.CreateObject("Free");
  });
  // No frame has run yet. A test can still add components to the room before it calls Frame() and
  // the room starts working.
  return r;
}

// Gives each model's own active flag in weapon order, ready to compare with a list of five values.
std::vector<bool> modelsShown(const Room& r) {
  std::vector<bool> shown;
  for (GameObject* model : r.models) shown.push_back(model->activeSelf());
  return shown;
}

}  // namespace

TEST(WeaponRoom, AFreshInstallOwnsTheFirstWeaponOnly) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  eng::Time::setTimeScale(0.0f);  // as a paused level leaves it
  Room r = buildRoom(engine);
  engine.Frame();

  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("currentWeapon0"), 1);
  // An unowned weapon has no key at all, which is stricter than reading back a zero.
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(PlayerPrefs::HasKey(keys::weaponKey(i))) << i;
  // Opening the room publishes exactly one state. Later tests expect this 8 at the head of their
  // lists.
  EXPECT_EQ(publisher.states(), std::vector<int>{8});
  EXPECT_FALSE(r.room->ancientModeText->gameObject()->activeSelf());
  EXPECT_FALSE(r.room->onlyAncientMode->activeSelf());
  EXPECT_TRUE(r.room->addMoreBtn->activeSelf());
  EXPECT_TRUE(r.room->playButton->activeSelf());
  EXPECT_TRUE(r.room->Unloced->activeSelf());
  EXPECT_FALSE(r.room->buy->activeSelf());
  EXPECT_FALSE(r.room->lockButton->activeSelf());
  EXPECT_EQ(r.room->priceText->text, "0");
  EXPECT_EQ(r.room->nameText->text, "手枪");

  engine.RunSeconds(0.5);  // the model switch waits 0.45 s
  // The labels and buttons were right after one frame, but the models are compared only once the
  // delayed switch is over.
  EXPECT_EQ(modelsShown(r), (std::vector<bool>{true, false, false, false, false}));

  r.room->call("nextVehicle");
  engine.Frame();
  EXPECT_TRUE(r.room->buy->activeSelf());
  EXPECT_FALSE(r.room->playButton->activeSelf());
  EXPECT_EQ(r.room->priceText->text, "100");
  EXPECT_EQ(r.room->nameText->text, "步枪");
  // Weapon 1 has damage 10 * 1 and ammo 40 * 1, which are the first and last of the four stat
  // lists.
  EXPECT_FLOAT_EQ(r.room->damageSlider->value, 10.0f);
  EXPECT_FLOAT_EQ(r.room->ammoSlider->value, 40.0f);
}

TEST(WeaponRoom, TheAddCoinsControlShowsOnlyWhenAdvertsCanBeShown) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, false);
  Room r = buildRoom(engine);
  engine.Frame();
  EXPECT_FALSE(r.room->addMoreBtn->activeSelf());
  // Calling the action directly, past the hidden button, must not request a video either.
  r.room->call("AddCoins");
  EXPECT_EQ(publisher.videosRequested(), 0);
}

TEST(WeaponRoom, BrowsingWrapsAroundAtBothEnds) {
  struct Row {
    const char* name;
    int from;
    const char* operation;
    int to;
    bool freeButtonHidden;  // hidden when leaving the first weapon or stepping on past it
  };
  // The weapon arrived at does not decide the button alone: next from 4 lands on 0 and leaves it
  // visible, while previous from 1 also lands on 0 and hides it.
  const std::vector<Row> rows = {
      {"next from the first", 0, "nextVehicle", 1, true},
      {"next from the last", 4, "nextVehicle", 0, false},
      {"previous from the first", 0, "preVehicle", 4, true},
      {"previous from the second", 1, "preVehicle", 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Engine engine(onAndroid());
    TestPublisher publisher(engine, true);
    Room r = buildRoom(engine);
    engine.Frame();
    // The index is set directly, so the free button is still untouched when the one step under
    // test is made.
    r.room->current = row.from;
    r.room->call(row.operation);
    EXPECT_EQ(r.room->current, row.to);
    EXPECT_EQ(r.room->freeBtn->activeSelf(), !row.freeButtonHidden);
    // The index changes at once, but the models follow after the 0.45 s wait.
    engine.RunSeconds(0.5);
    std::vector<bool> expected(5, false);
    expected[row.to] = true;
    EXPECT_EQ(modelsShown(r), expected);
  }
}

TEST(WeaponRoom, BrowsingSendsTheShownModelOffAndReplaysTheNameClip) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Room r = buildRoom(engine);
  eng::Animator* model = nullptr;
  eng::Animation* nameClips = nullptr;
  // A second build adds the animation parts to the existing room before its first frame.
  engine.Build([&](Engine&) {
    model = r.models[0]->AddComponent<eng::Animator>();
    model->addParameter("Exit", eng::AnimatorParameterType::Trigger);
    nameClips = r.room->nameText->gameObject()->AddComponent<eng::Animation>();
    // With automatic play off, the clip can run only if browsing starts it; the check after the
    // first frame confirms that it is still silent.
    nameClips->playAutomatically = false;
    nameClips->addClip("objName", 1.0f);
  });
  engine.Frame();
  EXPECT_FALSE(nameClips->IsPlaying("objName"));
  r.room->call("nextVehicle");
  // Both effects are read with no frame in between, so the browsing call itself has to cause them.
  EXPECT_TRUE(model->GetBool("Exit"));
  EXPECT_TRUE(nameClips->IsPlaying("objName"));
}

// Steps are made at 0, 0.2 and 0.3 s, so with a 0.45 s wait their switches fall due at about 0.45,
// 0.65 and 0.75 s. The run ends at 0.9 s, when an earlier switch could no longer be pending, and
// only weapon 3 may be visible.
TEST(WeaponRoom, QuickBrowsingLeavesTheLastChosenModelShown) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Room r = buildRoom(engine);
  engine.Frame();
  r.room->call("nextVehicle");
  engine.RunSeconds(0.2);
  r.room->call("nextVehicle");
  engine.RunSeconds(0.1);
  r.room->call("nextVehicle");
  engine.RunSeconds(0.6);
  EXPECT_EQ(modelsShown(r), (std::vector<bool>{false, false, false, true, false}));
}

TEST(WeaponRoom, BuyingAtExactlyThePriceLeavesNoCoins) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  // The balance equals the price of weapon 2, which tests the limit itself: 250 must be enough.
  Room r = buildRoom(engine, 250);
  engine.Frame();
  r.room->current = 2;
  r.room->call("BuyObject");
  EXPECT_EQ(PlayerPrefs::GetInt("currentWeapon2"), 1);
  EXPECT_EQ(r.wallet->score, 0);
  EXPECT_EQ(publisher.videosRequested(), 0);
  // The wallet's score drops during the purchase, while the stored balance is checked one frame
  // later.
  engine.Frame();
  EXPECT_EQ(PlayerPrefs::GetInt("HightScore"), 0);
  EXPECT_TRUE(r.room->playButton->activeSelf());
}

TEST(WeaponRoom, OneCoinShortOffersAnAdvertThatGivesTheWeaponForFree) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Room r = buildRoom(engine, 249);
  engine.Frame();
  r.room->current = 2;
  r.room->call("BuyObject");
  // Asking for the advert grants nothing yet; the weapon arrives only once the video has been
  // watched.
  EXPECT_FALSE(PlayerPrefs::HasKey("currentWeapon2"));
  EXPECT_EQ(publisher.videosRequested(), 1);
  ASSERT_TRUE(publisher.watchVideo());
  EXPECT_EQ(PlayerPrefs::GetInt("currentWeapon2"), 1);
  // The weapon was paid for by watching, so the 249 coins stay.
  EXPECT_EQ(r.wallet->score, 249);
  EXPECT_FALSE(r.room->NotEnough->activeSelf());
  EXPECT_TRUE(eng::Debug::contains("2", true));
}

TEST(WeaponRoom, OneCoinShortWithoutAdvertsShowsTheNotice) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, false);
  // Weapon 1 costs 100. With no advert to offer, the notice takes the place of the video request.
  Room r = buildRoom(engine, 99);
  engine.Frame();
  r.room->current = 1;
  r.room->call("BuyObject");
  EXPECT_TRUE(r.room->NotEnough->activeSelf());
  EXPECT_FALSE(PlayerPrefs::HasKey("currentWeapon1"));
  EXPECT_EQ(r.wallet->score, 99);
  EXPECT_EQ(publisher.videosRequested(), 0);
}

TEST(WeaponRoom, AnAdvertLeftUnwatchedGivesNothing) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  // A playable mode is stored, so a trial that started without its video would show the loading
  // splash and fail the test.
  PlayerPrefs::SetString("mode", "modernDay");
  Room r = buildRoom(engine, 0);
  engine.Frame();
  r.room->current = 3;
  // With no coins and a price of 400, this purchase falls back to an advert and makes the first of
  // the four requests counted at the end.
  r.room->call("BuyObject");
  r.room->call("ClickFreeWeapon");
  r.room->call("clickFreeUseWeapon");
  r.room->call("AddCoins");
  // Watching is never reported, so the frames give a late reward the chance to show itself.
  engine.RunFrames(5);
  EXPECT_FALSE(PlayerPrefs::HasKey("currentWeapon3"));
  EXPECT_EQ(r.wallet->score, 0);
  EXPECT_FALSE(r.room->loadingSplash->activeSelf());
  EXPECT_EQ(publisher.videosRequested(), 4);
}

TEST(WeaponRoom, TheFreeWeaponIsTheOneShownWhenTheVideoEnds) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Room r = buildRoom(engine);
  engine.Frame();
  r.room->current = 1;
  r.room->call("ClickFreeWeapon");
  // The video was requested on weapon 1, and this moves on to weapon 2 before it ends. The grant
  // must use the index at the end of the video, not the one at the click.
  r.room->call("nextVehicle");
  publisher.watchVideo();
  EXPECT_FALSE(PlayerPrefs::HasKey("currentWeapon1"));
  EXPECT_EQ(PlayerPrefs::GetInt("currentWeapon2"), 1);
}

TEST(WeaponRoom, TheTrialTakesAnUnownedWeaponIntoTheHunt) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  PlayerPrefs::SetString("mode", "modernDay");
  Room r = buildRoom(engine);
  engine.Frame();
  r.room->current = 4;
  r.room->call("clickFreeUseWeapon");
  ASSERT_TRUE(publisher.watchVideo());
  // The key without a number holds the weapon taken into the hunt; the numbered keys record
  // ownership. A trial writes the first and leaves the second alone.
  EXPECT_EQ(PlayerPrefs::GetInt("currentWeapon"), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("currentWeapon4"));
  EXPECT_TRUE(r.room->loadingSplash->activeSelf());
  // Three seconds cover the loading frames and the hold before the scene opens.
  engine.RunSeconds(3.0);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Jungle");
}

TEST(WeaponRoom, AWatchedCoinAdvertPaysTwoThousand) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Room r = buildRoom(engine, 15);
  engine.Frame();
  r.room->call("AddCoins");
  ASSERT_TRUE(publisher.watchVideo());
  // 15 coins plus the reward of 2000.
  EXPECT_EQ(r.wallet->score, 2015);
  // Checked with no frame run since the video, so the reward has to be stored right away.
  EXPECT_EQ(PlayerPrefs::GetInt("HightScore"), 2015);
}

// One watched new-gun advert grants one weapon: the next unowned one, once.
TEST(WeaponRoom, ANewGunRewardGrantsTheNextUnownedWeaponOnce) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  // With 0, 1 and 3 owned, the next unowned weapon is 2, and after that 4.
  for (int owned : {0, 1, 3}) PlayerPrefs::SetInt(keys::weaponKey(owned), 1);
  PlayerPrefs::SetInt("currentWeapon", 0);
  PlayerPrefs::SetInt("GetANewGun", 1);
  Room first = buildRoom(engine);
  engine.Frame();
  EXPECT_EQ(PlayerPrefs::GetInt("currentWeapon2"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("currentWeapon4"));
  // Clearing the flag is what stops the next opening of the room from granting again.
  EXPECT_EQ(PlayerPrefs::GetInt("GetANewGun"), 0);

  // Only the room object goes; the ownership keys and the flag live in the preferences and carry
  // over to the new room.
  engine.Destroy(first.room->gameObject());
  Room second = buildRoom(engine);  // the room opened again without a new reward
  engine.Frame();
  EXPECT_FALSE(PlayerPrefs::HasKey("currentWeapon4"));

  PlayerPrefs::SetInt("GetANewGun", 1);  // the next reward
  engine.Destroy(second.room->gameObject());
  buildRoom(engine);
  engine.Frame();
  // Weapon 3 is already owned, so the search passes over it to 4.
  EXPECT_EQ(PlayerPrefs::GetInt("currentWeapon4"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("GetANewGun"), 0);
}

TEST(WeaponRoom, ANewGunRewardWithEveryWeaponOwnedIsClearedToo) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt(keys::weaponKey(i), 1);
  PlayerPrefs::SetInt("GetANewGun", 1);
  buildRoom(engine);
  engine.Frame();
  EXPECT_EQ(PlayerPrefs::GetInt("GetANewGun"), 0);
  // The search must stop at the end of the list and not record a sixth weapon. The reward is still
  // used up, or it would stay pending.
  EXPECT_FALSE(PlayerPrefs::HasKey("currentWeapon5"));
}

TEST(WeaponRoom, PlayStartsTheHuntOfTheModernModesOnly) {
  struct Row {
    const char* mode;  // nullptr: never chosen
    const char* scene; // nullptr: nothing loads
  };
  // The mode is matched as a whole: "notModern" loads nothing, just like a mode that was never
  // stored.
  const std::vector<Row> rows = {
      {"modernDay", "Jungle"}, {"modernNight", "Jungle1"}, {"ancient", nullptr}, {"notModern", nullptr}, {nullptr, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode ? row.mode : "no mode");
    Engine engine(onAndroid());
    TestPublisher publisher(engine, true);
    if (row.mode) PlayerPrefs::SetString("mode", row.mode);
    Room r = buildRoom(engine);
    engine.Frame();
    // Removes what opening the room logged, so the banner line below can come only from Play.
    eng::Debug::clear();
    r.room->current = 0;
    r.room->call("Play");
    EXPECT_EQ(PlayerPrefs::GetInt("currentWeapon"), 0);
    EXPECT_TRUE(eng::Debug::contains("banner 开始游戏"));
    // The splash appears only when a scene will follow; otherwise it would cover the room with
    // nothing to replace it.
    EXPECT_EQ(r.room->loadingSplash->activeSelf(), row.scene != nullptr);
    engine.RunSeconds(3.0);
    // The room was built without loading a named scene, so an empty name means that nothing was
    // loaded.
    EXPECT_EQ(engine.scenes().activeSceneName(), row.scene ? row.scene : "");
    // State 9 follows the opening 8 only when the hunt starts.
    EXPECT_EQ(publisher.states(), row.scene ? (std::vector<int>{8, 9}) : (std::vector<int>{8}));
  }
}

TEST(WeaponRoom, TheLoadingCaptionTurnsToDinosaursOnlyAtNinetyPercent) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  PlayerPrefs::SetString("mode", "modernNight");
  Room r = buildRoom(engine);
  engine.Frame();
  r.room->call("Play");

  struct Seen {
    std::string caption;
    float fill;
  };
  // The first entry is taken right after Play, before a frame has run, so entry n shows the screen
  // after n frames.
  std::vector<Seen> seen{{r.room->loadingText->text, r.room->loadingImg->fillAmount}};
  for (int frame = 0; frame < 4; ++frame) {
    engine.Frame();
    seen.push_back({r.room->loadingText->text, r.room->loadingImg->fillAmount});
  }
  // Progress 0, 0, 0.3, 0.6 (nothing updated), then 0.9.
  EXPECT_EQ(seen[0].caption, "正在生成场景...");
  EXPECT_EQ(seen[0].fill, 0.0f);
  EXPECT_EQ(seen[2].caption, "正在生成场景...");
  EXPECT_FLOAT_EQ(seen[2].fill, 0.3f);
  EXPECT_EQ(seen[3].caption, "正在生成场景...");
  // At progress 0.6 the bar still stands at 0.3. It is not redrawn until 0.9, where it jumps to
  // full and the caption changes.
  EXPECT_FLOAT_EQ(seen[3].fill, 0.3f);
  EXPECT_EQ(seen[4].caption, "正在生成恐龙...");
  EXPECT_EQ(seen[4].fill, 1.0f);

  // Counted from the frame that changed the caption, the scene is still closed after 1.9 s and
  // open by 2.1 s, which puts the hold at about two seconds.
  engine.RunSeconds(1.9);
  EXPECT_EQ(engine.scenes().activeSceneName(), "");
  engine.RunSeconds(0.2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Jungle1");
}

TEST(WeaponRoom, BackGoesToTheMainMenuBehindTheOverlay) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Room r = buildRoom(engine);
  engine.Frame();
  r.room->call("back");
  EXPECT_TRUE(r.room->loadingSplash->activeSelf());
  // Five frames are enough here, so going back has no two-second hold like the one before a hunt.
  engine.RunFrames(5);
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
}

TEST(WeaponRoom, UnownedWeaponsAreLoggedWhileBrowsingWithAdverts) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Room r = buildRoom(engine);
  engine.Frame();
  // Opening the room may log lines of its own; clearing them makes the count of one belong to this
  // single step.
  eng::Debug::clear();
  r.room->call("nextVehicle");
  EXPECT_TRUE(eng::Debug::contains("1"));
  EXPECT_EQ(eng::Debug::count("no have weapon"), 1);
  r.room->call("openInsert");
  EXPECT_EQ(publisher.states(), (std::vector<int>{8, 2}));
}

TEST(WeaponRoom, BrokenSceneDataIsReportedAndTheRoomGoesOn) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  PlayerPrefs::SetInt("currentWeapon", 12);  // a weapon this room does not have
  WeaponSwitch* empty = nullptr;
  // This room has no lists, no labels and no wallet, so each action has to check before it reads.
  engine.Build([&](Engine& e) { empty = e.CreateObject("WeaponSwitch")->AddComponent<WeaponSwitch>(); });
  engine.RunFrames(2);
  EXPECT_TRUE(eng::Debug::contains("WeaponSwitch: the room has no weapons", true));
  EXPECT_TRUE(eng::Debug::contains("WeaponSwitch: the stored weapon 12 is not in this room", true));
  empty->call("nextVehicle");
  empty->call("preVehicle");
  // With nothing to step through, neither direction may move the index; wrapping back from 0 would
  // otherwise give -1.
  EXPECT_EQ(empty->current, 0);
  empty->call("BuyObject");
  EXPECT_TRUE(eng::Debug::contains("WeaponSwitch: no coin wallet in the room, nothing bought", true));

  // Short per-weapon lists: the missing entries are reported once, not every frame.
  WeaponSwitch* room = nullptr;
  engine.Build([&](Engine& e) {
    room = e.CreateObject("ShortRoom")->AddComponent<WeaponSwitch>();
    room->weapon = {e.CreateObject("W0"), e.CreateObject("W1")};
    // Two weapons but one price and no damage values, so weapon 1 lacks both entries.
    room->prices = {0};
    room->priceText = e.CreateObject("Price")->AddComponent<eng::Text>();
    room->damageSlider = e.CreateObject("Damage")->AddComponent<eng::Slider>();
  });
  eng::Debug::clear();
  engine.RunFrames(3);
  room->call("nextVehicle");
  // Three more frames with weapon 1 shown would repeat each message if it were logged on every
  // update.
  engine.RunFrames(3);
  EXPECT_EQ(eng::Debug::count("WeaponSwitch: weapon 1 has no price"), 1);
  EXPECT_EQ(eng::Debug::count("WeaponSwitch: weapon 1 has no damage value"), 1);
}

TEST(WeaponRoom, AShownIndexOutsideTheListIsReportedNeverRead) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  // 5000 coins are more than the dearest weapon costs, so a refusal can come only from the index.
  Room r = buildRoom(engine, 5000);
  engine.Frame();
  eng::Debug::clear();
  r.room->current = -2;  // written from outside the room's own browsing
  engine.Frame();
  EXPECT_EQ(eng::Debug::count("WeaponSwitch: weapon -2 has no price"), 1);
  r.room->call("BuyObject");
  // The ending "nothing bought" tells the refused purchase apart from the message logged when the
  // price was to be shown.
  EXPECT_EQ(eng::Debug::count("WeaponSwitch: weapon -2 has no price, nothing bought"), 1);
  EXPECT_EQ(r.wallet->score, 5000);
  r.room->call("nextVehicle");
  // Next simply adds one, from -2 to -1, which is still outside the list. Previous then goes to
  // the last weapon instead of down to -2.
  EXPECT_EQ(r.room->current, -1);
  r.room->call("preVehicle");
  EXPECT_EQ(r.room->current, 4);  // back inside the list, from the last weapon
}
