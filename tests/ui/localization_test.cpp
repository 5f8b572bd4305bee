/*
 * Checks the localization from its settings text to the strings, fonts, durations and dates it
 * returns. Settings list the languages; making one current loads its dictionary through the file
 * reader in UiHosts, and lookups then work on that dictionary. Tests that need their own entries
 * put a reader in place first and set the language afterwards. Both localization hosts are shared
 * state, which the fixture clears after each test.
 */
#include "ui/text/localization.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

class LocalizationTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // Without this the next test would still read dictionaries through the reader installed here.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.localizationFiles = nullptr; });
    UiHosts::Modify([](UiHosts& hosts) { hosts.localization = nullptr; });
    EngineTest::TearDown();
  }
  // A dictionary of its own, with a current language.
  void UseEntries(const char* entries) {
    Localization::ReadSettingsText(
        "<localization><fonts/><languages default='t'><language code='t'/></languages>"
        "<glyphSet1/><glyphSet2/><glyphSet3/></localization>",
        "test");
    UiHosts::Modify([&](UiHosts& hosts) {
      // Ignores the requested path and wraps the entries as a dictionary. Only the pointer is
      // captured, so the entries must outlive the reader, as string literals do.
      hosts.localizationFiles = [entries](const std::string&, std::string& text) {
        text = std::string("<localization><texts>") + entries + "</texts></localization>";
        return true;
      };
    });
    // Has to follow the reader's installation, since setting the language is what loads the
    // dictionary.
    Localization::SetLanguage(Localization::GetLanguageAt(0), false);
  }
};

TEST_F(LocalizationTest, BeforeInitEveryLookupIsEmptyWithoutALog) {
  // Before Init a lookup gives an empty text; the missing-text marker appears only later, for
  // example after a dictionary failed to load.
  EXPECT_EQ(Localization::Get("button_ok"), "");
  EXPECT_FALSE(Localization::Contains("button_ok"));
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(LocalizationTest, InitReadsTheBuiltInSettingsAndActivatesTheDefault) {
  Localization::Init();
  ASSERT_EQ(Localization::Languages().size(), 2u);
  ASSERT_TRUE(Localization::CurrentLanguage());
  EXPECT_EQ(Localization::CurrentLanguage()->Code, "en");
  EXPECT_EQ(Localization::Get("button_cancel"), "Cancel");
  EXPECT_EQ(Localization::JoinLanguageCodes(","), "en,de");
  // The step after the last language wraps round to the first.
  EXPECT_EQ(Localization::NextLanguage(Localization::GetLanguageAt(1))->Code, "en");
  // An index outside the list gives null on both sides: -1 and, with two languages, 2.
  EXPECT_EQ(Localization::GetLanguageAt(-1), nullptr);
  EXPECT_EQ(Localization::GetLanguageAt(2), nullptr);
  // The word joiner is not a glyph of a set.
  EXPECT_EQ(Localization::GetGlyphSet2(), U"bdfhklt");
  EXPECT_TRUE(Localization::GetGlyphSet3().empty());
  // No current own fonts: the defaults, metrics 1.
  EXPECT_TRUE(Localization::GetFont(0));
  EXPECT_EQ(Localization::SizeScale(), 1.0f);
  // Every font of the default is shipped: its first activation reports nothing missing.
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "fonts"));
}

// The shipped German names fonts that exist; a language naming one that is not shipped draws
// that slot with the default font, and says so once.
TEST_F(LocalizationTest, ALanguageWithAMissingOwnFontDrawsThatSlotWithTheDefaultFont) {
  Localization::Init();
  auto de = Localization::FindLanguage("de");
  ASSERT_TRUE(de);
  EXPECT_TRUE(de->HasFonts());
  Localization::ReadSettingsText(
      "<localization><fonts font0='Main' font1='Title' font2='Small'/><languages default='en'>"
      "<language code='en'/><language code='de'><ownFonts font0='Main' font1='Title' font2='MissingFont'"
      " sizeScale='1.5' heightScale='1.1'/></language></languages>"
      "<glyphSet1/><glyphSet2/><glyphSet3/></localization>",
      "test");
  // Reading settings again replaces the languages, so the entry found earlier must be looked up
  // anew.
  de = Localization::FindLanguage("de");
  ASSERT_TRUE(de);
  EXPECT_FALSE(de->HasFonts());
  int changed = 0;
  auto handler = Localization::LanguageChanged().Add(&changed, [&changed] { ++changed; });
  Localization::ChangeLanguage(Localization::FindLanguage("en"), true);
  // The default font of the third slot, kept to compare with what German shows there.
  const engine::Ref<engine::Font> small = Localization::GetFont(2);
  ASSERT_TRUE(small);
  Localization::ChangeLanguage(de, true);
  Localization::ChangeLanguage(Localization::FindLanguage("en"), true);
  Localization::ChangeLanguage(de, true);
  // All four changes raise the event, while the missing font is reported once although German was
  // made current twice.
  EXPECT_EQ(changed, 4);
  EXPECT_EQ(log().Count(engine::LogType::Warning), 1u);
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "MissingFont"));
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
  EXPECT_EQ(Localization::Get("button_cancel"), "Abbrechen");
  EXPECT_EQ(Localization::GetFont(2), small);
  EXPECT_EQ(Localization::GetFont(0), de->Font0);
  EXPECT_FLOAT_EQ(Localization::SizeScale(), 1.5f);
  EXPECT_FLOAT_EQ(Localization::EffectiveHeightScale(), 1.1f);
  // The handler holds a reference to a local variable, so it must be gone before the test returns.
  Localization::LanguageChanged().Remove(handler);
}

