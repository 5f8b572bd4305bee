// The collection screen's settings section: the shipped values, and bad values that leave the
// defaults with one error each.
#include "ui/collection_ui_settings.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "support/source_files.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// The settings are read through static getters, so a load affects every later read and not just
// one object. Tests that load more than once have to reset in between.
class CollectionUiSettingsTest : public engine::testing::EngineTest {
 protected:
  // The section is the root element of the text, so first_child() is the node to load. The
  // document is gone when this returns, so Load has to copy what it needs. A failed parse ends
  // only this helper, not the calling test.
  void LoadText(const char* text) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text));
    CollectionUiSettings::Load(doc.first_child());
  }
};

TEST_F(CollectionUiSettingsTest, TheShippedSectionIsRead) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((testing::SourceRoot() / "assets" / "data" / "master.xml").c_str()));
  const pugi::xml_node section = doc.document_element().child("collectionUi");
  ASSERT_TRUE(section);
  CollectionUiSettings::Load(section);
  EXPECT_EQ(log().Count(engine::LogType::Error), 0);
  EXPECT_EQ(CollectionUiSettings::PulseSteps(), 5);
  EXPECT_FLOAT_EQ(CollectionUiSettings::ImageLimits().first, 96.0f);
  EXPECT_FLOAT_EQ(CollectionUiSettings::GlowLimits().second, 255.0f);
  EXPECT_FLOAT_EQ(CollectionUiSettings::JumpDuration(), 0.3f);
  EXPECT_FLOAT_EQ(CollectionUiLook::IconSize().x, 96.0f);
  // Colour channels are stored as fractions of 255: 0xD6 is 214, so about 0.839, and 0xC8 below is
  // 200, so about 0.784.
  EXPECT_FLOAT_EQ(CollectionUiLook::ActiveMarkerColour().g, 0xD6 / 255.0f);
  EXPECT_FLOAT_EQ(UiColours::CountText().b, 0xC8 / 255.0f);
  EXPECT_EQ(CollectionUiSettings::OwnedKind(), "tonic");
}

TEST_F(CollectionUiSettingsTest, BadValuesKeepTheirDefaults) {
  struct Case {
    const char* text;
  };
  // Each text holds exactly one bad value, which is why one error is expected per case. In the
  // imageLimits case, second="300" lies above the scale, and the limit must read 255 afterwards.
  const Case cases[] = {
      {R"(<collectionUi pulseSteps="-1"/>)"},
      {R"(<collectionUi pulseSteps="2000"/>)"},
      {R"(<collectionUi pulseSteps="five"/>)"},
      {R"(<collectionUi jumpTime="-0.5"/>)"},
      {R"(<collectionUi><imageLimits first="10" second="300"/></collectionUi>)"},
      {R"(<collectionUi><glowLimits first="x"/></collectionUi>)"},
      {R"(<collectionUi><iconSize width="0"/></collectionUi>)"},
      {R"(<collectionUi countText="blue-ish"/>)"},
      {R"(<collectionUi ownedKind=""/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Without the reset, a value left by an earlier case could pass for a default. Clearing the
    // log makes the error count belong to this case alone.
    CollectionUiSettings::ResetForTests();
    log().Clear();
    LoadText(c.text);
    EXPECT_EQ(log().Count(engine::LogType::Error), 1);
    EXPECT_EQ(CollectionUiSettings::PulseSteps(), 5);
    EXPECT_FLOAT_EQ(CollectionUiSettings::JumpDuration(), 0.3f);
    EXPECT_FLOAT_EQ(CollectionUiSettings::ImageLimits().second, 255.0f);
    EXPECT_FLOAT_EQ(CollectionUiSettings::GlowLimits().first, 64.0f);
    EXPECT_FLOAT_EQ(CollectionUiLook::IconSize().x, 96.0f);
  }
  // Limits on the edges of the scale are taken.
  LoadText(R"(<collectionUi pulseSteps="0"><imageLimits first="0" second="255"/></collectionUi>)");
  // Zero steps is a valid setting, while -1 in the table above is refused, so the lower bound is
  // inclusive.
  EXPECT_EQ(CollectionUiSettings::PulseSteps(), 0);
  EXPECT_FLOAT_EQ(CollectionUiSettings::ImageLimits().first, 0.0f);
}

}  // namespace
}  // namespace riposte
