// The downloaded language tables: one optional table per language, the current language merged
// at once, a bad table refused whole, and the merge of one language's table later.
#include "data/language_text_loader.h"

#include <gtest/gtest.h>

#include "platform/engine/debug.h"

namespace riposte {
namespace {

using engine::LogType;

// Answers from a map and notes each name before looking it up, so tests can also see requests for
// tables that do not exist.
class MapSource : public ContentSource {
 public:
  std::optional<std::string> GetText(const std::string& name) override {
    asked.push_back(name);
    auto it = texts.find(name);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, std::string> texts;
  std::vector<std::string> asked;
};

std::string Table(const std::string& entries) {
  return "<texts><entries>" + entries + "</entries></texts>";
}

class LanguageTextLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { Install({"en", "de", "fr"}, "de"); }
  // Both parameters are captured by value because the host keeps the callbacks after this call
  // returns. Calling Install again replaces the host, which is how a test changes the languages
  // set by SetUp.
  void Install(std::vector<std::string> languages, std::string current) {
    ContentService::Host host;
    host.languages = [languages] { return languages; };
    host.currentLanguage = [current] { return current; };
    host.mergeTexts = [this](const std::map<std::string, std::string>& texts) {
      // Counts calls, not texts, so a merge of an empty table would show as well.
      ++merges;
      // Assignment lets a later merge overwrite a live text, which the switch from German to
      // English relies on.
      for (const auto& [key, text] : texts) live[key] = text;
    };
    service.SetHost(host);
  }

