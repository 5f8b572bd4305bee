// The service settings' check and read, without a cache or the stores.
#include "data/service_settings_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

// Copies the characters without a terminating zero, so the parser has to go by the length. An
// empty text gives an empty vector.
std::vector<std::uint8_t> SettingsBytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// A fixed environment in place of the real device: platform code 0 is this platform, and any other
// code, such as the 1 used below, is a foreign one. Language and time come from functions, so
// results do not depend on the machine that runs the tests.
ServiceSettingsContext Context() {
  ServiceSettingsContext context;
  context.dataVersion = AppVersion(1, 5, 0, 0);
  context.platformMatches = [](int code) { return code == 0; };
  context.preferredLanguage = [] { return std::string("en"); };
  context.deviceLanguage = [] { return std::string("en"); };
  context.localNowSeconds = [] { return int64_t{1000}; };
  return context;
}

// Parse reports refusal with a null document. Being well-formed is not enough, as the root must
// have the right name too.
TEST(ServiceSettingsParserTest, OnlyBytesWithTheSettingsRootPass) {
  engine::LogCapture log;
  struct Case {
    const char* text;
    bool passes;
  };
  // A byte order mark, an XML declaration and a comment may stand before the root. The HTML page
  // parses without error and fails on its root alone, which keeps a network's login page from
  // being taken for settings. The bare word at the end has the right name but is no element.
  const Case cases[] = {
      {"<serviceSettings/>", true},
      {"\xEF\xBB\xBF<?xml version='1.0'?><!-- c --><serviceSettings><server value='1'/>"
       "</serviceSettings>",
       true},
      {"<html><body>Sign in to the network</body></html>", false},
      {"<serviceSettings><unclosed></serviceSettings>", false},
      {"", false},
      {"serviceSettings", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ServiceSettingsParser::Parse(SettingsBytes(c.text)) != nullptr, c.passes);
  }
}

// Groups keep the order of their first entry, also when that entry is for another platform,
// and each group gives its best entry for this platform.
TEST(ServiceSettingsParserTest, ResourceGroupsKeepTheOrderOfTheirFirstEntry) {
  // The groups in order of first appearance are late, early, only-ios and the one without a name.
  // For late, two entries share version 1.1 and the later of them wins. For early, 1.4 beats 1.0.
  // The group only-ios has nothing for platform 0 and is left out.
  auto document = ServiceSettingsParser::Parse(
      SettingsBytes("<serviceSettings><resourcesB>"
                    "<r name='late' platform='1' url='https://x.example/ios'/>"
                    "<r name='early' platform='0' version='1.0' url='https://x.example/e1'/>"
                    "<r name='late' platform='0' version='1.1' url='https://x.example/l11'/>"
                    "<r name='early' platform='0' version='1.4' url='https://x.example/e14'/>"
                    "<r name='late' platform='0' version='1.1' url='https://x.example/l11b'/>"
                    "<r name='only-ios' platform='1' url='https://x.example/o'/>"
                    "<r platform='0' url='https://x.example/no-name'/>"
                    "</resourcesB></serviceSettings>"));
  ASSERT_TRUE(document);
  ServiceSettingsState state;
  const auto content =
      ServiceSettingsParser::Read(document->child("serviceSettings"), Context(), state);
  std::vector<std::string> read;
  // A resource without a name has an empty key, so its joined text begins with the space.
  for (const auto& r : content.resources) read.push_back(r.key + " " + r.address);
  EXPECT_EQ(read, (std::vector<std::string>{"late https://x.example/l11b",
                                             "early https://x.example/e14",
                                             " https://x.example/no-name"}));
}

// A document names only what it changes; the state keeps the rest.
TEST(ServiceSettingsParserTest, TheStateKeepsWhatADocumentLeavesOut) {
  engine::LogCapture log;
  // The state is filled with values that differ from its defaults, so a kept value cannot be
  // mistaken for a reset one.
  ServiceSettingsState state;
  state.serverVersion = 40;
  state.contentUrl = "https://kept.example";
  state.analytics.value2 = "kept";
  // Three ways of leaving something out: there is no server element, the content address is
  // present but unusable, and the products section holds nothing but a comment.
  auto document = ServiceSettingsParser::Parse(SettingsBytes(
      "<serviceSettings><analytics><events><e platform='0' host='https://e.example'/></events>"
      "<content url='not an address'/></analytics>"
      "<products><!-- none --></products></serviceSettings>"));
  ASSERT_TRUE(document);
  const auto content =
      ServiceSettingsParser::Read(document->child("serviceSettings"), Context(), state);
  EXPECT_EQ(state.serverVersion, 40);
  EXPECT_EQ(state.contentUrl, "https://kept.example");
  EXPECT_EQ(state.analytics.value2, "kept");
  // The host of the matching event entry lands in value5, while value2, for which the entry has no
  // attribute, keeps its old text.
  EXPECT_EQ(state.analytics.value5, "https://e.example");
  EXPECT_FALSE(content.products);  // a section without entries leaves the products as they are
  EXPECT_FALSE(content.texts);
  EXPECT_FALSE(content.hasDownloads);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "not a web address"));
}

