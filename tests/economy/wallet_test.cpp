// The coin wallet: balance from the store, refresh every frame, the free-coin toggle and the
// lazy lookup across scene changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include <unistd.h>

#include "economy/ScoreManager.h"
#include "platform/engine.h"
#include "platform/ui/Text.h"
#include "shared/Keys.h"
#include "support/temp_dir.h"

using namespace eng;

namespace {

// Borrowed pointers into the objects buildWallet makes. The scene owns them, so they hold only
// until the next scene is loaded or the engine goes.
struct Wallet {
  ScoreManager* wallet = nullptr;
  Text* label = nullptr;
  GameObject* yesFace = nullptr;
  GameObject* noFace = nullptr;
};

// A scene's wallet as the hunting levels carry it: on "GameManager", with its label and the two
// faces of the free-coin toggle.
Wallet buildWallet(Engine& e) {
  Wallet w;
  GameObject* manager = e.CreateObject("GameManager");
  w.wallet = manager->AddComponent<ScoreManager>();
  w.label = e.CreateObject("Coins")->AddComponent<Text>();
  w.yesFace = e.CreateObject("YesFace");
  w.noFace = e.CreateObject("NoFace");
  w.wallet->scoreText = w.label;
  w.wallet->yes_btn = w.yesFace;
  w.wallet->no_btn = w.noFace;
  return w;
}

class WalletTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::clear(); }
  // A test that needs a starting balance must store it before calling this: the wallet has read
  // the key by the time Build returns, with no frame run.
  Wallet build() {
    Wallet w;
    // The callback fills w by reference and has run before Build returns, so the copy handed back
    // is complete.
    engine.Build([&](Engine& e) { w = buildWallet(e); });
    return w;
  }
  // Each test gets its own engine and so its own store. ScoreManager::watchVideo is static and
  // belongs to no engine.
  Engine engine;
};

}  // namespace

TEST_F(WalletTest, AFirstRunStartsWithNoCoinsAndShowsZero) {
  Wallet w = build();
  engine.Frame();
  EXPECT_EQ(w.wallet->score, 0);
  EXPECT_EQ(w.label->text, "0");
  // The fallback of -1 tells a missing key from a stored zero: 0 comes back only if the wallet
  // wrote it.
  EXPECT_EQ(engine.prefs().GetInt(keys::HightScore, -1), 0);
}

TEST_F(WalletTest, TheBalanceComesFromTheStoreAndEveryChangeIsStoredAtOnce) {
  engine.prefs().SetInt(keys::HightScore, 350);
  Wallet w = build();
  EXPECT_EQ(w.wallet->score, 350);
  w.wallet->AddScore(40);
  // No frame runs between the call and these checks, so AddScore itself must update label, key and
  // saved store. 350 + 40 gives 390.
  EXPECT_EQ(w.label->text, "390");
  EXPECT_EQ(engine.prefs().GetInt(keys::HightScore), 390);
  EXPECT_FALSE(engine.prefs().dirty()) << "an added amount is saved at once";
  w.wallet->AddScore(-90);
  EXPECT_EQ(engine.prefs().GetInt(keys::HightScore), 300) << "a negative amount subtracts";
}

TEST_F(WalletTest, SpendingMoreThanTheBalanceLeavesANegativeBalanceShownAndStored) {
  engine.prefs().SetInt(keys::HightScore, 100);
  Wallet w = build();
  // Spending is not checked against the balance: 100 - 600 goes below zero and is kept as a debt
  // of 500.
  w.wallet->MinusScore(600);
  EXPECT_EQ(w.wallet->score, -500);
  EXPECT_EQ(w.label->text, "-500");
  EXPECT_EQ(engine.prefs().GetInt(keys::HightScore), -500);
}

TEST_F(WalletTest, ADirectChangeOfTheBalanceReachesLabelAndKeyOnTheNextFrame) {
  Wallet w = build();
  engine.Frame();
  w.wallet->score = 1200;  // as a weapon purchase does
  // Writing the field skips AddScore, so the label still shows the old value until the per-frame
  // refresh compares it with the balance.
  EXPECT_EQ(w.label->text, "0");
  engine.Frame();
  EXPECT_EQ(w.label->text, "1200");
  EXPECT_EQ(engine.prefs().GetInt(keys::HightScore), 1200);
}

