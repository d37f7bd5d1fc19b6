// The eleven-language dropdown and the localization kit's current language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/Dropdown.h"
#include "shell/SelectLanguage.h"
#include "ShellTestSupport.h"

using eng::Engine;

namespace {

// The position of a name is its dropdown value, 0 for "English" up to 10 for "Filipino". The tests
// take the row index as the expected value, so this order has to agree with the mapping in
// SelectLanguage.
const std::vector<std::string> kDropdownOrder = {"English", "Spanish",    "French", "Portuguese",
                                                 "Russian", "Thai",       "Vietnamese", "Indonesian",
                                                 "Korean",  "Japanese",   "Filipino"};

struct LanguageScreen {
  SelectLanguage* select = nullptr;
  eng::Dropdown* dropdown = nullptr;
};

// The dropdown as the options screen carries it: the eleven entries, bound to languageSelect.
// Without options it is a broken scene whose value nothing keeps in range.
LanguageScreen buildScreen(Engine& engine, int valueInScene, bool withOptions = true) {
  LanguageScreen screen;
  engine.Build([&](Engine& e) {
    screen.dropdown = e.CreateObject("Dropdown")->AddComponent<eng::Dropdown>();
    if (withOptions) screen.dropdown->options = kDropdownOrder;
    screen.dropdown->value = valueInScene;
    screen.select = e.CreateObject("Language")->AddComponent<SelectLanguage>();
    screen.select->D = screen.dropdown;
    // The binding is by method name. It is what lets a later setValue on the dropdown reach
    // languageSelect without the test calling it.
    screen.dropdown->addBinding(screen.select, "languageSelect");
  });
  engine.Frame();
  return screen;
}

}  // namespace

TEST(LanguageDropdown, OpensOnTheKitsLanguageForEachOfTheElevenLanguages) {
  for (std::size_t row = 0; row < kDropdownOrder.size(); ++row) {
    SCOPED_TRACE(kDropdownOrder[row]);
    Engine engine;
    // The kit's language is set before the screen is built, because opening the screen is what
    // moves the dropdown. With "Russian" the value goes from the built 0 to 4.
    engine.app().setCurrentLanguage(kDropdownOrder[row]);
    LanguageScreen screen = buildScreen(engine, 0);
    EXPECT_EQ(screen.dropdown->value, static_cast<int>(row));
    EXPECT_EQ(engine.app().currentLanguage(), kDropdownOrder[row]);
  }
}

TEST(LanguageDropdown, AKitLanguageOutsideTheListLeavesTheDropdownAsBuilt) {
  // "english" differs from an entry only in its capital, so this row shows that names are matched
  // case-sensitively. The scene value is 4 and not 0, so a fallback to the first row would be
  // noticed.
  for (const char* language : {"German", "english", "", "Chinese"}) {
    SCOPED_TRACE(language);
    Engine engine;
    engine.app().setCurrentLanguage(language);
    LanguageScreen screen = buildScreen(engine, 4);
    EXPECT_EQ(screen.dropdown->value, 4);
    EXPECT_EQ(engine.app().currentLanguage(), language);
  }
}

TEST(LanguageDropdown, ChoosingAnEntrySetsTheKitsLanguage) {
  Engine engine;
  engine.app().setCurrentLanguage("German");
  LanguageScreen screen = buildScreen(engine, 0);
  // Counting down makes the first choice 10, a real change from the built 0, and each later step
  // changes the value too. The counter is an int because an unsigned one could never fall below 0
  // and end the loop.
  for (int row = static_cast<int>(kDropdownOrder.size()) - 1; row >= 0; --row) {
    SCOPED_TRACE(kDropdownOrder[static_cast<std::size_t>(row)]);
    screen.dropdown->setValue(row);
    EXPECT_EQ(engine.app().currentLanguage(), kDropdownOrder[static_cast<std::size_t>(row)]);
  }
}

TEST(LanguageDropdown, AValueOutsideTheListChangesNothing) {
  Engine engine;
  engine.app().setCurrentLanguage("Thai");
  LanguageScreen screen = buildScreen(engine, 0, false);
  // The list has rows 0 to 10, so -1 and 11 are the nearest values outside it on either side.
  for (int value : {-1, 11, 1000}) {
    SCOPED_TRACE(value);
    screen.dropdown->value = value;
    EXPECT_EQ(engine.app().currentLanguage(), "Thai");
  }
}

TEST(LanguageDropdown, AMissingDropdownIsReportedAndTheLanguageKept) {
  Engine engine;
  engine.app().setCurrentLanguage("Korean");
  eng::Debug::clear();
  SelectLanguage* select = nullptr;
  engine.Build([&](Engine& e) { select = e.CreateObject("Language")->AddComponent<SelectLanguage>(); });
  engine.Frame();
  select->languageSelect();
  // The count covers the build, one frame and the direct call together. A second message in the
  // opening, or none there, would make it differ from 2.
  EXPECT_EQ(eng::Debug::count("SelectLanguage: the dropdown D is not set"), 2);
  EXPECT_EQ(engine.app().currentLanguage(), "Korean");
}