  engine::LogCapture log;
  ContentService service;
  LanguageTextLoader loader;
  MapSource source;
  std::map<std::string, std::string> live;
  int merges = 0;
};

TEST_F(LanguageTextLoaderTest, EachLanguageIsTriedAndOnlyTheCurrentOneIsMerged) {
  source.texts["texts_en.xml"] = Table(R"(<e key="hello">Hello</e>)");
  source.texts["texts_de.xml"] = Table(R"(<e key="hello">Hallo</e><e key="hello">Servus</e>)");
  // French is missing: that is no failure.
  EXPECT_TRUE(loader.LoadAll(service, source));
  // The source is asked in the order of the language list, not with the current language first.
  EXPECT_EQ(source.asked, (std::vector<std::string>{"texts_en.xml", "texts_de.xml", "texts_fr.xml"}));
  // Only tables that were found are kept, so German stands at index 1 behind English.
  ASSERT_EQ(service.textTables().size(), 2u);
  EXPECT_EQ(service.textTables()[1].name, "texts_de.xml");
  // A key given twice keeps its second text.
  EXPECT_EQ(live, (std::map<std::string, std::string>{{"hello", "Servus"}}));
  EXPECT_EQ(merges, 1);

  // A later switch to English merges the English table only.
  service.ApplyTextTables("en");
  EXPECT_EQ(live.at("hello"), "Hello");
  EXPECT_EQ(merges, 2);
  // No French table was kept, so the switch merges nothing and the German or English texts already
  // live stay as they are.
  service.ApplyTextTables("fr");
  EXPECT_EQ(merges, 2);
}

TEST_F(LanguageTextLoaderTest, NoLanguagesAnswersTrue) {
  Install({}, "");
  EXPECT_TRUE(loader.LoadAll(service, source));
  EXPECT_TRUE(source.asked.empty());
  EXPECT_TRUE(service.textTables().empty());
}

TEST_F(LanguageTextLoaderTest, ABadTableIsRefusedWholeAndTheOthersStillLoad) {
  // One byte over the limit, the smallest length that must be refused.
  const std::string longKey(LanguageTextTable::kMaxKeyBytes + 1, 'k');
  const std::string longText(LanguageTextTable::kMaxTextBytes + 1, 't');
  struct Case {
    const char* what;
    std::string text;
    const char* logged;
  };
  // Each bad table begins with a valid entry for a. It must not get through either, which shows
  // that nothing is merged until the whole table has passed.
  const Case cases[] = {
      {"not well-formed", "<texts><entries><e key='a'>A</e>", "did not parse"},
      {"key too long", Table(R"(<e key="a">A</e><e key=")" + longKey + R"(">B</e>)"), "too long"},
      {"text too long", Table(R"(<e key="a">A</e><e key="b">)" + longText + "</e>"), "too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContentService fresh;
    // The host of the fixture is reused, so its merges still land in live and merges; both are
    // cleared for each case. The service itself is new, so its table count starts from zero.
    fresh.SetHost(service.host());
    live.clear();
    merges = 0;
    log.Clear();
    source.asked.clear();
    source.texts.clear();
    source.texts["texts_de.xml"] = c.text;  // the current language
    source.texts["texts_fr.xml"] = Table(R"(<e key="a">Un</e>)");
    // One refused table makes the whole answer false, although French loads and all three names
    // are asked for.
    EXPECT_FALSE(loader.LoadAll(fresh, source));
    EXPECT_EQ(source.asked.size(), 3u);
    // Nothing of the bad table reached the live texts or the service.
    EXPECT_TRUE(live.empty());
    EXPECT_EQ(merges, 0);
    // French is kept but not merged, because the current language is German; that is why live
    // stays empty.
    ASSERT_EQ(fresh.textTables().size(), 1u);
    EXPECT_EQ(fresh.textTables()[0].name, "texts_fr.xml");
    EXPECT_TRUE(log.Contains(LogType::Error, c.logged));
  }
}

TEST_F(LanguageTextLoaderTest, TooManyTextsRefuseTheTable) {
  std::string entries;
  entries.reserve(LanguageTextTable::kMaxEntries * 12);
  // The bound is inclusive, which gives one entry too many. All entries share one key, so the
  // limit must count entries as read, not distinct keys.
  for (std::size_t i = 0; i <= LanguageTextTable::kMaxEntries; ++i) entries += "<e key='x'/>";
  source.texts["texts_de.xml"] = Table(entries);
  EXPECT_FALSE(loader.LoadAll(service, source));
  EXPECT_EQ(merges, 0);
  EXPECT_TRUE(service.textTables().empty());
  EXPECT_TRUE(log.Contains(LogType::Error, "more than"));
}

TEST_F(LanguageTextLoaderTest, ALanguageIdThatWouldLeaveTheFolderIsSkipped) {
  Install({"../x", "de"}, "de");
  source.texts["texts_de.xml"] = Table(R"(<e key="a">A</e>)");
  EXPECT_FALSE(loader.LoadAll(service, source));
  // The bad id is dropped before the source is asked. It makes the answer false, yet the next
  // language is still loaded and merged.
  EXPECT_EQ(source.asked, (std::vector<std::string>{"texts_de.xml"}));
  EXPECT_EQ(live.at("a"), "A");
  EXPECT_TRUE(log.Contains(LogType::Error, "../x"));
}

TEST(LanguageTextActionTest, MergesOnlyTheTableOfItsLanguage) {
  std::map<std::string, std::string> live;
  const LanguageTextAction::Merge merge = [&](const auto& texts) { live.insert(texts.begin(), texts.end()); };
  const LanguageTextTable en{"texts_en.xml", {{"a", "A"}}};
  const LanguageTextTable enWithoutSuffix{"texts_en", {{"b", "B"}}};
  const LanguageTextAction action{"en"};
  // The action compares the full table name: for "en" it takes "texts_en.xml" but not "texts_en".
  // Without a merge callback it answers false, even for the right table.
  EXPECT_TRUE(action(en, merge));
  EXPECT_FALSE(action(enWithoutSuffix, merge));
  EXPECT_FALSE(action(en, nullptr));
  EXPECT_EQ(live, (std::map<std::string, std::string>{{"a", "A"}}));
}

}  // namespace
}  // namespace riposte
