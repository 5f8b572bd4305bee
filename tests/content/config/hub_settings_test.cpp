// The hub's section: its attributes replace what they name, a malformed number keeps the
// setting, tracked children replace the tracked items (none keeps them), and no more are taken
// than the hub counts.
#include "content/config/hub_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "content/config/tracked_items.h"

namespace riposte {
namespace {

class HubSettingsTest : public ::testing::Test {
 protected:
  static void Load(const std::string& xml) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.c_str()));
    HubSettings::Load(document.document_element());
  }
};

TEST_F(HubSettingsTest, AttributesAndTrackedItemsComeFromTheSection) {
  struct Case {
    const char* xml;
    const char* url;
    float seconds;
    float to;
    std::size_t tracked;
  } cases[] = {
      {"<hubSettings promoUrl='https://a.example/p' offerInfoSeconds='5'><aspect to='90'/>"
       "<tracked kind='1' icon='i' product='p'/></hubSettings>",
       "https://a.example/p", 5.0f, 90.0f, 1},
      {"<hubSettings offerInfoSeconds='x'/>", "https://riposte.example/promo", 3.0f, 120.0f, 2},
  };
  for (const Case& c : cases) {
    HubSettings::ResetForTests();
    TrackedItems::ResetForTests();
    Load(c.xml);
    EXPECT_EQ(HubSettings::Get().promoUrl, c.url) << c.xml;
    EXPECT_FLOAT_EQ(HubSettings::Get().offerInfoSeconds, c.seconds) << c.xml;
    EXPECT_FLOAT_EQ(HubSettings::Get().aspectMapping.outputTo, c.to) << c.xml;
    EXPECT_EQ(TrackedItems::List().size(), c.tracked) << c.xml;
  }
  std::string many = "<hubSettings>";
  for (int i = 0; i < HubSettings::kMaxTracked + 5; ++i) many += "<tracked kind='1'/>";
  Load(many + "</hubSettings>");
  EXPECT_EQ(TrackedItems::List().size(), static_cast<std::size_t>(HubSettings::kMaxTracked));
}

}  // namespace
}  // namespace riposte
