// Configuration sections other folders read: connection timings, presentation timings, links and
// offer links, with their defaults and the web-address check of the browser links.
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "content/rules/rule_state.h"
#include "content/rules/settings_sections.h"
#include "data/content_tables.h"

namespace riposte {
namespace {

// Loads small XML texts into the settings sections and checks what their getters return, including
// the defaults for absent elements. ConnectionSettings is read into a value of its own, while
// UiTimings, LinksSection and OfferLinkList keep what they load in shared state that the next load
// replaces. This helper keeps comments as nodes, which pugixml drops by default, so the readers
// have to step over them. The returned node is a handle into the document, so the caller's
// document must outlive it.
pugi::xml_node SettingsSectionsParse(pugi::xml_document& doc, const char* text) {
  EXPECT_TRUE(doc.load_string(text, pugi::parse_default | pugi::parse_comments)) << text;
  return doc.document_element();
}

class SettingsSectionsTest : public ::testing::Test {
 protected:
  // RuleState is static, so it is reset after each test to keep values from reaching the next one.
  void TearDown() override { RuleState::ResetForTests(); }
};

TEST_F(SettingsSectionsTest, AConnectionSectionWithOnlyTheTimeOutKeepsTheOtherDefaults) {
  pugi::xml_document doc;
  // Each missing child falls back to its own default separately, so a section may name just the
  // timings it wants to change.
  const ConnectionSettings s = ConnectionSettings::Read(
      SettingsSectionsParse(doc, "<timing><requestTimeout value='2500'/></timing>"));
  EXPECT_EQ(s.GetRequestTimeoutMs(), 2500);
  EXPECT_EQ(s.GetWaitDialogMs(), 15000);
  EXPECT_EQ(s.GetPingIntervalMs(), 5000);
  EXPECT_EQ(s.GetPingCycle(), 4);
  EXPECT_EQ(s.GetRetryDelayMs(), 5000);
  EXPECT_EQ(s.GetMaxRetries(), 4);
  EXPECT_EQ(s.GetRaidTimeMarginMs(), 5000);
  EXPECT_EQ(s.GetProfileUploadDelayMs(), 5000);
  EXPECT_EQ(s.GetRaidRoundMs(), 120000);
  EXPECT_EQ(s.GetMatcherWaitMs(), 30000);
}

TEST_F(SettingsSectionsTest, TheRaidTimingsAreReadByTheirOwnNames) {
  pugi::xml_document doc;
  const ConnectionSettings s = ConnectionSettings::Read(
      SettingsSectionsParse(doc,
                            "<timing><raidMargin value='7'/><raidRound value='90000'/><matcherWait "
                            "value='45000'/></timing>"));
  // The margin and the profile upload delay share the default 5000. Setting the margin to 7 while
  // the delay stays at 5000 shows that the two are not read from the same element.
  EXPECT_EQ(s.GetRaidTimeMarginMs(), 7);
  EXPECT_EQ(s.GetRaidRoundMs(), 90000);
  EXPECT_EQ(s.GetMatcherWaitMs(), 45000);
  EXPECT_EQ(s.GetProfileUploadDelayMs(), 5000);
}

TEST_F(SettingsSectionsTest, UiTimingsReadFirstAttributesAndThePulseGoesUpAndBack) {
  pugi::xml_document doc;
  UiTimings::Load(
      SettingsSectionsParse(doc, "<uiTimings><popup seconds='2.5'/><other x='1'/></uiTimings>"));
  EXPECT_EQ(UiTimings::GetPopupSeconds(), 2.5f);
  EXPECT_EQ(UiTimings::GetPulseFrames(), 120);
  EXPECT_EQ(UiTimings::GetStepFloatDefault(), 0.0f);

  EXPECT_FLOAT_EQ(UiTimings::PulseBrightness(0), 0.5f);
  EXPECT_FLOAT_EQ(UiTimings::PulseBrightness(60), 1.0f);
  // Brightness climbs from 0.5 at frame 0 to 1 at frame 60, half of the 120 frame period, and
  // falls back by frame 120. The end is compared with a tolerance because the computed value may
  // miss 0.5 by a rounding error.
  EXPECT_NEAR(UiTimings::PulseBrightness(120), 0.5f, 1e-5f);
  // Frame 120 is still shown before the restart, so one cycle runs through 121 frame numbers, 0 to
  // 120.
  EXPECT_EQ(UiTimings::NextPulseFrame(119), 120);
  EXPECT_EQ(UiTimings::NextPulseFrame(120), 0) << "restarts once it exceeds the period";
}

TEST_F(SettingsSectionsTest, LinksKeepOnlyWebAddressesAndAMissingDialogChildGivesNone) {
  pugi::xml_document doc;
  LinksSection::Load(
      SettingsSectionsParse(doc,
                            "<section><!-- c --><first text='Notice'/>"
                            "<links><contact text='mail' text2='web'/><notice text='N2'/>"
                            "<progress value='true'/><settings text='file:///etc/passwd'/>"
                            "<dialog text='https://example.org/help'/></links>"
                            "<environment><name text='staging'/></environment></section>"));
  // The notice comes from the element after the leading comment; a reader that took the first node
  // of any type would find no text there.
  EXPECT_EQ(LinksSection::GetNoticeText(), "Notice");
  EXPECT_EQ(LinksSection::GetContactTexts().First, "mail");
  EXPECT_EQ(LinksSection::GetContactTexts().Second, "web");
  EXPECT_EQ(LinksSection::GetNoticeText2(), "N2");
  EXPECT_TRUE(LinksSection::GetProgressReporting());
  // A refused link reads as no value rather than as an empty string, so callers must test the
  // optional before they open it.
  EXPECT_EQ(LinksSection::GetSettingsUrl(), std::nullopt) << "not a web address";
  EXPECT_EQ(LinksSection::GetDialogUrl(), "https://example.org/help");
  EXPECT_EQ(LinksSection::GetEnvironmentName(), "staging");

  pugi::xml_document second;
  // This second load also shows that the dialog address of the first one does not linger when the
  // new section has no dialog element.
  LinksSection::Load(SettingsSectionsParse(second, "<section><first text='x'/><links/></section>"));
  EXPECT_EQ(LinksSection::GetDialogUrl(), std::nullopt);

  struct Case {
    const char* text;
    bool web;
  };
  const Case cases[] = {{"https://a.b", true}, {"HTTP://a.b", true}, {"http://", false},
                        {"javascript:alert(1)", false}, {"", false}, {"ftp://a.b", false}};
  for (const Case& c : cases) EXPECT_EQ(LinksSection::IsWebAddress(c.text), c.web) << c.text;
}

TEST_F(SettingsSectionsTest, OfferLinksAreFoundByTheirExactKey) {
  pugi::xml_document doc;
  OfferLinkList& list = OfferLinkList::Instance();
  list.Load(SettingsSectionsParse(
      doc,
      "<offerLinks><link kind='pre' key='lowHealth' offer='potion'/><!-- c -->"
      "<link key='lowHealth' offer='second'/><link kind='x'/></offerLinks>"));
  // The comment is not counted, but the link without a key is; it stays in document order at index
  // 2 with an empty optional as its key.
  ASSERT_EQ(list.Links().size(), 3u);
  // Two links share this key and the first in the document wins, so the offer is "potion" and not
  // "second". Keys are compared with their case.
  const OfferLink* link = list.Find("lowHealth");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->OfferId, "potion");
  EXPECT_EQ(link->Kind, "pre");
  EXPECT_EQ(list.Find("LowHealth"), nullptr);
  EXPECT_EQ(list.Links()[2].Key, std::nullopt);

  pugi::xml_document again;
  list.Load(SettingsSectionsParse(again, "<offerLinks/>"));
  EXPECT_EQ(list.Find("lowHealth"), nullptr) << "a load clears the list";
}

}  // namespace
}  // namespace riposte
