// The start reply as the back office may send it: what it applies to the journal, the analytics
// context and the profile, and the one answer the requester gets.
#include "services/start_reply_handler.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "services/analytics.h"
#include "services/event_journal.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

// Feeds reply texts straight to the start reply handler, without a network, and checks what
// reaches the event journal, the analytics context, the profile and the requester. Journal and
// analytics are shared by the whole process, so the fixture resets them both before and after each
// test. Handle collects the answers given to the requester, and Ok wraps members into an accepted
// reply. Several tests run a table of replies over the same state, so a case may rely on what an
// earlier one left behind.
class StartReplyHandlerTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    // A fatal failure inside a helper only leaves that helper; the wrapper stops the setup here,
    // before the profile is used.
    ASSERT_NO_FATAL_FAILURE(StartSampleProfile());
    // The raw pointer does not keep the profile alive, so it is good only while the game data
    // holds that profile.
    profile_ = GameData::Profile().get();
    Analytics::ResetForTests();
    Reset();
  }
  void TearDown() override {
    // Shared state is put back before the base class takes the profile files down.
    Analytics::ResetForTests();
    Reset();
    ProfileFilesTest::TearDown();
  }
  static void Reset() {
    // With both switches off at the start, one that is on later must have been turned on by the
    // test or by its reply.
    EventJournal::Instance().SetUploadSwitch(false);
    EventJournal::Instance().SetSecondarySwitch(false);
  }
  // Hands the reply to the handler as the start request's completion does; the requester's
  // answers are kept.
  std::vector<StartReply> Handle(bool success, const std::string& text) {
    // The requester holds this vector by reference, so the answers have to arrive before the
    // function returns; a later one would write to a dead local.
    std::vector<StartReply> answers;
    const StartReplyHandler::Requester requester = [&answers](const StartReply& reply) { answers.push_back(reply); };
    // The state travels as std::any, which gives its value back only for the exact type stored,
    // hence the variable declared as Requester rather than a bare lambda.
    StartReplyHandler::Handle(success, text, std::any(requester));
    return answers;
  }
  static std::string Ok(const std::string& members) { return "{\"status\":\"ok\",\"data\":{" + members + "}}"; }

  PlayerProfile* profile_ = nullptr;
};

TEST_F(StartReplyHandlerTest, ARepliesThatAppliesNothingStillAnswersOnce) {
  struct Case {
    const char* name;
    bool success;
    std::string text;
    // The two flags differ on purpose: a reply can be readable JSON and still be refused, as with
    // the wrong status or the missing data, and is then handed on with valid false.
    bool valid;
    bool parsed;
  };
  const Case cases[] = {
      {"empty body", true, Ok(""), true, true},
      {"failed post", false, "timed out", false, false},
      {"not json", true, "<html>", false, false},
      {"wrong status", true, "{\"status\":\"busy\",\"data\":{\"upload\":\"1\"}}", false, true},
      {"no body", true, "{\"status\":\"ok\"}", false, true},
      {"too long", true, Ok("\"x\":\"" + std::string(StartReplyHandler::kMaxReplyBytes, 'a') + "\""), false, false},
  };
  for (const Case& c : cases) {
    // Gives the profile a known count of 3, so a reply that altered it would be noticed.
    profile_->RaisePurchaseCount(3);
    const std::vector<StartReply> answers = Handle(c.success, c.text);
    ASSERT_EQ(answers.size(), 1u) << c.name;
    const StartReply& reply = answers[0];
    EXPECT_EQ(reply.valid, c.valid) << c.name;
    EXPECT_EQ(reply.reply != nullptr, c.parsed) << c.name;
    // Switches read off only in a valid reply.
    EXPECT_EQ(reply.firstSwitchOff, c.valid) << c.name;
    EXPECT_EQ(reply.secondSwitchOff, c.valid) << c.name;
    EXPECT_FALSE(reply.window) << c.name;
    // The wrong status case carries an upload of 1, so this would read on if a refused reply were
    // applied.
    EXPECT_EQ(EventJournal::Instance().UploadSwitch(), EventJournal::kSwitchOff) << c.name;
    EXPECT_EQ(profile_->GetPurchaseCount(), 3) << c.name;
    EXPECT_EQ(Analytics::get_Counter(), 0) << c.name;
  }
}

TEST_F(StartReplyHandlerTest, PurchaseValuesOnlyRiseWhileTheServerSettingIsTaken) {
  struct Case {
    const char* name;
    std::string members;
    // These are the values expected afterwards. A reply of 5 spent and 2 purchases leaves 10 and 3
    // standing, while its setting of 2 replaces the 7 although it is lower; text that does not
    // read as a number changes none of them.
    float total;
    int32_t count;
    int32_t setting;
  };
  const Case cases[] = {
      {"lower", "\"spent\":\"5\",\"purchases\":\"2\",\"setting\":\"2\"", 10.0f, 3, 2},
      {"unreadable", "\"spent\":\"lots\",\"purchases\":\"x\",\"setting\":\"\"", 10.0f, 3, 7},
      {"higher", "\"spent\":\"12.5\",\"purchases\":4,\"setting\":\"9\"", 12.5f, 4, 9},
  };
  for (const Case& c : cases) {
    // Raising cannot undo a higher total, so the case that reaches 12.5 has to stay last; the
    // setting is simply written back to 7 each time.
    profile_->RaiseSpendTotal(10.0f);
    profile_->RaisePurchaseCount(3);
    profile_->SetPurchaseStat(7);
    ASSERT_EQ(profile_->GetSpendTotal(), 10.0f) << "the cases run from the lowest total up";
    ASSERT_EQ(Handle(true, Ok(c.members)).size(), 1u) << c.name;
    // Exact comparison of floats works here because 10 and 12.5 have exact binary forms.
    EXPECT_EQ(profile_->GetSpendTotal(), c.total) << c.name;
    EXPECT_EQ(profile_->GetPurchaseCount(), c.count) << c.name;
    EXPECT_EQ(profile_->GetPurchaseStat(), c.setting) << c.name;
  }
}

