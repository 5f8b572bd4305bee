/*
 * Runs SettingsStore on small XML elements, with the sound, save and resource cache hooks replaced
 * by recorders. A store applies its element while it is being constructed, so the hooks have to be
 * installed before a test builds one. Tests then change the store through its setters and check
 * three things: whether it is clean or waits for a save, the shared quality and vibration values,
 * and the XML handed to the save hook. Several of them build a second store from the saved element
 * to show that a value survives the round trip.
 */
#include "content/saved/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/content_hosts.h"
#include "core/core_hosts.h"
#include "core/util/resource_names.h"
#include "data/vibration_presets.h"
#include "device/build_config.h"
#include "platform/engine/number_format.h"
#include "platform/engine/system_info.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

std::string SourceDir() {
  return ::riposte::testing::SourceRoot().string();
}

// Records what the store applies and saves, as the sound facade and the profile would see it.
struct Recorder {
  // One entry per sound call, in call order: "sv" and "sm" are sound volume and mute, "mv" and
  // "mm" the same for music, and "game" the game music mute. A volume of 0.25 for music is kept as
  // "mv 0.25".
  std::vector<std::string> calls;
  // Backs the is_music_muted hook, so the store reads back the mute it last set.
  bool music_muted = false;
  std::string saved;
  int saves = 0;
};

class SettingsStoreTest : public engine::testing::EngineTest {
 protected:
  // The hooks capture this fixture and live in the shared host tables, so they may be called only
  // while the fixture exists.
  void SetUp() override {
    EngineTest::SetUp();
    QualityAssets::Hooks quality;
    quality.clear_resource_cache = [this] { ++clears_; };
    CoreHosts::Modify([&](CoreHosts& hosts) { hosts.qualityAssets = quality; });
    SettingsStore::SoundHooks sound;
    sound.set_sound_volume = [this](float v) { rec_.calls.push_back("sv " + engine::FormatFloat(v)); };
    sound.set_sound_muted = [this](bool m) { rec_.calls.push_back(m ? "sm on" : "sm off"); };
    sound.set_music_volume = [this](float v) { rec_.calls.push_back("mv " + engine::FormatFloat(v)); };
    sound.set_music_muted = [this](bool m) {
      rec_.music_muted = m;
      rec_.calls.push_back(m ? "mm on" : "mm off");
    };
    sound.is_music_muted = [this] { return rec_.music_muted; };
    sound.set_game_music_muted = [this](bool m) { rec_.calls.push_back(m ? "game on" : "game off"); };
    ContentHosts::Modify([&](ContentHosts& hosts) { hosts.settingsSound = sound; });
    // The element is printed to text at the moment of the save, so later edits of the tree do not
    // change what was recorded. A test can parse that text as a document of its own.
    ContentHosts::Modify([&](ContentHosts& hosts) { hosts.settingsSave = [this](pugi::xml_node settings) {
      std::ostringstream out;
      settings.print(out, "", pugi::format_raw);
      rec_.saved = out.str();
      ++rec_.saves;
    }; });
  }

  // Parses into the one shared document. A second call destroys the tree of the first, so nodes
  // from the earlier call, and a store built on them, must not be used afterwards. A test that
  // needs two trees at once declares another document.
  pugi::xml_node Load(const std::string& text) {
    EXPECT_TRUE(doc_.load_string(text.c_str()));
    return doc_.first_child();
  }

  pugi::xml_document doc_;
  Recorder rec_;
  int clears_ = 0;
};

TEST_F(SettingsStoreTest, DataSetElementLoadsAppliesSavesAndReadsBack) {
  std::ifstream in(SourceDir() + "/assets/data/initial_user.xml");
  std::stringstream text;
  text << in.rdbuf();
  // If the file cannot be opened the text stays empty, and pugixml rejects an empty text for want
  // of a document element, so this assertion stops the test in that case too.
  ASSERT_TRUE(doc_.load_string(text.str().c_str()));
  pugi::xml_node settings = doc_.first_child().child(SettingsNames::kElement);
  ASSERT_TRUE(settings);

  SettingsStore store(settings);
  // The whole list is compared, so the order counts as well as the values: sound before music,
  // volume before mute, and the game music last.
  EXPECT_EQ(rec_.calls, (std::vector<std::string>{"sv 1", "sm off", "mv 1", "mm off", "game off"}));
  EXPECT_EQ(store.GetQuality1(), 1);
  EXPECT_EQ(store.GetQuality2(), 0);
  EXPECT_EQ(QualityAssets::GetSuffix2(), "@2x");
  EXPECT_FLOAT_EQ(QualityAssets::GetScale2(), 2.0f);
  EXPECT_EQ(store.GetUserIndex(), 0);
  EXPECT_TRUE(store.Counters().Has("launches"));

  // A quality change only asks for a save. The user index change that follows writes at once, so a
  // single save carries both and leaves the store clean.
  store.SetQuality1(2);
  EXPECT_EQ(store.GetState(), StoredData::kSaveRequested);
  store.SetUserIndex(1);  // saves at once
  EXPECT_EQ(rec_.saves, 1);
  EXPECT_EQ(store.GetState(), StoredData::kClean);

  pugi::xml_document again;
  ASSERT_TRUE(again.load_string(rec_.saved.c_str()));
  // Empties the list so that the comparison below sees the calls of the second store alone.
  rec_.calls.clear();
  SettingsStore reread(again.first_child());
  EXPECT_EQ(reread.GetQuality1(), 2);
  EXPECT_EQ(reread.GetQuality2(), 0);
  EXPECT_EQ(reread.GetUserIndex(), 1);
  EXPECT_EQ(rec_.calls, (std::vector<std::string>{"sv 1", "sm off", "mv 1", "mm off", "game off"}));
  EXPECT_EQ(std::string(again.first_child().attribute(SettingsNames::kLanguage).value()), "en");
}

