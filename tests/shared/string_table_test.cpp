// The Chinese/English string tables: how a resource is cut into keys and values, what a malformed
// line does, and which table a lookup reads.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine.h"
#include "shared/LocalizationManagers.h"

using namespace eng;

namespace {

using Pairs = std::map<std::string, std::string>;

// The first tests give raw text to the static parser and compare both the resulting table and the
// number of errors logged. The later ones go through the shared table object, which reads the
// resources zh and en from the current engine and answers from the table of the language set. The
// log is shared too, so this count covers everything since the last Debug::clear, and a test must
// clear it before the step it measures.
int errorCount() {
  int n = 0;
  for (const LogLine& line : Debug::lines()) n += line.level == LogLevel::Error;
  return n;
}

TEST(StringTables, AResourceIsCutIntoKeysAndValuesExactlyAsWritten) {
  struct Case {
    const char* name;
    std::string text;
    Pairs expected;
    int errors;
  };
  // Lines are cut at the line feed only. In the carriage return case the middle line is therefore
  // a single carriage return: not empty, but without an equals sign, so it costs one error, while
  // the first value keeps its own carriage return.
  const Case cases[] = {
      {"one pair", "AK47=突击步枪", {{"AK47", "突击步枪"}}, 0},
      {"several lines", "a=1\nb=2\nc=3", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, 0},
      {"a second equals sign drops the rest", "a=b=c", {{"a", "b"}}, 0},
      {"spaces stay part of key and value", " a = b ", {{" a ", " b "}}, 0},
      {"CR LF keeps a carriage return but on the last line", "a=1\r\nb=2\r\nc=3", {{"a", "1\r"}, {"b", "2\r"}, {"c", "3"}}, 0},
      {"an empty value", "a=", {{"a", ""}}, 0},
      {"an empty key", "=x", {{"", "x"}}, 0},
      {"a line without equals sign is skipped", "a=1\nbroken\nb=2", {{"a", "1"}, {"b", "2"}}, 1},
      {"an empty line is skipped", "a=1\n\nb=2", {{"a", "1"}, {"b", "2"}}, 1},
      {"a final line break makes an empty last line", "a=1\n", {{"a", "1"}}, 1},
      {"a lone carriage return line is malformed", "a=1\r\n\r\nb=2", {{"a", "1\r"}, {"b", "2"}}, 1},
      {"a repeated key keeps its first value", "a=first\na=second", {{"a", "first"}}, 1},
      {"an empty resource", "", {}, 1},
  };
  for (const Case& c : cases) {
    Debug::clear();
    LocalizationManagers::Table table = LocalizationManagers::parse(c.text, "zh");
    // The table is copied into an ordered map, so the comparison does not depend on how Table
    // orders its entries.
    EXPECT_EQ(Pairs(table.begin(), table.end()), c.expected) << c.name;
    EXPECT_EQ(errorCount(), c.errors) << c.name;
  }
}

TEST(StringTables, MalformedLinesAreReportedWithResourceAndLineNumber) {
  Debug::clear();
  LocalizationManagers::parse("a=1\nbroken\n\na=2", "en");
  EXPECT_TRUE(Debug::contains("LocalizationManagers: resource en line 2 has no \"=\", skipped", true));
  EXPECT_TRUE(Debug::contains("LocalizationManagers: resource en line 3 is empty, skipped", true));
  EXPECT_TRUE(Debug::contains("LocalizationManagers: resource en line 4 repeats the key a, the first value is kept", true));
}

class Tables : public ::testing::Test {
 protected:
  // The resources are registered before a test first asks for the tables. OnlyChinese is left out
  // of the English text on purpose, so a fallback between the languages would show.
  void SetUp() override {
    engine.resources().addText("zh", "Pistol=手枪\nOnlyChinese=只有中文");
    engine.resources().addText("en", "Pistol=Pistol");
  }
  Engine engine;
};

TEST_F(Tables, TheTablesStartInChineseWhateverTheSavedLanguage) {
  // The saved language is English, yet the tables begin in Chinese; a caller that wants the saved
  // language has to pass it to setLang.
  engine.prefs().SetString("lang", "en");
  LocalizationManagers* tables = LocalizationManagers::GetInstance();
  EXPECT_EQ(tables->language, "zh");
  EXPECT_EQ(tables->GetValue("Pistol"), "手枪");
  EXPECT_EQ(LocalizationManagers::GetInstance(), tables) << "one table object for the run";
}

TEST_F(Tables, EveryLanguageButChineseReadsEnglish) {
  LocalizationManagers* tables = LocalizationManagers::GetInstance();
  // Only the exact text zh selects the Chinese table. ZH in capitals reads English, just like the
  // unrelated fr.
  for (const char* lang : {"en", "fr", "", "ZH"}) {
    tables->setLang(lang);
    EXPECT_EQ(tables->GetValue("Pistol"), "Pistol") << lang;
  }
}

TEST_F(Tables, AMissingKeyGivesNoTextAndNoFallback) {
  LocalizationManagers* tables = LocalizationManagers::GetInstance();
  tables->setLang("en");
  EXPECT_EQ(tables->GetValue("OnlyChinese"), std::nullopt) << "no fallback to the Chinese table";
  EXPECT_EQ(tables->GetValue("Unknown"), std::nullopt) << "no fallback to the key itself";
}

TEST_F(Tables, ANewRunLoadsItsOwnResourcesInChinese) {
  LocalizationManagers::GetInstance()->setLang("en");
  // The fixture's engine is still alive here, so the tables must follow the newest engine. Both
  // the English setting and the old texts have to be gone, which shows that nothing is carried
  // over between runs.
  Engine next;
  next.resources().addText("zh", "Pistol=新手枪");
  next.resources().addText("en", "Pistol=New pistol");
  EXPECT_EQ(LocalizationManagers::GetInstance()->language, "zh");
  EXPECT_EQ(LocalizationManagers::GetInstance()->GetValue("Pistol"), "新手枪");
}

// This test avoids the fixture, whose SetUp would register both texts. A single lookup in Chinese
// reports both resources, so the two tables are loaded together and not on demand.
TEST(StringTablesWithoutResources, MissingResourcesGiveEmptyTablesAndAnError) {
  Engine engine;
  Debug::clear();
  EXPECT_EQ(LocalizationManagers::GetInstance()->GetValue("Pistol"), std::nullopt);
  EXPECT_TRUE(Debug::contains("LocalizationManagers: no text resource zh, its table stays empty", true));
  EXPECT_TRUE(Debug::contains("LocalizationManagers: no text resource en, its table stays empty", true));
}

}  // namespace
