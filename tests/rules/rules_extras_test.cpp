// Small members of the game rules: the season-end reminder, cost texts, the fight generator's
// values and the reaction threshold the fight reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/rules/settings_sections.h"
#include "rules/fight_rules.h"
#include "rules/game_rules.h"
#include "rules/reward_text.h"
#include "rules/rules_hosts.h"
#include "tests/support/rules_services_fake.h"

namespace riposte {
namespace {

using testing::RecordingRulesServices;

// Gives the rules a recording service in place of the real one, so tests can read what was
// scheduled and cancelled. The reaction and tutorial settings are global, so TearDown puts them
// back to their defaults.
class RulesExtrasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services_ = std::make_shared<RecordingRulesServices>();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = services_; });
  }
  void TearDown() override {
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
    RulesHosts::Modify([](RulesHosts& hosts) { hosts.rewardText = {}; });
    ReactionSettings::Reset();
    TutorialSettings::Reset();
  }
  std::shared_ptr<RecordingRulesServices> services_;
};

TEST_F(RulesExtrasTest, TheSeasonEndReminderIsCancelledAndScheduledOnlyASecondAhead) {
  struct Case {
    int64_t endMs;
    std::vector<std::pair<int, int64_t>> scheduled;
  };
  const int k = GameRules::kNoticeSeasonEnd;
  // The delay is the difference to the server time of 10000 ms, cut to whole seconds: 15500 leaves
  // 5500 ms and gives 5, while 10999 leaves 999 ms and schedules nothing. Subtracting from
  // INT64_MIN would overflow, so that end time has to be caught as already over.
  const Case cases[] = {
      {10'999, {}},            // less than a second ahead
      {11'000, {{k, 1}}},      // exactly a second
      {15'500, {{k, 5}}},      // whole seconds
      {9'000, {}},             // already over
      {INT64_MIN, {}},         // no wrap into a far future
  };
  for (const Case& c : cases) {
    // One recorder serves all the cases, so its lists are emptied before each.
    services_->scheduled.clear();
    services_->cancelled.clear();
    services_->serverNowMs = 10'000;
    GameRules::RescheduleSeasonEndReminder(c.endMs);
    // The cancel is expected even when nothing new is scheduled, so a reminder for an earlier end
    // time cannot stay behind.
    EXPECT_EQ(services_->cancelled, std::vector<int>{k}) << c.endMs;
    EXPECT_EQ(services_->scheduled, c.scheduled) << c.endMs;
  }
}

TEST_F(RulesExtrasTest, ACostIsTheCurrencysIconAtTheScaleThenTheAmount) {
  // No hooks are installed yet, so the bare name serves as the sprite. The scale prints without
  // trailing zeros, and the amount follows the tag with no space.
  EXPECT_EQ(GameRules::FormatCost("tickets", 3, 1.0f), "<sprite=\"tickets\" scale=1>3");
  RewardText::Hooks hooks;
  hooks.iconPath = [](const std::string& icon) { return "icons/" + icon; };
  hooks.contentKind = [](const std::string& name) -> std::optional<std::string> {
    if (name == "tickets") return std::string("currency");
    return std::nullopt;
  };
  hooks.contentIcon = [](const std::string& name) { return name + "_icon"; };
  RulesHosts::Modify([&](RulesHosts& hosts) { hosts.rewardText = hooks; });
  // A known name passes through two hooks: contentIcon turns tickets into tickets_icon, then
  // iconPath adds the folder. An unknown name skips the first and goes straight to iconPath.
  EXPECT_EQ(GameRules::FormatCost("tickets", 12, 0.5f), "<sprite=\"icons/tickets_icon\" scale=0.5>12");
  EXPECT_EQ(GameRules::FormatCost("stars", 1, 2.0f), "<sprite=\"icons/stars\" scale=2>1")
      << "a name the content does not know is its own icon";
}

TEST_F(RulesExtrasTest, TheFightGeneratorIsTheRulesThreeValues) {
  float (&values)[3] = RuleState::GeneratorParameters();
  values[0] = 0.5f;
  values[1] = 2.0f;
  values[2] = 3.0f;
  const float (&read)[3] = GameRules::GetFightGenerator();
  // Comparing addresses shows that both calls give the same storage, so a value written later is
  // seen by the fight without a copy.
  EXPECT_EQ(&read[0], &values[0]);
  EXPECT_EQ(read[2], 3.0f);
}

TEST_F(RulesExtrasTest, TheFightReadsTheConfiguredReactionThreshold) {
  GameFightRules rules;
  EXPECT_EQ(rules.GetReactionThreshold(), 0.0f) << "no settings: nothing is left out";
  pugi::xml_document doc;
  // The children are sorted by element name: name goes to Names and entry to Entries, each in
  // document order. The comment and the element called other are passed over.
  ASSERT_TRUE(doc.load_string("<reactions threshold='0.25'><name value='dodge'/><!-- x --><entry value='e1'/>"
                              "<other value='no'/><name value='roll'/></reactions>"));
  ReactionSettings::Load(doc.document_element());
  EXPECT_EQ(rules.GetReactionThreshold(), 0.25f);
  EXPECT_EQ(ReactionSettings::Instance().Names, (std::vector<std::string>{"dodge", "roll"}));
  EXPECT_EQ(ReactionSettings::Instance().Entries, std::vector<std::string>{"e1"});

  // Loading into the same document discards the reactions tree, which has been checked by this
  // point.
  ASSERT_TRUE(doc.load_string("<tutorial gift='starter_box' hintDuration='4.5'/>"));
  TutorialSettings::Load(doc.document_element());
  EXPECT_EQ(TutorialSettings::Instance().GiftItemId, "starter_box");
  EXPECT_EQ(TutorialSettings::Instance().HintDuration, 4.5f);
}

}  // namespace
}  // namespace riposte
