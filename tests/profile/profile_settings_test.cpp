/*
 * Checks that the settings keep their values in step with the attributes of a User element held in
 * memory, without touching any file. The fixture hooks the settings up to a language list, an
 * owner and a tutorial callback, then loads the element. Tests change a setting and look at three
 * places: the value read back, the attribute text, and the owner's state or the recorded
 * callbacks.
 */
#include "profile/profile_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "platform/engine/debug.h"
#include "storage/stored_data.h"

namespace riposte {
namespace {

// Save is overridden to count only, so nothing is written; the tests judge save requests by the
// state inherited from StoredData.
class CountingOwner : public StoredData {
 public:
  void Save() override { ++saves; }
  int saves = 0;
};

class ProfileSettingsTest : public ::testing::Test {
 protected:
  void Load(const char* xml) {
    ASSERT_TRUE(doc_.load_string(xml));
    // The languages have to be set before Load, which checks the saved code against them: "xx"
    // reads as "en" in a later test.
    settings_.SetLanguages({"en", "de", "fr"});
    settings_.SetOwner(&owner_);
    settings_.SetTutorialSender([this](int state, bool force) { sent_.emplace_back(state, force); });
    settings_.Load(doc_.child("User"));
  }
  // The settings write through to this document's nodes, so it has to stay alive as long as they
  // are used.
  pugi::xml_document doc_;
  ProfileSettings settings_;
  CountingOwner owner_;
  std::vector<std::pair<int, bool>> sent_;
};

TEST_F(ProfileSettingsTest, AMissingAttributeIsAddedAndReadsAsItsDefault) {
  Load("<User/>");
  pugi::xml_node user = doc_.child("User");
  for (const char* name : {ProfileSettings::kLanguageAttribute, ProfileSettings::kTutorialAttribute,
                           ProfileSettings::kMessageAttribute, ProfileSettings::kHintsAttribute,
                           ProfileSettings::kInventoryAttribute}) {
    EXPECT_TRUE(user.attribute(name)) << name;
  }
  EXPECT_EQ(settings_.GetLanguage(), "en");
  EXPECT_EQ(settings_.GetTutorialState(), -20);
  EXPECT_FALSE(settings_.GetMessageFlag());
  EXPECT_FALSE(settings_.GetInventoryFlag());
  EXPECT_EQ(settings_.GetShownHints(), 0);
  EXPECT_EQ(owner_.GetState(), StoredData::kClean) << "loading asks for no save";
}

TEST_F(ProfileSettingsTest, TutorialWordsRoundTripAndOthersReadAsNoState) {
  struct Case {
    int state;
    int readBack;
  };
  // States with a word of their own come back unchanged; 15 and 60 have none, so they read back as
  // -20, the value for no state.
  for (const Case& c : std::vector<Case>{{-10, -10}, {0, 0}, {50, 50}, {15, -20}, {60, -20}, {-20, -20}}) {
    EXPECT_EQ(ProfileSettings::ReadTutorialWord(ProfileSettings::TutorialWord(c.state)), c.readBack) << c.state;
  }
  Load("<User tutorial='second' language='xx'/>");
  EXPECT_EQ(settings_.GetTutorialState(), 10);
  EXPECT_EQ(settings_.GetLanguage(), "en") << "an unknown code falls back";
  EXPECT_STREQ(doc_.child("User").attribute("language").value(), "xx") << "the attribute keeps its text";
  settings_.SetTutorialState(15, true);
  EXPECT_EQ(settings_.GetTutorialState(), 15);
  // State 15 holds in memory but has no word, so the attribute written for it reads as -20: such a
  // state would be lost on the next load.
  EXPECT_EQ(ProfileSettings::ReadTutorialWord(doc_.child("User").attribute("tutorial").value()), -20);
}

TEST_F(ProfileSettingsTest, TheTutorialNeverMovesBack) {
  Load("<User/>");
  settings_.AdvanceTutorialState(20);
  settings_.AdvanceTutorialState(10);
  settings_.AdvanceTutorialState(20);
  EXPECT_EQ(settings_.GetTutorialState(), 20);
  // The step back to 10 is dropped without a callback, but repeating 20 is sent again: only a
  // lower state is refused, not an equal one.
  EXPECT_EQ(sent_, (std::vector<std::pair<int, bool>>{{20, false}, {20, false}}));
  EXPECT_EQ(owner_.GetState(), StoredData::kSaveRequested);
}

TEST_F(ProfileSettingsTest, LanguageResetAndFlags) {
  Load("<User language='de'/>");
  EXPECT_TRUE(settings_.IsNotFixedLanguage());
  EXPECT_TRUE(settings_.ResetLanguage());
  EXPECT_EQ(settings_.GetLanguage(), "fr");
  EXPECT_TRUE(settings_.LanguageWasReset());
  settings_.SetMessageFlag(true);
  settings_.SetShownHints(5);
  settings_.SetInventoryFlag(true);
  EXPECT_STREQ(doc_.child("User").attribute("messageFlag").value(), "true");
  EXPECT_STREQ(doc_.child("User").attribute("hints").value(), "5");
  ProfileSettings empty;
  pugi::xml_document doc;
  doc.load_string("<User language='de'/>");
  empty.Load(doc.child("User"));
  // The capture must exist before the reset, or the error it looks for would be logged unseen.
  engine::LogCapture log;
  empty.ResetLanguage();
  EXPECT_EQ(empty.GetLanguage(), "de") << "no languages: the language stays";
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "languages"));
}

TEST_F(ProfileSettingsTest, TheSkipEventIsRaisedOnceWhenTheFlagTurnsOn) {
  Load("<User/>");
  int raised = 0;
  settings_.Skipped.Add(this, [&raised] { ++raised; });
  settings_.SetSkipped(false);
  settings_.SetSkipped(true);
  settings_.SetSkipped(true);
  EXPECT_TRUE(settings_.IsSkipped());
  // Only the change from off to on raises the event; setting on twice counts once, and it can be
  // raised again after the flag has been turned off.
  EXPECT_EQ(raised, 1);
  settings_.SetSkipped(false);
  settings_.SetSkipped(true);
  EXPECT_EQ(raised, 2);
  settings_.SetText("step 3");
  EXPECT_EQ(settings_.GetText(), "step 3");
  EXPECT_EQ(owner_.GetState(), StoredData::kClean) << "the skip is not saved";
  // The handler refers to a local counter that ends with this test body, while the settings live
  // on in the fixture, so it is removed here.
  settings_.Skipped.RemoveAll(this);
}

}  // namespace
}  // namespace riposte
