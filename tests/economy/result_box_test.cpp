// The result box: always the win face, with the coin total written once.
#include <gtest/gtest.h>

#include "economy/DisplayTotal.h"
#include "economy/MagicBox.h"
#include "platform/animation/Animator.h"
#include "platform/engine.h"
#include "platform/ui/Text.h"

using namespace eng;

namespace {

// Builds a result box with both faces and a platform to animate. The raw pointers are owned by the
// engine's scene and live as long as it does.
class ResultBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::clear();
    engine.Build([&](Engine& e) {
      box = e.CreateObject("MagicBox")->AddComponent<MagicBox>();
      GameObject* platform = e.CreateObject("Platform");
      animator = platform->AddComponent<Animator>();
      animator->addParameter("PlatformEngaged", AnimatorParameterType::Bool);
      win = e.CreateObject("Win");
      // Win starts hidden and Lose stays active, so both must be changed by the box for the first
      // test to pass.
      win->SetActive(false);
      GameObject* number = e.CreateObject("Total", win);
      label = number->AddComponent<Text>();
      // Its label is left unset on purpose: the component has to find the Text on its own object,
      // even though the parent is inactive.
      total = number->AddComponent<DisplayTotal>();
      lose = e.CreateObject("Lose");
      box->platform = platform;
      box->winLabel = win;
      box->looseLabel = lose;
    });
  }
  Engine engine;
  MagicBox* box = nullptr;
  Animator* animator = nullptr;
  GameObject* win = nullptr;
  GameObject* lose = nullptr;
  Text* label = nullptr;
  DisplayTotal* total = nullptr;
};

}  // namespace

TEST_F(ResultBoxTest, TheBoxShowsTheWinFaceWithTheTotal) {
  box->DisplayScore(240);
  EXPECT_TRUE(win->activeSelf());
  EXPECT_FALSE(lose->activeSelf());
  EXPECT_EQ(label->text, "240");
}

TEST_F(ResultBoxTest, TheTotalTakesTheTextOfItsOwnObjectAndShowsZero) {
  box->DisplayScore(0);
  EXPECT_EQ(total->label.get(), label);
  EXPECT_EQ(label->text, "0");
  total->Display(-15);
  EXPECT_EQ(label->text, "-15");
}

TEST_F(ResultBoxTest, TheBoxAnimationEngagesThePlatform) {
  // The method is called by its name, so renaming it breaks this test when it runs, not when it is
  // compiled.
  box->call("AnimateBox");
  EXPECT_TRUE(animator->GetBool("PlatformEngaged"));
}

TEST_F(ResultBoxTest, ABoxWithoutItsWinLabelOrPlatformReportsAndGoesOn) {
  // With both references gone the box must still hide the lose face and log one error for each.
  box->winLabel = nullptr;
  box->platform = nullptr;
  box->DisplayScore(10);
  box->call("AnimateBox");
  EXPECT_FALSE(lose->activeSelf());
  EXPECT_TRUE(Debug::contains("MagicBox: winLabel is not set", true));
  EXPECT_TRUE(Debug::contains("MagicBox: no animation controller on the platform", true));
}