TEST_F(WalletTest, AWriteThatBypassesTheWalletIsOverwrittenFromMemory) {
  build();
  engine.Frame();
  // The balance in memory is 0 before and after this write, so a refresh that only looked for a
  // changed score would leave 99999 standing. The frame has to hold the score against the stored
  // value.
  engine.prefs().SetInt(keys::HightScore, 99999);
  engine.Frame();
  EXPECT_EQ(engine.prefs().GetInt(keys::HightScore), 0);
}

TEST_F(WalletTest, TheFreeCoinButtonPaysOnlyWhileTheToggleIsOff) {
  Wallet w = build();
  // With the toggle on, the click neither pays nor logs; the log line marks a payment and is
  // counted below.
  w.wallet->clickGetCoin();
  EXPECT_EQ(w.wallet->score, 0) << "the toggle is on when the game starts";
  EXPECT_FALSE(Debug::contains("clickGetCoin"));

  // yes() switches the toggle off and swaps the faces, so the face on show is the one that leads
  // back. Each click then pays 2000, and two make 4000.
  w.wallet->yes();
  EXPECT_FALSE(w.yesFace->activeSelf());
  EXPECT_TRUE(w.noFace->activeSelf());
  w.wallet->clickGetCoin();
  w.wallet->clickGetCoin();
  EXPECT_EQ(w.wallet->score, 4000);
  EXPECT_EQ(Debug::count("clickGetCoin"), 2);
  EXPECT_EQ(engine.prefs().GetInt(keys::HightScore), 4000);

  // no() undoes the swap and stops the payments, but takes back nothing already paid.
  w.wallet->no();
  EXPECT_TRUE(w.yesFace->activeSelf());
  EXPECT_FALSE(w.noFace->activeSelf());
  w.wallet->clickGetCoin();
  EXPECT_EQ(w.wallet->score, 4000);
}

TEST_F(WalletTest, TheGetCoinButtonPaysFourThousandWhateverTheToggle) {
  Wallet w = build();
  // The first call runs with the toggle on and the second with it off; 4000 each time makes 8000.
  w.wallet->getCoin();
  w.wallet->yes();
  w.wallet->getCoin();
  EXPECT_EQ(w.wallet->score, 8000);
  EXPECT_EQ(w.label->text, "8000");
}

TEST_F(WalletTest, AToggleFaceTheSceneForgotIsReportedAndTheToggleStillFlips) {
  Wallet w = build();
  // Cleared after the scene is built, so the error line has to come from yes() itself. The missing
  // face must not stop it before it flips the flag.
  w.wallet->yes_btn = nullptr;
  w.wallet->yes();
  EXPECT_TRUE(Debug::contains("ScoreManager: yes_btn is not set", true));
  EXPECT_FALSE(ScoreManager::watchVideo);
}

TEST_F(WalletTest, TheToggleAndTheBalanceCarryIntoTheNextScene) {
  engine.scenes().addScene("MainMenu", [](Engine& e) { buildWallet(e); });
  engine.scenes().addScene("Inventory", [](Engine& e) { buildWallet(e); });
  engine.StartFirstScene();
  // A Ref turns false once its object is destroyed, which a raw pointer could not show. That lets
  // the test ask about the old wallet after the scene change.
  Ref<ScoreManager> menuWallet = ScoreManager::Instance();
  ASSERT_TRUE(menuWallet);
  menuWallet->yes();
  menuWallet->clickGetCoin();
  engine.scenes().LoadScene("Inventory");
  // The new scene is looked at only after a frame has run, which completes the change asked for by
  // LoadScene.
  engine.Frame();

  ScoreManager* roomWallet = ScoreManager::Instance();
  ASSERT_NE(roomWallet, nullptr);
  EXPECT_FALSE(menuWallet) << "the menu's wallet went with its scene";
  // This is a new component, so its 2000 was read from the store and not handed over by the old
  // wallet. One more click makes 4000 only if the toggle is still off.
  EXPECT_EQ(roomWallet->score, 2000);
  roomWallet->clickGetCoin();
  EXPECT_EQ(roomWallet->score, 4000) << "the toggle stays off in the next scene";
}

