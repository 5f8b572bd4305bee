// The style section: colours and tier pictures from the configuration, bad values logged and
// left out, an absent section changing nothing; and the reader's fuzz entry over mutations.
#include "ui/style_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"
#include "ui/ui_palette.h"
#include "ui/windows/window_cover_pass.h"

namespace riposte::testing {
int FuzzStyleSection(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

class StyleSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { StyleSettings::ResetForTests(); }
  void Load(const char* text) {
    document_.reset();
    ASSERT_TRUE(document_.load_string(text));
    StyleSettings::Load(document_.document_element());
  }
  pugi::xml_document document_;
  engine::LogCapture log_;
};

TEST_F(StyleSettingsTest, TheSectionSetsColoursAndPicturesAndWindowTitlesFollow) {
  const std::vector<std::string> defaults = StyleSettings::TierPictures();
  ASSERT_EQ(defaults.size(), 5u);
  StyleSettings::Load(pugi::xml_node());
  EXPECT_EQ(StyleSettings::TierPictures(), defaults);

  Load(R"(<style bodyText="#102030" titleText="#FF0000"><tier picture="a"/><tier picture="b"/></style>)");
  EXPECT_EQ(StyleSettings::TierPictures(), (std::vector<std::string>{"a", "b"}));
  EXPECT_NEAR(StyleSettings::WindowBodyTextColour().g, 32.0f / 255.0f, 1e-4f);
  EXPECT_EQ(UiPalette::TitleColor(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

// Each bad value is logged once and changes only itself.
TEST_F(StyleSettingsTest, BadValuesAreLoggedAndLeftOut) {
  struct Case {
    const char* section;
    std::vector<std::string> pictures;
    int errors;
  };
  const engine::Color title = StyleSettings::TitleTextColour();
  const Case cases[] = {
      {R"(<style titleText="gold?"/>)", StyleSettings::TierPictures(), 1},
      {R"(<style><tier picture="a"/><tier/><tier picture="c"/></style>)", {"a", "c"}, 1},
      {R"(<style><tier/></style>)", {}, 1},
      {R"(<style><other picture="x"/></style>)", StyleSettings::TierPictures(), 0},
  };
  for (const Case& c : cases) {
    StyleSettings::ResetForTests();
    log_.Clear();
    Load(c.section);
    EXPECT_EQ(StyleSettings::TierPictures(), c.pictures) << c.section;
    EXPECT_EQ(StyleSettings::TitleTextColour(), title) << c.section;
    EXPECT_EQ(log_.Count(engine::LogType::Error), static_cast<std::size_t>(c.errors)) << c.section;
  }
  std::string many = "<style>";
  for (std::size_t i = 0; i < StyleSettings::kMaxTierPictures + 3; ++i) many += "<tier picture='p'/>";
  Load((many + "</style>").c_str());
  EXPECT_EQ(StyleSettings::TierPictures().size(), StyleSettings::kMaxTierPictures);
}

// The partial windows of the cover pass: children replace the list, an id without a window is
// logged and left out, a section without any keeps it.
TEST_F(StyleSettingsTest, PartialWindowsReplaceTheCoverPassList) {
  const std::vector<int> defaults = WindowCoverPass::PartialWindows();
  EXPECT_EQ(defaults.size(), 7u);
  Load(R"(<style><tier picture="a"/></style>)");
  EXPECT_EQ(WindowCoverPass::PartialWindows(), defaults);
  Load(R"(<style><partialWindow id="13"/><partialWindow id="99"/><partialWindow id="x"/><partialWindow id="41"/></style>)");
  EXPECT_EQ(WindowCoverPass::PartialWindows(), (std::vector<int>{13, 41}));
  EXPECT_EQ(log_.Count(engine::LogType::Error), 2u);
}

TEST(StyleSettingsFuzzTest, MutatedSectionsNeverCrashTheReader) {
  engine::LogCapture log;
  const std::vector<std::string> seeds = {testing::ReadSourceFile("fuzz/corpus/style/shipped.xml")};
  testing::ReplaySeedMutations(testing::FuzzStyleSection, seeds, 2000, 54021);
  StyleSettings::ResetForTests();
}

}  // namespace
}  // namespace riposte