TEST_F(StartReplyHandlerTest, TheBodySteersTheJournalAndTheContext) {
  const std::vector<StartReply> answers =
      Handle(true, Ok("\"upload\":\"1\",\"uploadStore\":\"0\",\"uploadAll\":\"1\",\"message\":\"hello\","
                      "\"uid\":\"user-9\",\"counter\":\"12\",\"offers\":\"on\",\"windowStart\":\"100\","
                      "\"windowEnd\":\"200\""));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].valid);
  EXPECT_EQ(EventJournal::Instance().UploadSwitch(), EventJournal::kSwitchOn);
  EXPECT_EQ(EventJournal::Instance().SecondarySwitch(), EventJournal::kSwitchOff);
  EXPECT_EQ(Analytics::Current().replyTextA, "hello");
  // The uid comes back in the requester's answer, while the message is looked up in the analytics
  // context.
  EXPECT_EQ(answers[0].replyTextB, "user-9");
  EXPECT_EQ(Analytics::get_Counter(), 12);
  EXPECT_FALSE(answers[0].firstSwitchOff);
  EXPECT_TRUE(answers[0].secondSwitchOff);
  EXPECT_EQ(answers[0].window, std::make_optional(std::make_pair(int64_t{100}, int64_t{200})));

  // A switch of 0, or one that does not read, stops that upload; an absent one leaves it.
  Handle(true, Ok("\"upload\":\"yes\""));
  EXPECT_EQ(EventJournal::Instance().UploadSwitch(), EventJournal::kSwitchOff);
  // The first reply turned this switch off, so it is set on again to show that a reply without its
  // member leaves it alone.
  EventJournal::Instance().SetSecondarySwitch(true);
  Handle(true, Ok("\"upload\":\"1\""));
  EXPECT_EQ(EventJournal::Instance().SecondarySwitch(), EventJournal::kSwitchOn);
}

TEST_F(StartReplyHandlerTest, NumbersThatDoNotReadAreSkippedAndTheRequesterAnsweredOnce) {
  // The counter carries over from case to case: it stays 4 until the bad window case brings a
  // readable 6, and the last case then finds that 6.
  Analytics::set_Counter(4);
  struct Case {
    const char* name;
    std::string members;
    // A missing end counts as 0, giving the pair 5 and 0, but an end that is present and
    // unreadable drops the whole window. The counter of 4294967296 is 2 to the 32nd; cut to 32
    // bits it would become 0, so the expected 4 shows it was skipped.
    std::optional<std::pair<int64_t, int64_t>> window;
    int32_t counter;
  };
  const Case cases[] = {
      {"bad counter", "\"counter\":\"12x\",\"uid\":\"u\"", std::nullopt, 4},
      {"counter beyond 32 bits", "\"counter\":\"4294967296\"", std::nullopt, 4},
      {"window without its first member", "\"windowEnd\":\"5\"", std::nullopt, 4},
      {"window with its first member only", "\"windowStart\":\"5\"", std::make_pair(int64_t{5}, int64_t{0}), 4},
      {"bad window", "\"windowStart\":\"soon\",\"counter\":\"6\"", std::nullopt, 6},
      {"bad window end", "\"windowStart\":\"1\",\"windowEnd\":\"later\"", std::nullopt, 6},
  };
  for (const Case& c : cases) {
    const std::vector<StartReply> answers = Handle(true, Ok(c.members));
    ASSERT_EQ(answers.size(), 1u) << c.name;
    EXPECT_TRUE(answers[0].valid) << c.name;
    EXPECT_EQ(answers[0].window, c.window) << c.name;
    EXPECT_EQ(Analytics::get_Counter(), c.counter) << c.name;
  }
  // The uid arrived in the first case next to the bad counter, and the later replies, which carry
  // none, did not clear it.
  EXPECT_EQ(Analytics::Current().replyTextB, "u") << "the rest of the reply still applied";
}

TEST_F(StartReplyHandlerTest, AStateThatIsNoRequesterIsAnsweredByNobody) {
  // The state holds an int, then nothing at all. Neither can be called, yet the reply itself is
  // still applied, which the upload switch shows.
  StartReplyHandler::Handle(true, Ok("\"upload\":\"1\""), std::any(42));
  StartReplyHandler::Handle(true, Ok(""), std::any());
  EXPECT_EQ(EventJournal::Instance().UploadSwitch(), EventJournal::kSwitchOn);
}

}  // namespace
}  // namespace riposte
