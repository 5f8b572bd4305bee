/*
 * Checks how the level setting and the full-scale switch are settled between the profile's stored
 * value and the device, and how changes travel back to the profile and out to the host callback.
 * Make sets the device first, then installs a profile marked clean. The level is cached in static
 * state, so a changed profile value counts only after a reset or a new Apply.
 */
#include "profile/player_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/master_settings.h"
#include "device/build_config.h"
#include "platform/engine/engine_settings.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "profile/profile_value_names.h"
#include "storage/stored_data.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

namespace v = profile_value_names;

class PlayerSettingsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PlayerSettings::ResetForTests();
    // Records each full-scale notification in order, so a test can check how often the host was
    // told as well as what.
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.fullScale = [this](bool on) { told_.push_back(on); }; });
  }
  void TearDown() override {
    PlayerSettings::ResetForTests();
    // The call returns a reference to a shared default, so the assignment changes it for later
    // tests too.
    PlayerProfile::LargeControlsDefault() = false;
    BuildConfig::ResetForTests();
    GameData::Reset();
    SaveScheduler::ResetForTests();
    EngineTest::TearDown();
  }
  PlayerProfile& Make(const char* xml, const char* highest, bool large_screen = false) {
    BuildConfig::Device().DeviceText = highest;
    BuildConfig::Device().IsLargeScreen = large_screen;
    document_.reset();
    EXPECT_TRUE(document_.load_string(xml));
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    // Building a profile from an empty user asks for a save by itself. Marking it clean leaves a
    // later request attributable to the settings.
    GameData::Profile()->MarkClean();
    return *GameData::Profile();
  }
  pugi::xml_document document_;
  std::vector<bool> told_;
};

TEST_F(PlayerSettingsTest, TheDeviceCapsTheLevelAndItsSteps) {
  struct Case {
    const char* highest;
    const char* stored;  // nullptr: no stored level
    std::vector<std::string> inForce;  // GetLevel now and after each StepLevel
  };
  // Steps go low, medium, high and back to low, but wrap early at the device's cap: on a medium
  // device a stored "high" reads as medium, then steps to low, medium, low. An unknown stored name
  // falls back to the cap.
  const std::vector<Case> cases = {
      {"medium", "high", {"medium", "low", "medium", "low"}},
      {"low", "high", {"low", "low", "low"}},
      {"high", "low", {"low", "medium", "high", "low"}},
      {"high", "strange", {"high", "low", "medium"}},
  };
  for (const Case& c : cases) {
    // Clears the level cached by the previous case, which would otherwise hide this case's stored
    // value.
    PlayerSettings::ResetForTests();
    std::string xml = std::string("<User><values><") + v::kLevelSetting + " value='" + c.stored +
                      "'/></values></User>";
    Make(xml.c_str(), c.highest);
    PlayerSettings::Apply();
    std::vector<std::string> seen = {PlayerSettings::GetLevel()};
    for (std::size_t i = 1; i < c.inForce.size(); ++i) {
      const std::string before = seen.back();
      // The return value says whether the level changed. A low device has one level to step
      // through, so both of its steps return false.
      EXPECT_EQ(PlayerSettings::StepLevel(), before != c.inForce[i]) << c.highest << " " << i;
      seen.push_back(PlayerSettings::GetLevel());
    }
    EXPECT_EQ(seen, c.inForce) << c.highest << " " << c.stored;
    EXPECT_EQ(LevelName::Current(), seen.back()) << "the level entries read the level in force";
  }
}

TEST_F(PlayerSettingsTest, AFirstReadStoresTheDeviceCap) {
  PlayerProfile& profile = Make("<User/>", "medium");
  EXPECT_EQ(PlayerSettings::GetLevel(), "medium");
  EXPECT_EQ(profile.GetNamedValue(v::kLevelSetting), "medium");
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);
  // Cached: a changed profile value is not read again until the settings are applied anew.
  profile.SetNamedValue(v::kLevelSetting, "low");
  // The profile now says "low", yet the cached answer stands until Apply reads the value again.
  EXPECT_EQ(PlayerSettings::GetStoredLevel(), "medium");
  PlayerSettings::Apply();
  EXPECT_EQ(PlayerSettings::GetLevel(), "low");
}

TEST_F(PlayerSettingsTest, FullScaleFromTheProfileElseTheDevice) {
  using P = engine::RuntimePlatform;
  struct Case {
    const char* stored;  // nullptr: none
    bool largeScreen;
    P platform;
    bool fullScale;
  };
  // A stored value beats the device: "1" and "true" switch it on, while "0" and "yes" leave it
  // off. With nothing stored, the small Android screen gets full scale; the large iPhone screen
  // and the small Linux one do not.
  for (const Case& c : std::vector<Case>{{"1", true, P::IPhonePlayer, true},
                                         {"true", true, P::LinuxPlayer, true},
                                         {"0", false, P::IPhonePlayer, false},
                                         {"yes", false, P::IPhonePlayer, false},
                                         {nullptr, true, P::IPhonePlayer, false},
                                         {nullptr, false, P::Android, true},
                                         {nullptr, false, P::LinuxPlayer, false}}) {
    std::string xml = "<User/>";
    if (c.stored) {
      xml = std::string("<User><values><") + v::kFullScale + " value='" + c.stored + "'/></values></User>";
    }
    engine::EngineSettings::Current().platform = c.platform;
    Make(xml.c_str(), "high", c.largeScreen);
    // Nothing is reset or applied between the cases, so the answer has to follow the profile just
    // installed rather than an earlier one.
    EXPECT_EQ(PlayerSettings::IsFullScale(), c.fullScale)
        << (c.stored ? c.stored : "unset") << " on " << static_cast<int>(c.platform);
  }
  engine::EngineSettings::Current().platform = P::LinuxPlayer;

  PlayerProfile& profile = Make("<User/>", "high", true);
  // Leaves only the notifications of the toggle and of Apply to be counted; both must report the
  // new state.
  told_.clear();
  PlayerSettings::ToggleFullScale();
  EXPECT_TRUE(PlayerSettings::IsFullScale());
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);
  PlayerSettings::Apply();
  EXPECT_EQ(told_, (std::vector<bool>{true, true})) << "the toggle and the start-up tell the HUD";
}

TEST_F(PlayerSettingsTest, TheTwoPositionControl) {
  EXPECT_EQ(PlayerSettings::LevelToIndex("high"), 1);
  EXPECT_EQ(PlayerSettings::LevelToIndex("low"), 0);
  // Medium has no position on this control. It maps to -1, and -1 maps back to an empty name, not
  // to medium.
  EXPECT_EQ(PlayerSettings::LevelToIndex("medium"), -1);
  EXPECT_EQ(PlayerSettings::IndexToLevel(1), "high");
  EXPECT_EQ(PlayerSettings::IndexToLevel(0), "low");
  EXPECT_EQ(PlayerSettings::IndexToLevel(-1), "");
}

}  // namespace
}  // namespace riposte