TEST_F(LocalizationTest, TheStartLanguageFollowsTheStoredCodeThenTheDevice) {
  // Stands in for the device: it answers with a settable language code and records every code the
  // localization asks to store.
  struct DeviceHooks : Localization::Hooks {
    std::string DeviceLanguageCode() override { return device; }
    void StoreLanguage(const std::string& code) override { stored.push_back(code); }
    std::string device;
    std::vector<std::string> stored;
  };
  auto hooks = std::make_shared<DeviceHooks>();
  UiHosts::Modify([&](UiHosts& hosts) { hosts.localization = hooks; });
  Localization::Init();
  hooks->device = "de";
  // Both codes are empty, so the device's "de" decides.
  ASSERT_TRUE(Localization::ChooseStartLanguage("", ""));
  EXPECT_EQ(Localization::CurrentLanguage()->Code, "de");
  ASSERT_TRUE(Localization::ChooseStartLanguage("en", "de"));
  // The first code wins over the second one and over the device, and the choice is stored.
  EXPECT_EQ(hooks->stored.back(), "en");
  // An unknown stored code goes on to the device's language.
  ASSERT_TRUE(Localization::ChooseStartLanguage("xx", ""));
  EXPECT_EQ(hooks->stored.back(), "de");
  EXPECT_EQ(Localization::DetectLanguage(), "de");
  hooks->device = "nb";
  // "nb" is answered as "no", although only "en" and "de" are loaded, so detection does not depend
  // on the loaded list. An unknown code such as "zz" falls back to "en".
  EXPECT_EQ(Localization::DetectLanguage(), "no");
  hooks->device = "zz";
  EXPECT_EQ(Localization::DetectLanguage(), "en");
}

TEST_F(LocalizationTest, ABadLanguageCodeIsSkippedAndAFailedDictionaryAnswersTheMarker) {
  Localization::ReadSettingsText(
      "<localization><fonts/><languages default='ok'><language code='../x'/><!-- c -->"
      "<language code='ok'/></languages><glyphSet1/><glyphSet2/><glyphSet3/></localization>",
      "test");
  ASSERT_EQ(Localization::Languages().size(), 1u);
  // Indexes count accepted languages only: the skipped entry leaves no gap, so "ok" gets 0.
  EXPECT_EQ(Localization::Languages()[0]->Index, 0);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "../x"));
  UiHosts::Modify([&](UiHosts& hosts) {
    hosts.localizationFiles = [](const std::string&, std::string&) { return false; };
  });
  Localization::SetLanguage(Localization::GetLanguageAt(0), false);
  EXPECT_FALSE(Localization::DictionaryLoaded());
  EXPECT_EQ(Localization::Get("any"), Localization::kMissingTextMarker);
}