TEST_F(WalletTest, InstanceFindsTheNewScenesWalletAndNoneInASceneWithout) {
  engine.scenes().addScene("A", [](Engine& e) { buildWallet(e); });
  engine.scenes().addScene("B", [](Engine& e) { buildWallet(e); });
  engine.scenes().addScene("Empty", [](Engine& e) { e.CreateObject("Nothing"); });
  engine.StartFirstScene();
  Ref<ScoreManager> first = ScoreManager::Instance();
  ASSERT_TRUE(first);

  engine.scenes().LoadScene("B");
  engine.Frame();
  EXPECT_FALSE(first) << "the first scene's wallet is gone";
  // The lookup kept from scene A points at a destroyed wallet by now, so Instance() has to notice
  // that and search again.
  ScoreManager* second = ScoreManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject()->name(), "GameManager");

  engine.scenes().LoadScene("Empty");
  engine.Frame();
  // With no wallet to find, the answer is null and not the pointer kept from scene B.
  EXPECT_EQ(ScoreManager::Instance(), nullptr);
}

TEST_F(WalletTest, AFrameWithAnUnchangedBalanceTouchesNoDisk) {
  // The directory and the counter are declared outside the inner block so that they outlive the
  // engine, which uses both through its store and the hook.
  const testsupport::TempDir dir("wallet-test");
  int writes = 0;
  {
    EngineOptions options;
    options.dataDir = dir.path().string();
    Engine onDisk(options);
    onDisk.prefs().setFaultHook([&](PreferenceStore::SaveStage stage) {
      // One save passes through several stages; counting only OpenTemp makes each save add one.
      if (stage == PreferenceStore::SaveStage::OpenTemp) ++writes;
      return true;
    });
    Wallet w;
    onDisk.Build([&](Engine& e) { w = buildWallet(e); });
    onDisk.Frame();
    EXPECT_EQ(writes, 1) << "the first frame stores the balance once";
    onDisk.RunFrames(30);
    EXPECT_EQ(writes, 1);
    w.wallet->AddScore(50);
    onDisk.RunFrames(30);
    // AddScore saves once by itself, and the thirty frames after it find nothing new to store: 1 +
    // 1 = 2.
    EXPECT_EQ(writes, 2);
  }
}

// A hand-edited store can hold a balance next to either end of the int range: every way coins
// come and go then stops at that end instead of wrapping round to the other sign.
TEST_F(WalletTest, CoinsStopAtTheEdgesOfTheIntRange) {
  constexpr int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
  // The lambdas capture nothing, so they convert to plain function pointers. The two rows that
  // subtract the lowest int differ: 0 - bottom is 2147483648, one past the top, and is clamped,
  // while -1 - bottom is exactly the top. Negating the amount first would overflow in both.
  const struct {
    const char* what;
    int stored;
    void (*change)(ScoreManager&);
    int expected;
  } cases[] = {
      {"a kill near the top", top - 10, [](ScoreManager& w) { w.AddScore(40); }, top},
      {"free coins near the top", top - 1000, [](ScoreManager& w) { w.getCoin(); }, top},
      {"a reward field change near the top", top - 5, [](ScoreManager& w) { w.changeBalance(2000); }, top},
      {"a negative amount near the bottom", bottom + 3, [](ScoreManager& w) { w.AddScore(-70); }, bottom},
      {"a large minus near the bottom", bottom + 100, [](ScoreManager& w) { w.MinusScore(top); }, bottom},
      {"minus the lowest int", 0, [](ScoreManager& w) { w.MinusScore(bottom); }, top},
      {"minus the lowest int from a debt", -1, [](ScoreManager& w) { w.MinusScore(bottom); }, top},
      {"a purchase within the range", 500, [](ScoreManager& w) { w.MinusScore(600); }, -100},
  };
  for (const auto& c : cases) {
    // A new engine for each row keeps one row's stored balance from reaching the next.
    Engine e;
    e.prefs().SetInt(keys::HightScore, c.stored);
    Wallet w;
    e.Build([&](Engine& b) { w = buildWallet(b); });
    e.Frame();
    c.change(*w.wallet);
    // The second frame shows that the refresh keeps the clamped value in label and key.
    e.Frame();
    EXPECT_EQ(w.wallet->score, c.expected) << c.what;
    EXPECT_EQ(e.prefs().GetInt(keys::HightScore), c.expected) << c.what;
    EXPECT_EQ(w.label->text, std::to_string(c.expected)) << c.what;
  }
}
