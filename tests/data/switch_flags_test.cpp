/*
 * Loads the switch section of the shipped master configuration, alters a few children in memory
 * and checks what the loader leaves in the static SwitchFlags getters. The document is parsed anew
 * for each test, while the flags outlive a single load. Tests that load twice use this to tell a
 * value written by the second pass from one left by the first.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "base/switch_flags.h"
#include "data/config_error.h"
#include "data/config_fixture.h"
#include "data/config_loader.h"

namespace riposte {
namespace {

// The switch section of the data set's master configuration, to change one child at a time.
class SwitchFlagsTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    const std::string text = ReadFile(testing::SourceAssets() / "data" / "master.xml");
    ASSERT_TRUE(document.load_string(text.c_str()));
    section = document.document_element().child("switches");
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs on an empty
    // section.
    ASSERT_TRUE(section);
  }
  void SetValue(const char* child, const char* value) {
    // pugixml ignores a write through a null handle, so a child or attribute that does not exist
    // is not created here.
    section.child(child).attribute("value").set_value(value);
  }
  pugi::xml_document document;
  // A handle into document, valid only while that document lives and is not parsed again.
  pugi::xml_node section;
};

TEST_F(SwitchFlagsTest, TheDataSetSetsEverySwitch) {
  SwitchFlagsLoader::Load(section);
  EXPECT_TRUE(SwitchFlags::Get3());  // the intro video plays at start-up
  EXPECT_TRUE(SwitchFlags::Get4());
  EXPECT_TRUE(SwitchFlags::Get6());
  EXPECT_FLOAT_EQ(SwitchFlags::GetHudAngle(), 45.0f);
  EXPECT_EQ(SwitchFlags::GetInt11(), 15000);
  EXPECT_EQ(SwitchFlags::GetInt13(), 500);
  EXPECT_EQ(SwitchFlags::ShopDurationOverride(), -1);
  EXPECT_EQ(SwitchFlags::RaidLobbyConfigKind(), 1);
  EXPECT_TRUE(SwitchFlags::PreloadBinaryData());
}

TEST_F(SwitchFlagsTest, TheHudValuesAreClampedAsTheyLoad) {
  // Angle is held to 0..90 and scale to 0.9..5, so 120 gives 90 and 0.5 gives 0.9. Factor has no
  // such bounds in these rows: -3 comes through unchanged.
  struct Case {
    const char* angle;
    const char* scale;
    const char* factor;
    float angleOut, scaleOut, factorOut;
  } cases[] = {{"120", "0.5", "-3", 90.0f, 0.9f, -3.0f},
               {"-1", "7", "0", 0.0f, 5.0f, 0.0f},
               {"30", "2", "1.5", 30.0f, 2.0f, 1.5f}};
  for (const auto& c : cases) {
    SetValue("hudAngle", c.angle);
    SetValue("hudScale", c.scale);
    SetValue("hudFactor", c.factor);
    SwitchFlagsLoader::Load(section);
    EXPECT_FLOAT_EQ(SwitchFlags::GetHudAngle(), c.angleOut) << c.angle;
    EXPECT_FLOAT_EQ(SwitchFlags::GetHudScale(), c.scaleOut) << c.scale;
    EXPECT_FLOAT_EQ(SwitchFlags::GetHudFactor(), c.factorOut) << c.factor;
  }
  // A missing scale attribute is its default 1, inside the bounds.
  section.child("hudScale").remove_attribute("value");
  // The last row left the scale at 2, so reading 1 proves that the default was written.
  SwitchFlagsLoader::Load(section);
  EXPECT_FLOAT_EQ(SwitchFlags::GetHudScale(), 1.0f);
}

TEST_F(SwitchFlagsTest, TheSignInWaitIsZeroWithoutItsValueAndLongWithoutItsChild) {
  section.child("signInWait").remove_attribute("value");
  SwitchFlagsLoader::Load(section);
  EXPECT_EQ(SwitchFlags::GetInt11(), 0);
  section.remove_child("signInWait");
  // The load before gave 0, so 15000 must come from this pass and not from an earlier one.
  SwitchFlagsLoader::Load(section);
  EXPECT_EQ(SwitchFlags::GetInt11(), 15000);
}

TEST_F(SwitchFlagsTest, WithoutTheGateTheHubSwitchKeepsItsValue) {
  section.child("hub").attribute("on").set_value("true");
  SwitchFlagsLoader::Load(section);
  EXPECT_TRUE(SwitchFlags::HubConfigSwitch());
  section.child("hub").attribute("on").set_value("false");
  // With the gate gone the load ends without an error and does not reach the hub's new "false";
  // the "true" of the first load remains.
  section.remove_child("gate");
  section.child("itemFlags").attribute("on").set_value("true");
  SwitchFlagsLoader::Load(section);
  EXPECT_TRUE(SwitchFlags::HubConfigSwitch());
  EXPECT_TRUE(SwitchFlags::Get76());  // read before the gate
}

TEST_F(SwitchFlagsTest, MissingFirstAttributeChildrenAreFalseAMissingNamedChildFails) {
  section.remove_child("verboseConstants");
  section.remove_child("newsParameter");
  SwitchFlagsLoader::Load(section);
  EXPECT_FALSE(SwitchFlags::PreloadBinaryData());
  EXPECT_TRUE(SwitchFlags::Get6());  // the rest still loads

  // 12 differs from the data set's 45, which shows that the failing pass itself stored it. A throw
  // does not roll back flags already read.
  section.child("hudAngle").attribute("value").set_value("12");
  section.remove_child("toast");
  EXPECT_THROW(SwitchFlagsLoader::Load(section), ConfigError);
  EXPECT_FLOAT_EQ(SwitchFlags::GetHudAngle(), 12.0f);  // read before the failure
}

}  // namespace
}  // namespace riposte