TEST_F(LocalizationTest, LookupWithArgumentsPlaceholdersAndReferences) {
  UseEntries(
      "<e key='pair'>x{0}y{1}</e><e key='named'>Hi {name}!</e><e key='twice'>{0}+{0}</e>"
      "<e key='three'>{0}{1}{2}</e><e key='game'>Riposte</e><e key='gamer'>Player</e>"
      "<e key='about'>%game is %gamer</e><e key='pct'>100%% sure</e><e key='self'>a %self b</e>"
      "<e key='ping'>%pong</e><e key='pong'>%ping</e><e key='tail'>50%</e><e key='plain'>{0} stays</e>"
      "<e key='icon'>[{0}]</e><e key='lead'>  spaced  </e>");
  // An alias may carry arguments in braces after its name; args are those passed by the caller.
  // The last field tells whether an error must be logged, since a case can report one and still
  // return text.
  struct Case {
    const char* alias;
    std::vector<std::string> args;
    const char* expected;
    bool error;
  };
  // In "pair{q}" with "c", c fills {0} and q fills {1}; mixing the two sources logs an error but
  // still gives the text. With two arguments for "three", {2} is removed. In "about", %game
  // becomes Riposte even inside %gamer, which leaves "Riposter". A doubled percent sign becomes
  // one, a lone one at the end stays, and a text that refers to itself keeps the reference and
  // reports an error.
  const Case cases[] = {
      {"pair{p}{q}", {}, "xpyq", false},
      {"pair{q}", {"c"}, "xcyq", true},           // caller's argument first, then the inline one
      {"pair{p}{q", {}, "xpy", true},             // unclosed: the read ones stay, {1} is removed
      {"named", {"Ann"}, "Hi Ann!", false},       // a name reads as index 0
      {"three", {"a", "b"}, "ab", true},          // index beyond the arguments
      {"twice", {"z"}, "z+z", false},
      // An argument's own braces stay as they are, never read as placeholders.
      {"pair", {"{1} and {0}", "b"}, "x{1} and {0}yb", false},
      {"twice", {"{0}"}, "{0}+{0}", false},
      {"plain", {}, "{0} stays", false},           // no arguments: placeholders stay
      // A reference that starts a longer one rewrites the start of the longer one.
      {"about", {}, "Riposte is Riposter", false},
      {"pct", {}, "100% sure", false},
      {"self", {}, "a %self b", true},
      {"tail", {}, "50%", false},
      {"icon", {"$i:star"}, "[<icon name=star scale=1 offset=0/>]", false},
      {"", {}, "", false},
      {"missing", {}, Localization::kMissingTextMarker, true},
  };
  for (const Case& c : cases) {
    // Errors of the case before would otherwise count for this one.
    log().Clear();
    EXPECT_EQ(Localization::Get(c.alias, c.args), c.expected) << c.alias;
    EXPECT_EQ(log().Count(engine::LogType::Error) > 0, c.error) << c.alias;
  }
  // Mutual references end with one error and leave the text.
  log().Clear();
  // ping leads to %pong, which leads back to %ping, where the replacing stops.
  EXPECT_EQ(Localization::Get("ping"), "%ping");
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
}

TEST_F(LocalizationTest, KnownAliasesThroughTheirSuffixes) {
  UseEntries("<e key='sword'>Sword</e><e key='shield_short'>S</e>");
  EXPECT_EQ(Localization::FindKnownAlias(""), Localization::kDefaultAlias);
  EXPECT_EQ(Localization::FindKnownAlias("sword"), "sword");
  // The full alias is unknown, so the suffix is cut off and "sword" is found. For "axe_long" the
  // shortened name is unknown too, and the default answers.
  EXPECT_EQ(Localization::FindKnownAlias("sword_long"), "sword");
  EXPECT_EQ(Localization::FindKnownAlias("axe_long"), Localization::kDefaultAlias);
  // Only the first matching suffix is tried.
  EXPECT_EQ(Localization::FindKnownAlias("shield_short_long"), "shield_short");
  // Cutting the suffix leaves an empty name, which gives the default alias.
  EXPECT_EQ(Localization::FindKnownAlias("_short"), Localization::kDefaultAlias);
}

TEST_F(LocalizationTest, DurationsAndDates) {
  const std::string j = Localization::kWordJoiner;
  struct Case {
    std::int64_t seconds;
    bool days;
    bool hours;
    std::string units;
    std::string expected;
  };
  // 3725 is 3600 + 2 x 60 + 5, and 86405 is one day and 5 seconds. 90000 is a day and an hour, of
  // which only the hour shows when days are hidden. A negative time gets one minus sign in front,
  // so -61 reads as one minute and one second. With units, a word joiner stands between each
  // number and its unit.
  const Case cases[] = {
      {3725, false, true, "", "01:02:05"},
      {86405, true, true, "", "01:00:00:05"},
      {90000, false, true, "", "01:00:00"},  // a hidden day is not folded into the hours
      {-61, false, false, "", "-01:01"},
      {3725, false, true, "u", "01" + j + "h:02" + j + "m:05" + j + "s"},
  };
  for (const Case& c : cases) {
    const bool u = !c.units.empty();
    EXPECT_EQ(Localization::FormatDuration(c.seconds, true, true, c.hours, c.days, ":", true, true, true, true,
                                           u ? "s" : "", u ? "m" : "", u ? "h" : "", u ? "d" : ""),
              c.expected)
        << c.seconds;
  }
  // Only the seconds are shown and the padding flags are off, so 5 has no leading zero.
  EXPECT_EQ(Localization::FormatDuration(5, true, false, false, false, ":", false, false, false, false, "", "", "", ""),
            "5");
  EXPECT_EQ(Localization::FormatUnixDate(0), "1970-01-01");
  // The leap day of 2000, a century year that has one because it divides by 400.
  EXPECT_EQ(Localization::FormatUnixDate(951782400), "2000-02-29");
  // Times before 1970 count backwards: minus one whole day is the last day of 1969.
  EXPECT_EQ(Localization::FormatUnixDate(-86400), "1969-12-31");
}

}  // namespace
}  // namespace riposte
