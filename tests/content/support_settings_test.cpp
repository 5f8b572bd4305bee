/*
 * Checks how support log filters are read and matched. ReadFilters rebuilds a list from two
 * built-in filters followed by those document entries that fit the current platform, and
 * IsFiltered then tests a log entry's message, trace and raw text against that list. Platform and
 * rates are shared state, so the tests put them back when done.
 */
#include "content/config/support_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/engine/engine_settings.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

class SupportSettingsTest : public engine::testing::EngineTest {};

// Joins the three texts of each filter with bars, so "a||" is a filter with a message and nothing
// else.
std::vector<std::string> Messages(const std::vector<SupportLogFilter>& filters) {
  std::vector<std::string> out;
  for (const auto& f : filters) out.push_back(f.MessageText + "|" + f.TraceText + "|" + f.RawText);
  return out;
}

TEST_F(SupportSettingsTest, BuiltInFiltersThenTheDocumentsForThisPlatform) {
  // The stale entry must vanish, which shows that reading replaces the list.
  std::vector<SupportLogFilter> filters = {{"stale", "", ""}};
  SupportSettings::ReadFilters({}, filters);
  ASSERT_EQ(filters.size(), 2u) << "without a document: the two built-in filters";

  pugi::xml_document doc;
  // An entry without a platform fits everywhere, and the name is compared whole and without case:
  // "IOS" fits the phone, while "Android,iOS" fits neither. Entries without any text add nothing.
  // Comments are parsed on purpose, so the reader has to step over one.
  ASSERT_TRUE(doc.load_string(
      "<support><filters><!-- note --><filter message='a'/><filter platform='Android,iOS' message='both'/>"
      "<filter platform='android' message='droid'/><filter platform='IOS' message='phone'/>"
      "<filter platform='ios'/><filter/><bare/></filters></support>",
      pugi::parse_default | pugi::parse_comments));
  struct Case {
    engine::RuntimePlatform platform;
    std::vector<std::string> added;
  };
  for (const Case& c : std::vector<Case>{{engine::RuntimePlatform::LinuxPlayer, {"a||"}},
                                         {engine::RuntimePlatform::Android, {"a||", "droid||"}},
                                         {engine::RuntimePlatform::IPhonePlayer, {"a||", "phone||"}}}) {
    engine::EngineSettings::Current().platform = c.platform;
    SupportSettings::ReadFilters(doc.child("support"), filters);
    // The built-in pair is taken from the result itself, so this compares what follows it.
    std::vector<std::string> expected = Messages({filters[0], filters[1]});
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(Messages(filters), expected) << static_cast<int>(c.platform);
  }
  engine::EngineSettings::Current().platform = engine::RuntimePlatform::LinuxPlayer;
}

TEST_F(SupportSettingsTest, FiltersMatchEveryTextTheyHoldIgnoringCase) {
  const SupportLogFilter both{"Timed Out", "webrequest", ""};
  EXPECT_TRUE(both.Matches("request timed out after 30 s", "at WebRequest.Send", "x"));
  // The message fits but the trace does not, and one failing text is enough to reject.
  EXPECT_FALSE(both.Matches("request timed out", "at Loader.Run", "x"));
  // A filter with no texts matches nothing, otherwise it would swallow every entry.
  EXPECT_FALSE(SupportLogFilter{}.Matches("anything", "anything", "anything"));

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((testing::SourceRoot() / "assets/data/support_settings.xml").c_str()));
  SupportSettings::ReadRates(doc.child("support"));
  EXPECT_FLOAT_EQ(SupportRates::Current().second, 0.25f);
  std::vector<SupportLogFilter> filters;
  SupportSettings::ReadFilters(doc.child("support"), filters);
  EXPECT_TRUE(SupportSettings::IsFiltered(filters, "Connection reset by peer", "", ""));
  EXPECT_TRUE(SupportSettings::IsFiltered(filters, "x", "y", "raised [lowMemory] twice"));
  EXPECT_FALSE(SupportSettings::IsFiltered(filters, "GameKit failed", "authenticate", "")) << "not on this platform";
  SupportRates::Current() = SupportRates();
}

}  // namespace
}  // namespace riposte