// The back office's sections: each one present sets both of its values for this platform's
// entry, an absent one keeps them, and only https or loopback http addresses are taken.
TEST(ServiceSettingsParserTest, BackOfficeSectionsSetTheirValuesAndKeepTheAbsentOnes) {
  engine::LogCapture log;
  ServiceSettingsState state;
  // The first document has no status section, so these two values must come through the read
  // untouched.
  state.backOffice.hasStatus = true;
  state.backOffice.statusAddress = "https://kept.example/time";
  auto document = ServiceSettingsParser::Parse(SettingsBytes(
      "<serviceSettings><analytics><service>"
      "<entry platform='1' address='https://ios.example/service'/>"
      "<entry platform='0' address='http://127.0.0.1:9/service' "
      "secondAddress='http://far.example/x'/>"
      "</service></analytics>"
      "<backup><entry platform='0' address='https://b.example/up'/></backup></serviceSettings>"));
  ASSERT_TRUE(document);
  ServiceSettingsParser::Read(document->child("serviceSettings"), Context(), state);
  const BackOfficeSettings& b = state.backOffice;
  EXPECT_TRUE(b.hasService);
  EXPECT_EQ(b.mainAddress, "http://127.0.0.1:9/service");
  EXPECT_EQ(b.secondAddress, "") << "plain http off the loopback host is dropped";
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "neither https nor loopback http"));
  EXPECT_EQ(b.statusAddress, "https://kept.example/time");
  EXPECT_TRUE(b.hasBackup);
  EXPECT_EQ(b.backupAddress, "https://b.example/up");
  EXPECT_EQ(b.backupCheckAddress, "");
  // The backup entry names no delay, so the default of 1200 applies.
  EXPECT_EQ(b.backupDelay, 1200.0f);

  // A later document with the other two sections.
  auto shipped = ServiceSettingsParser::Parse(SettingsBytes(
      "<serviceSettings><status><entry platform='0' secondAddress='https://s.example/t'/></status>"
      "<backup><entry platform='0' address='https://b.example/u' "
      "secondAddress='https://b.example/c' "
      "delay='30'/></backup></serviceSettings>"));
  // The same state goes in again, so this read builds on the first one. The service section is
  // missing now, and the main address from the first document has to remain.
  ServiceSettingsParser::Read(shipped->child("serviceSettings"), Context(), state);
  // The status address is taken from the secondAddress attribute of its entry, not from address.
  // In the backup section the same attribute gives the check address.
  EXPECT_EQ(state.backOffice.statusAddress, "https://s.example/t");
  EXPECT_EQ(state.backOffice.backupCheckAddress, "https://b.example/c");
  EXPECT_EQ(state.backOffice.backupDelay, 30.0f);
  EXPECT_EQ(state.backOffice.mainAddress, "http://127.0.0.1:9/service");
}

// The built-in copy has the three back-office sections, naming no page: the shipped game starts
// offline until a downloaded copy names its back office.
TEST(ServiceSettingsParserTest, TheShippedCopyNamesNoBackOffice) {
  // This reads the real asset from the source tree, so an edit to that file can fail the test
  // without any change to the code.
  auto document = ServiceSettingsParser::Parse(
      SettingsBytes(testing::ReadSourceFile("assets/data/service_settings.xml")));
  ASSERT_TRUE(document);
  ServiceSettingsState state;
  ServiceSettingsParser::Read(document->child("serviceSettings"), Context(), state);
  const BackOfficeSettings& b = state.backOffice;
  // These flags tell that a section was present, not that it named an address; the loop below
  // expects the addresses to be empty all the same.
  EXPECT_TRUE(b.hasService && b.hasStatus && b.hasBackup);
  // The addresses are listed by hand, so a new address field is not covered until it is added
  // here.
  for (const std::string* address : {&b.mainAddress, &b.secondAddress, &b.statusAddress, &b.backupAddress,
                                     &b.backupCheckAddress}) {
    EXPECT_EQ(*address, "");
  }
  EXPECT_EQ(b.backupDelay, 1200.0f);
}

}  // namespace
}  // namespace riposte
