// The cross-promotion row: one entry shown, a tap moves the stored index on and opens the link.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/Button.h"
#include "shared/Keys.h"
#include "shell/CrossPromoManager.h"
#include "ShellTestSupport.h"

using eng::Engine;
using eng::GameObject;

namespace {

// These tests build a promotion row of a chosen length, tap it and compare three things: the
// stored index, the active flags of the entries and the links the app opened. The index lives in
// the preferences under keys::CrossEnable, so a test can store a value before building the row to
// imitate an earlier run. A tap moves the index on, shows the entry it names and passes the link
// to the app. The entries belong to the engine's scene, so a PromoRow must not outlive its engine.
struct PromoRow {
  CrossPromoManager* promo = nullptr;
  std::vector<GameObject*> entries;
};

// No frame is run, since the row has already chosen its entry when Build returns. A stored index
// must therefore be set before this call.
PromoRow buildRow(Engine& engine, int entryCount) {
  PromoRow row;
  engine.Build([&](Engine& e) {
    row.promo = e.CreateObject("CrossPromo")->AddComponent<CrossPromoManager>();
    for (int i = 0; i < entryCount; ++i) {
      GameObject* entry = e.CreateObject("Game" + std::to_string(i));
      row.entries.push_back(entry);
      row.promo->_GameDataPause.push_back(entry);
    }
  });
  return row;
}

// Gives the entries' own active flags in row order, so position i in the result matches stored
// index i.
std::vector<bool> visible(const PromoRow& row) {
  std::vector<bool> out;
  for (GameObject* entry : row.entries) out.push_back(entry->activeSelf());
  return out;
}

constexpr const char* kLink = "https://example.com/dino";

}  // namespace

TEST(CrossPromotion, ThreeEntriesRotateOneTwoZeroOneAndOnlyTheStoredOneShows) {
  Engine engine;
  PromoRow row = buildRow(engine, 3);
  EXPECT_EQ(visible(row), (std::vector<bool>{true, false, false}));
  std::vector<int> stored;
  GameObject* tapArea = engine.CreateObject("GameButton");
  auto* button = tapArea->AddComponent<eng::Button>();
  // The button finds the method by its name and hands it the link as text, so this test covers the
  // bound call as well as the method, which the other tests call directly.
  button->addBinding(row.promo, "DownloadGame", std::string(kLink));
  for (int tap = 0; tap < 4; ++tap) {
    ASSERT_TRUE(button->press());
    int index = engine.prefs().GetInt(keys::CrossEnable);
    stored.push_back(index);
    std::vector<bool> shown = visible(row);
    EXPECT_TRUE(shown[static_cast<std::size_t>(index)]);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 1);
  }
  // From index 0 each tap adds one: 1, then 2, then 3 is past the last entry and becomes 0, and
  // the fourth tap gives 1 again.
  EXPECT_EQ(stored, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_FALSE(engine.prefs().dirty());
  EXPECT_EQ(engine.app().openedLinks(), std::vector<std::string>(4, kLink));
}

TEST(CrossPromotion, ASingleEntryKeepsIndexZero) {
  Engine engine;
  PromoRow row = buildRow(engine, 1);
  // With one entry the next index would be 1, which is already outside the row, so both taps come
  // back to 0.
  row.promo->DownloadGame(kLink);
  row.promo->DownloadGame(kLink);
  EXPECT_EQ(engine.prefs().GetInt(keys::CrossEnable), 0);
  EXPECT_EQ(visible(row), (std::vector<bool>{true}));
}

TEST(CrossPromotion, AStoredIndexOutsideTheRowShowsNothingUntilATapStartsOver) {
  // The values cover the first index past the end, one further out, two negative ones and the
  // largest int, where adding one would overflow. One tap must bring each of them to 0.
  for (int stored : {3, 5, -1, -2, 2147483647}) {
    SCOPED_TRACE(stored);
    Engine engine;
    engine.prefs().SetInt(keys::CrossEnable, stored);
    eng::Debug::clear();
    PromoRow row = buildRow(engine, 3);
    EXPECT_TRUE(eng::Debug::contains("Nothing"));
    EXPECT_EQ(visible(row), (std::vector<bool>{true, true, true}));  // as the scene built them
    EXPECT_EQ(engine.prefs().GetInt(keys::CrossEnable), stored);
    row.promo->DownloadGame(kLink);
    EXPECT_EQ(engine.prefs().GetInt(keys::CrossEnable), 0);
    EXPECT_EQ(visible(row), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(eng::Debug::contains("0"));
  }
}

TEST(CrossPromotion, NoEntriesLogNothingForAnyStoredIndex) {
  for (int stored : {0, 3}) {
    SCOPED_TRACE(stored);
    Engine engine;
    engine.prefs().SetInt(keys::CrossEnable, stored);
    eng::Debug::clear();
    // With no entries even index 0 lies outside the row, so both stored values lead to the same
    // message, and a tap still leaves a valid 0 behind.
    PromoRow row = buildRow(engine, 0);
    EXPECT_TRUE(eng::Debug::contains("Nothing"));
    row.promo->DownloadGame(kLink);
    EXPECT_EQ(engine.prefs().GetInt(keys::CrossEnable), 0);
  }
}

TEST(CrossPromotion, OnlyWebAndStoreLinksAreOpened) {
  Engine engine;
  // Two entries and three taps take the index from 0 to 1, back to 0 and to 1 again, so the final
  // value also shows that refused links were counted.
  PromoRow row = buildRow(engine, 2);
  eng::Debug::clear();
  row.promo->DownloadGame("market://details?id=com.example.dino");
  row.promo->DownloadGame("file:///etc/passwd");
  row.promo->DownloadGame("");
  EXPECT_EQ(engine.app().openedLinks(), (std::vector<std::string>{"market://details?id=com.example.dino"}));
  EXPECT_TRUE(loggedErrorStartingWith("Refused to open link"));
  // The rotation moves on with every tap, whatever the link.
  EXPECT_EQ(engine.prefs().GetInt(keys::CrossEnable), 1);
}

TEST(CrossPromotion, AMissingEntryIsReportedAndTheOthersStillRotate) {
  Engine engine;
  PromoRow row = buildRow(engine, 3);
  eng::Debug::clear();
  // Entry 1 is the one the next tap would show. The frame completes its destruction, and from then
  // on row.entries[1] must not be read, so only entry 0 is checked.
  engine.Destroy(row.entries[1]);
  engine.Frame();
  row.promo->DownloadGame(kLink);
  EXPECT_TRUE(eng::Debug::contains("CrossPromoManager: promotion entry 1 is missing", true));
  EXPECT_FALSE(row.entries[0]->activeSelf());
}