// The vibration level the player chose comes back with the settings, asks for a later save
// rather than writing at once, and a stored value out of range is taken as the nearest level.
TEST_F(SettingsStoreTest, TheVibrationLevelIsKeptWithTheSettings) {
  SettingsStore store(Load("<Settings/>"));
  EXPECT_EQ(store.GetVibrationLevel(), 0) << "off until chosen";
  store.SetVibrationLevel(2);
  EXPECT_EQ(store.GetState(), StoredData::kSaveRequested);
  EXPECT_EQ(rec_.saves, 0);
  store.Save();
  pugi::xml_document again;
  ASSERT_TRUE(again.load_string(rec_.saved.c_str()));
  // The level is shared state outside the store. Setting it to 0 first means that the 2 read below
  // has to come from the saved element.
  VibrationPresets::SetLevel(0);
  SettingsStore reread(again.first_child());
  EXPECT_EQ(reread.GetVibrationLevel(), 2);

  // Levels run from 0 to 3: "9" drops to 3, "-1" rises to 0, "x" is no number and gives 0, and "1"
  // is kept.
  const std::pair<const char*, int> stored[] = {{"9", 3}, {"-1", 0}, {"x", 0}, {"1", 1}};
  for (auto [text, level] : stored) {
    SettingsStore s(Load(std::string("<Settings vibration=\"") + text + "\"/>"));
    EXPECT_EQ(s.GetVibrationLevel(), level) << text;
  }
  // Puts the shared level back so that the last table row does not carry over into other tests.
  VibrationPresets::SetLevel(0);
}

// An unknown quality name falls back to a default level. Modes 0 and 1 give that level directly:
// mode 1 yields 1 even with the threshold above the memory. Mode 2 compares the two: with 4096 MB,
// a threshold of 4097 gives level 0 and a threshold of 4096 gives level 1.
TEST_F(SettingsStoreTest, DefaultLevelsFollowModeAndMemory) {
  const int memory = engine::SystemInfo::systemMemorySize();
  struct Case {
    int mode;
    int threshold;
    int level;
  } cases[] = {{2, memory + 1, 0}, {2, memory, 1}, {-1, memory - 1, 1}, {0, 0, 0}, {1, memory + 1, 1}};
  for (const Case& c : cases) {
    // Mode and threshold are set before the store is built, because the default is chosen during
    // construction.
    BuildConfig::Current().PrimaryMode = c.mode;
    BuildConfig::SetMemoryThresholdMb(c.threshold);
    pugi::xml_node settings = Load("<UserSettings quality='Bogus'><Sound/></UserSettings>");
    SettingsStore store(settings);
    EXPECT_EQ(store.GetQuality1(), c.level) << c.mode << " " << c.threshold;
    EXPECT_FLOAT_EQ(QualityAssets::GetScale1(), c.level == 0 ? 2.0f : 1.0f);
  }
}

TEST_F(SettingsStoreTest, AnEqualLevelClearsNothing) {
  // "Low" is level 2, so the SetQuality2(2) call below asks for the level already in force.
  SettingsStore store(Load("<UserSettings quality='Low' textureQuality='Low'><Sound/></UserSettings>"));
  EXPECT_FLOAT_EQ(QualityAssets::GetScale2(), 0.5f);
  EXPECT_TRUE(QualityAssets::GetSuffix2().empty());
  // Counted after construction, so clears made while the store was loading do not matter.
  const int before = clears_;
  store.SetQuality2(2);
  EXPECT_EQ(clears_, before);
  EXPECT_EQ(store.GetState(), StoredData::kClean);
}

TEST_F(SettingsStoreTest, IncompleteSoundIsRepairedAndMissingSoundAppliesNothing) {
  pugi::xml_node settings = Load("<UserSettings><Sound><Music volume='0.25'/></Sound></UserSettings>");
  SettingsStore store(settings);
  EXPECT_EQ(rec_.calls, (std::vector<std::string>{"sv 1", "sm off", "mv 0.25", "mm off", "game off"}));
  // The store repairs the caller's element in place, so the new Effects child shows through the
  // same node handle. These checks have to come before the next Load, which discards that tree.
  EXPECT_STREQ(settings.child("Sound").child("Effects").attribute("volume").value(), "1");
  EXPECT_STREQ(settings.child("Sound").child("Effects").attribute("mute").value(), "false");

  rec_.calls.clear();
  SettingsStore bare(Load("<UserSettings/>"));
  EXPECT_TRUE(rec_.calls.empty());
  bare.Save();  // the save writes the sound element whole
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_string(rec_.saved.c_str()));
  EXPECT_TRUE(saved.first_child().child("Sound").child("Music"));
}

