/*
 * Checks how a master level, two channel levels and a mute flag combine into effective levels,
 * when the change events are raised and what reaches the preferences. An effective level is the
 * channel times the master, or 0 while muted. The preferences are shared static state: the fixture
 * empties them around each test, and a test that needs stored values writes them before it creates
 * the settings.
 */
#include "device/volume_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine_settings.h"
#include "platform/engine/player_prefs.h"

namespace riposte {
namespace {

using engine::PlayerPrefs;

class VolumeSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetServicesForTests();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
  }
  void TearDown() override {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
  }

  // Follows both events of the settings.
  struct Recorder {
    // The handlers capture this and are not removed, so a recorder must stay where it is for as
    // long as the settings can raise an event.
    explicit Recorder(VolumeSettings& s) {
      s.firstChanged().Add(this, [this](float v) { first.push_back(v); });
      s.secondChanged().Add(this, [this](float v) { second.push_back(v); });
    }
    std::vector<float> first, second;
  };

  // What a new instance reads back after the preferences were dropped from memory.
  static VolumeSettings Reloaded() {
    // Dropping the copy in memory means a value is found again only if the setter saved it.
    PlayerPrefs::ResetForTests();
    return VolumeSettings();
  }
};

TEST_F(VolumeSettingsTest, FreshInstallation) {
  VolumeSettings s;
  EXPECT_EQ(s.GetEffectiveFirst(), 1.0f);
  EXPECT_EQ(s.GetEffectiveSecond(), 1.0f);
  EXPECT_EQ(s.MasterVolume(), 1.0f);
  EXPECT_FALSE(s.IsMuted());
}

TEST_F(VolumeSettingsTest, SmallChangesAreIgnored) {
  VolumeSettings s;
  Recorder r(s);
  s.SetMasterVolume(1.005f);  // clamped to 1: no difference
  s.SetMasterVolume(0.995f);  // below 0.01
  s.SetMasterVolume(std::nanf(""));
  EXPECT_EQ(s.masterVolume(), 1.0f);
  EXPECT_TRUE(r.first.empty());
  EXPECT_TRUE(r.second.empty());
  EXPECT_FALSE(PlayerPrefs::HasKey(VolumeSettings::kMasterKey));

  // A step of 0.02 is large enough. Both channels are at 1, so both events carry the master level
  // itself.
  s.SetMasterVolume(0.98f);
  EXPECT_EQ(r.first, std::vector<float>{0.98f});
  EXPECT_EQ(r.second, std::vector<float>{0.98f});
  EXPECT_EQ(Reloaded().masterVolume(), 0.98f);
}

TEST_F(VolumeSettingsTest, ChannelsRaiseOnlyTheirOwnEvent) {
  VolumeSettings s;
  // Set before the recorder listens, so that its own events are not recorded.
  s.SetMasterVolume(0.5f);
  Recorder r(s);
  s.SetFirstVolume(-3.0f);
  EXPECT_EQ(r.first, std::vector<float>{0.0f});
  EXPECT_TRUE(r.second.empty());
  s.SetSecondVolume(0.6f);
  // The event carries the effective level, 0.6 times 0.5, while the preferences keep the plain 0.6
  // checked below.
  EXPECT_EQ(r.second, std::vector<float>{0.6f * 0.5f});
  EXPECT_EQ(r.first.size(), 1u);
  auto back = Reloaded();
  EXPECT_EQ(back.firstVolume(), 0.0f);
  EXPECT_EQ(back.secondVolume(), 0.6f);
}

TEST_F(VolumeSettingsTest, MutingZeroesTheEffectiveLevels) {
  PlayerPrefs::SetFloat(VolumeSettings::kMasterKey, 0.4f);
  VolumeSettings s;
  Recorder r(s);
  EXPECT_EQ(s.MasterVolume(), 0.4f);
  s.SetMuted(true);
  s.SetMuted(true);  // unchanged: nothing raised
  EXPECT_EQ(r.first, std::vector<float>{0.0f});
  EXPECT_EQ(r.second, std::vector<float>{0.0f});
  EXPECT_EQ(s.MasterVolume(), 0.0f);

  s.SetFirstVolume(0.5f);  // still stored and saved, raised as 0
  EXPECT_EQ(r.first, (std::vector<float>{0.0f, 0.0f}));
  EXPECT_EQ(s.GetEffectiveFirst(), 0.0f);
  EXPECT_TRUE(Reloaded().IsMuted());

  s.SetMuted(false);
  EXPECT_EQ(s.MasterVolume(), 0.4f);
  EXPECT_EQ(s.GetEffectiveFirst(), 0.5f * 0.4f);
}

TEST_F(VolumeSettingsTest, OnlyOneMeansMuted) {
  // A stored 2 must read as not muted, so a test for non-zero would be wrong.
  PlayerPrefs::SetInt(VolumeSettings::kMutedKey, 2);
  EXPECT_FALSE(VolumeSettings().IsMuted());
  PlayerPrefs::SetInt(VolumeSettings::kMutedKey, 1);
  EXPECT_TRUE(VolumeSettings().IsMuted());
}

}  // namespace
}  // namespace riposte
