/*
 * Checks the tab tables against the language files and the scene name list. Screens 2, 3, 4, 6 and
 * 7 carry texts, and every other number from -1 to 10 must give empty ones. The tab range is wider
 * than that set: 8 counts as a tab screen though it has no texts. Names turn back into ids by
 * exact match, with an error logged for each failure.
 */
#include "ui/internal/screen_tabs.h"

#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "core/screens/screen_ids.h"
#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

TEST(ScreenTabsTest, OnlyTheTabbedScreensHaveTextsAndEveryLabelIsTranslated) {
  for (int screen = -1; screen <= 10; ++screen) {
    const bool tabbed = screen == 2 || screen == 3 || screen == 4 || screen == 6 || screen == 7;
    for (const std::string& text : {ScreenTabs::GetLabel(screen), ScreenTabs::GetIcon(screen),
                                    ScreenTabs::GetSelectedIcon(screen), ScreenTabs::GetCurrentIcon(screen)}) {
      EXPECT_EQ(text.empty(), !tabbed) << screen;
    }
  }
  EXPECT_EQ(ScreenTabs::GetLabel(5), "");
  EXPECT_EQ(ScreenTabs::GetIcon(8), "");
  for (const char* language : {"en", "de"}) {
    pugi::xml_document doc;
    const auto path = testing::SourceRoot() / "assets" / "data" / "languages" / (std::string(language) + ".xml");
    ASSERT_TRUE(doc.load_file(path.c_str()));
    for (int screen : {2, 3, 4, 6, 7}) {
      // The key goes into a single-quoted XPath string, so a label containing an apostrophe would
      // break the query.
      const std::string key = ScreenTabs::GetLabel(screen);
      EXPECT_TRUE(doc.select_node(("//text[@key='" + key + "']").c_str())) << language << " " << key;
    }
  }
}

TEST(ScreenTabsTest, TabRangesAndSceneNamesRoundTrip) {
  EXPECT_TRUE(ScreenTabs::IsTabScreen(8));
  EXPECT_FALSE(ScreenTabs::IsTabScreen(1));
  EXPECT_FALSE(ScreenTabs::IsTabScreen(9));
  EXPECT_TRUE(ScreenTabs::IsMainTabScreen(2));
  EXPECT_TRUE(ScreenTabs::IsMainTabScreen(6));
  EXPECT_FALSE(ScreenTabs::IsMainTabScreen(7));

  engine::LogCapture log;
  for (int screen = 0; screen < ScreenIds::kSceneCount; ++screen) {
    EXPECT_EQ(ScreenTabs::ToScreenId(ScreenIds::SceneNames()[static_cast<std::size_t>(screen)]), screen);
  }
  // Known names must log nothing; the three lookups after this log one error each, the empty name
  // included.
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  EXPECT_EQ(ScreenTabs::ToScreenId("Nowhere"), ScreenIds::kNone);
  EXPECT_EQ(ScreenTabs::ToScreenId(""), ScreenIds::kNone);
  EXPECT_EQ(ScreenTabs::ToScreenId("hub"), ScreenIds::kNone);  // names compare exactly
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Nowhere"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 3u);
}

}  // namespace
}  // namespace riposte