TEST_F(SettingsStoreTest, OlderCountersMoveIntoAFreshChild) {
  // Kept in a separate document because Load below fills the shared one.
  pugi::xml_document older;
  older.load_string("<Old><counter name='wins' count='4'/></Old>");
  pugi::xml_node settings =
      Load("<UserSettings><Sound/><Counters><counter name='stale' count='1'/></Counters></UserSettings>");
  // The older counters replace the element's own Counters child and are not merged with it: "wins"
  // arrives and "stale" is gone.
  SettingsStore store(settings, older.first_child());
  EXPECT_TRUE(store.Counters().Has("wins"));
  EXPECT_FALSE(store.Counters().Has("stale"));
  int children = 0;
  // Walks all Counters children, so an old one left beside the new one would be noticed by the
  // count.
  for (pugi::xml_node c : settings.children(SettingsNames::kCounters)) {
    ++children;
    EXPECT_TRUE(c.find_child_by_attribute("counter", "name", "wins"));
  }
  EXPECT_EQ(children, 1);
}

TEST_F(SettingsStoreTest, SeenTextsAndTheUserNumberReadBackFromTheSavedElement) {
  pugi::xml_node settings = Load("<UserSettings><Sound/></UserSettings>");
  {
    SettingsStore store(settings);
    // Starts from a known clean state, so a save request seen later must come from the calls in
    // between.
    store.MarkClean();
    store.MarkSeen("");
    EXPECT_EQ(store.GetState(), StoredData::kClean) << "an empty text is never seen";
    EXPECT_FALSE(store.HasSeen(""));
    store.MarkSeen("intro");
    EXPECT_TRUE(store.HasSeen("intro"));
    EXPECT_EQ(store.GetState(), StoredData::kSaveRequested);
    store.SetUserIndex(3);
    store.Save();
  }
  // Reads the same node the first store wrote to, without a trip through text.
  SettingsStore again(settings);
  EXPECT_TRUE(again.HasSeen("intro"));
  EXPECT_FALSE(again.HasSeen("outro"));
  EXPECT_EQ(again.GetUserIndex(), 3);
  again.MarkClean();
  again.ClearSeen();
  EXPECT_FALSE(again.HasSeen("intro"));
  EXPECT_EQ(again.GetState(), StoredData::kSaveRequested);
}

// The element's own code comes first if it is known, then the profile's, the device's and the
// default. The chosen language must also be usable: "fr" with its fonts missing ends as "en".
TEST_F(SettingsStoreTest, LanguageFallbacks) {
  std::string set;
  std::string device_asked;
  auto hooks = [&](std::string profile, std::optional<std::string> device, bool usable) {
    SettingsStore::LanguageHooks h;
    h.find_language = [](std::string_view c) { return c == "en" || c == "fr" || c == "de"; };
    h.profile_language = [profile] { return profile; };
    h.device_language = [device, &device_asked](std::string_view code) {
      device_asked = std::string(code);
      return device;
    };
    h.default_code = [] { return std::string("en"); };
    // English stays usable whatever the flag says, so the fallback has somewhere to end.
    h.is_usable = [usable](std::string_view c) { return usable || c == "en"; };
    h.set_language = [&set](std::string_view c) { set = std::string(c); };
    ContentHosts::Modify([&](ContentHosts& hosts) { hosts.settingsLanguage = h; });
  };
  struct Case {
    const char* element;
    std::string profile;
    std::optional<std::string> device;
    bool usable;
    const char* want;
  } cases[] = {
      {"<S language='fr'/>", "", std::nullopt, true, "fr"},
      {"<S language='xx'/>", "de", std::string("de"), true, "de"},  // unknown code: the device's
      {"<S/>", "de", std::nullopt, true, "de"},                     // the profile's text
      {"<S/>", "", std::string("fr"), true, "fr"},                  // no code at all: the device's
      {"<S/>", "", std::nullopt, true, "en"},                       // no device language: default
      {"<S language='fr'/>", "", std::nullopt, false, "en"},        // fonts missing: default
  };
  for (const Case& c : cases) {
    hooks(c.profile, c.device, c.usable);
    set.clear();
    SettingsStore::ApplyLanguage(Load(c.element));
    EXPECT_EQ(set, c.want) << c.element << " " << c.profile;
  }
  // Without a localisation nothing changes.
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.settingsLanguage = {}; });
  // The emptied hooks no longer refer to this test's locals. With no functions installed,
  // ApplyLanguage has to return without calling any of them.
  set.clear();
  SettingsStore::ApplyLanguage(Load("<S language='fr'/>"));
  EXPECT_TRUE(set.empty());
}

}  // namespace
}  // namespace riposte
