// The hunting screens' layout tables and view rules: what a screen shows when it opens, one face
// of each choice, and a table that names objects a scene lacks.
#include <gtest/gtest.h>

#include "content/hunting/SceneKit.h"
#include "content/hunting/ViewRules.h"
#include "platform/engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace content;

TEST(ScreenLayout, APlaceMovesItsWidgetSkipsMissingOnesAndLeavesUnnamedOnesAlone) {
  eng::Engine engine;
  eng::GameObject* canvas = nullptr;
  eng::RectTransform* own = nullptr;
  engine.Build([&](eng::Engine& e) {
    canvas = panel(e, "Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* card = panel(e, "Offer", canvas);
    // The button gets no target and no operation, as only its place on the screen matters here.
    button(e, "Watch", card, nullptr, "");
    own = panel(e, "Unplaced", canvas)->GetComponent<eng::RectTransform>();
    // A position no table entry mentions, so any change to it would show that apply() touches
    // widgets it was not told about.
    own->anchoredPosition = eng::Vec2(12, 34);
    // The card's size is handed to inCard() directly, so "Watch" can be placed before the card
    // exists. The third entry names a widget that is not there and must be skipped without being
    // created. Only the last one carries Create, and First puts the new card ahead of its
    // siblings.
    layout::apply(canvas,
                  {{"Offer", layout::At::Stretch, 0, 0, 0, 0, layout::Look::Scrim},
                   layout::inCard({560, 300}, "Offer/Watch", layout::At::TopCentre, 0, 180, 360, 80, layout::Look::Offer),
                   {"Offer/NoSuchButton", layout::At::TopLeft, 24, 24, 100, 56, layout::Look::Secondary},
                   {"Offer/Card", layout::At::Centre, 0, 0, 560, 300, layout::Look::Card, layout::Create | layout::First}});
  });
  eng::GameObject* offer = canvas->FindChild("Offer");
  ASSERT_NE(offer->FindChild("Card"), nullptr);
  EXPECT_EQ(offer->child(0)->name(), "Card") << "the card is drawn behind the buttons";
  EXPECT_TRUE(offer->GetComponent<eng::Image>()->raycastTarget) << "the scrim stops the pointer";
  auto* watch = offer->FindChild("Watch")->GetComponent<eng::RectTransform>();
  // Top edge 180 below the card's top (150 above the middle): the centre at 150 - 180 - 40.
  EXPECT_EQ(watch->anchoredPosition, eng::Vec2(0, -70));
  EXPECT_EQ(watch->sizeDelta, eng::Vec2(360, 80));
  EXPECT_EQ(offer->FindChild("NoSuchButton"), nullptr);
  EXPECT_EQ(own->anchoredPosition, eng::Vec2(12, 34));
  // The test itself never sets this resolution on the canvas.
  EXPECT_EQ(canvas->GetComponent<eng::Canvas>()->referenceResolution, eng::Vec2(1280, 720));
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
    // With false as the last argument the price shows the opposite of the owned badge: hidden
    // while the badge is active, shown once it is not.
    rules->follow(price, owned, false);
    rules->hideUnless(test, [] { return false; });
    rules->copyText(copy, balance);
  });
  // The rules take effect when a frame runs, not when they are added.
  engine.Frame();
  EXPECT_FALSE(price->activeSelf()) << "the weapon is owned: no price";
  EXPECT_FALSE(test->activeSelf());
  EXPECT_EQ(copy->text, "10");
  // Both sources change after the rules were set up, so the next frame shows that they are read
  // anew and not just once.
  owned->SetActive(false);
  balance->text = "130";
  engine.Frame();
  EXPECT_TRUE(price->activeSelf());
  EXPECT_EQ(copy->text, "130");
}

}  // namespace
