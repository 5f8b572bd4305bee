// The content service's downloaded language tables reach the texts the screens show.
#include "ui/text/content_texts.h"

#include <gtest/gtest.h>

#include "data/language_text_loader.h"
#include "tests/support/engine_fixture.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

// Serves tables from memory, keyed by file name. A name that was not set gives nullopt, which the
// loader does not count as a failure: a test may supply only one language.
class MapSource : public ContentSource {
 public:
  std::optional<std::string> GetText(const std::string& name) override {
    auto it = texts.find(name);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, std::string> texts;
};

// Entries are pasted in as raw XML without escaping, so callers must pass well-formed elements.
std::string Table(const std::string& entries) {
  return "<texts><entries>" + entries + "</entries></texts>";
}

class ContentTextsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Localization::Init();
    ContentService::Host host;
    ContentTexts::FillHost(host);
    service->SetHost(host);
    // The overlay is built from the shared pointer but must not keep the service alive, since one
    // test drops the service and expects the overlay to do nothing from then on.
    UiHosts::Modify(
        [&](UiHosts& hosts) { hosts.dictionaryOverlay = ContentTexts::Overlay(service); });
  }
  // The hosts are global and would carry this overlay into later tests, so it is removed before
  // the engine is torn down.
  void TearDown() override {
    UiHosts::Modify([](UiHosts& hosts) { hosts.dictionaryOverlay = nullptr; });
    EngineTest::TearDown();
  }
  bool Load() {
    LanguageTextLoader loader;
    return loader.LoadAll(*service, source);
  }

  std::shared_ptr<ContentService> service = std::make_shared<ContentService>();
  MapSource source;
};

TEST_F(ContentTextsTest, ADownloadedTableChangesAShownTextAndFollowsALanguageSwitch) {
  ASSERT_EQ(Localization::CurrentLanguage()->Code, "en");
  ASSERT_EQ(Localization::Get("button_cancel"), "Cancel");
  source.texts["texts_en.xml"] = Table(R"(<e key="button_cancel">Back</e>)");
  source.texts["texts_de.xml"] = Table(R"(<e key="button_cancel">Zurück</e>)");
  ASSERT_TRUE(Load());
  EXPECT_EQ(Localization::Get("button_cancel"), "Back");

  // The switch reads the German dictionary, then the German table goes over it, before the
  // screens hear of the change.
  std::string shownAtChange;
  auto handler = Localization::LanguageChanged().Add(
      &shownAtChange, [&shownAtChange] { shownAtChange = Localization::Get("button_cancel"); });
  Localization::ChangeLanguage(Localization::FindLanguage("de"), true);
  // The handler writes to a local string by reference, so it must be gone before the test ends.
  Localization::LanguageChanged().Remove(handler);
  EXPECT_EQ(shownAtChange, "Zurück");

  // No second Load happens here. The English table stored earlier has to be laid over the freshly
  // read dictionary again.
  Localization::ChangeLanguage(Localization::FindLanguage("en"), true);
  EXPECT_EQ(Localization::Get("button_cancel"), "Back");
}

TEST_F(ContentTextsTest, ABadTableChangesNothing) {
  engine::LogCapture log;
  // One byte above the limit. The valid button_cancel entry stands in front of the long one, so
  // the test also shows that a table is refused as a whole and not entry by entry.
  const std::string longText(LanguageTextTable::kMaxTextBytes + 1, 'x');
  source.texts["texts_en.xml"] =
      Table(R"(<e key="button_cancel">Back</e><e key="other">)" + longText + "</e>");
  EXPECT_FALSE(Load());
  EXPECT_EQ(Localization::Get("button_cancel"), "Cancel");
  EXPECT_FALSE(Localization::Contains("other"));
  // Setting the language again applies the overlay once more, which would reveal a refused table
  // that had been stored after all.
  Localization::ChangeLanguage(Localization::FindLanguage("en"), true);
  EXPECT_EQ(Localization::Get("button_cancel"), "Cancel");
}

TEST_F(ContentTextsTest, AGoneServiceLeavesTheDictionaryAsRead) {
  source.texts["texts_de.xml"] = Table(R"(<e key="button_cancel">Zurück!</e>)");
  ASSERT_TRUE(Load());
  // Releases the fixture's reference after a successful load. The loaded text ends in an
  // exclamation mark, so it cannot be confused with the dictionary's "Abbrechen".
  service.reset();
  Localization::ChangeLanguage(Localization::FindLanguage("de"), true);
  EXPECT_EQ(Localization::Get("button_cancel"), "Abbrechen");
}

}  // namespace
}  // namespace riposte
