/*
 * Checks the entries held by the one shared ServiceSettings instance: how reading the service
 * settings fills them, how they are found by id or by name, and what a new load does to the old
 * ones. Entries stay in the order they were added, and that order decides which one a name finds.
 */
#include "data/service_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "data/internal/service_settings_names.h"
#include "data/service_settings_parser.h"
#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

// The instance outlives a test, so it is emptied afterwards to keep one test's entries out of the
// next.
class ServiceSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { ServiceSettings::Instance().Clear(); }
};

TEST_F(ServiceSettingsTest, TheShippedSettingsFillTheEntriesTheLaterOfARepeatedIdKept) {
  const std::string text = testing::ReadSourceFile("assets/data/service_settings.xml");
  XmlDocumentPtr document = ServiceSettingsParser::Parse(
      {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  ASSERT_TRUE(document);
  ServiceSettingsContext context;
  context.dataVersion = AppVersion(1, 0, 0, 0);
  context.platformMatches = [](int code) { return code == 0; };
  context.preferredLanguage = [] { return std::string("en"); };
  context.deviceLanguage = [] { return std::string("en"); };
  context.localNowSeconds = [] { return int64_t{0}; };
  ServiceSettingsState state;
  (void)ServiceSettingsParser::Read(document->child(names::service::SettingsRootElement), context, state);
  // Reading the settings fills this instance as a side effect, which is why the result of Read is
  // discarded and the entries are looked up here.
  const ServiceSettings& settings = ServiceSettings::Instance();
  ASSERT_EQ(settings.Entries().size(), 2u);
  EXPECT_EQ(settings.Entries()[1].Id, 2) << "the replaced entry keeps its place";
  // The name that FindByName compares is Second. The later element with id 2 replaced both fields,
  // so the old name "starter" finds nothing.
  EXPECT_EQ(settings.Get(2)->Second, "starter_sale");
  EXPECT_EQ(settings.Get(2)->First, "sale");
  EXPECT_EQ(settings.FindByName("weekend_sale")->Id, 1);
  EXPECT_EQ(settings.FindByName("starter"), nullptr) << "replaced";
}

TEST_F(ServiceSettingsTest, AnUnknownIdIsLoggedAndGivesNoneAndNamesFindTheFirst) {
  ServiceSettings& settings = ServiceSettings::Instance();
  // The ids are added out of order on purpose: "twin" must give 5, the first added, and not 3, the
  // lowest.
  settings.AddNew(5, std::nullopt, "twin");
  settings.AddNew(3, "base", "twin");
  engine::LogCapture log;
  // An unknown id gives an empty optional and a log line that contains the id.
  EXPECT_FALSE(settings.Get(4).has_value());
  EXPECT_TRUE(log.Contains("4"));
  EXPECT_EQ(settings.FindByName("twin")->Id, 5);
  EXPECT_FALSE(settings.Get(5)->First.has_value()) << "a missing attribute stays none";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<offerSettings/>"));
  // The element has no children, so whatever remained afterwards could only be one of the two
  // entries added above.
  settings.Load(doc.first_child());
  EXPECT_TRUE(settings.Entries().empty()) << "a load starts over";
}

}  // namespace
}  // namespace riposte
