/*
 * Runs the event recorder through its cache file, its pause and resume rule and its session
 * reports, then covers the journal's kind names, the support log filter and the support timer. The
 * recorder is one shared object that takes its events from the cache file when it is first asked
 * for, so a test writes the file beforehand and calls ResetForTests to have it read again. What a
 * session did is checked in two places: the records kept under the recorder's root and the entries
 * added to the journal. Time comes from a fixed device clock that the tests move by hand, so gaps
 * and time stamps are exact.
 */
#include "services/event_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/config/support_settings.h"
#include "base/file_paths.h"
#include "core/screens/screen_manager.h"
#include "core/startup/app_root.h"
#include "foundation/event_hub.h"
#include "platform/engine/debug.h"
#include "platform/engine/device_clock.h"
#include "services/event_journal.h"
#include "services/support_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/shop_profile_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

class EventRecorderTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Both paths lie under the test's temporary folder, so the cache a test writes, damages or
    // removes is its own.
    FilePaths::InitForTests((tempDir() / "home").string(), (tempDir() / "cache").string());
  }
  // An ofstream makes no folders, so the folder has to exist before the file is opened. The stream
  // is a temporary that closes at the end of its statement, so the whole text is on disk when this
  // returns.
  void WriteCache(const std::string& text) {
    fs::create_directories(FilePaths::GetCacheFile1());
    std::ofstream(EventRecorder::CacheFilePath(), std::ios::binary) << text;
  }
};

TEST_F(EventRecorderTest, WithoutACacheFileTheRecorderStartsEmptyWithItsFolderMade) {
  // Checked before the first Instance(), since that call is what makes the folder.
  ASSERT_FALSE(fs::exists(FilePaths::GetCacheFile1()));
  EventRecorder& recorder = EventRecorder::Instance();
  EXPECT_TRUE(fs::is_directory(FilePaths::GetCacheFile1()));
  ASSERT_TRUE(recorder.Events);
  EXPECT_TRUE(recorder.Events->IsObject());
  EXPECT_EQ(recorder.Events->Count(), 0);
  EXPECT_EQ(recorder.PausedAt, 0);
  EXPECT_EQ(recorder.ResumeGap, 900);
  // Compares addresses: a second call gives the same object, not an equal copy.
  EXPECT_EQ(&recorder, &EventRecorder::Instance());
}

TEST_F(EventRecorderTest, AValidCacheIsReadAndADamagedOneGivesAnEmptyObject) {
  engine::LogCapture log;
  WriteCache(testing::ReadSourceFile("tests/services/fixtures/event_cache_valid.json"));
  EXPECT_EQ(EventRecorder::Instance().Events->Count(), 2);
  // Without this the recorder already made would go on with the two events it read above, and the
  // damaged file would not be looked at.
  EventRecorder::ResetForTests();
  WriteCache(testing::ReadSourceFile("tests/services/fixtures/event_cache_damaged.json"));
  EXPECT_TRUE(EventRecorder::Instance().Events->IsObject());
  EXPECT_EQ(EventRecorder::Instance().Events->Count(), 0);
  EventRecorder::ResetForTests();
  WriteCache(std::string(EventRecorder::kMaxCacheBytes + 10, ' '));
  EXPECT_EQ(EventRecorder::Instance().Events->Count(), 0);
  EXPECT_TRUE(EventRecorder::ParseCache("")->IsObject());  // a text with no value
}

// Reads a counter from the record that BuildRecord gives, so it shows the session open now and not
// what the cache file holds.
int32_t Current(EventRecorder& recorder, const char* key) {
  return JsonNode::ToInt(recorder.BuildRecord()->Get(key));
}

// Resuming 899 seconds after the pause goes on with the session; 900 seconds ends it and starts
// the next, whose counters start again.
TEST_F(EventRecorderTest, APauseOfTheGapStartsANewSession) {
  // With the clock fixed, the pause time can be compared exactly and the 900 second gap passes
  // without waiting.
  engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks +
                                        1'700'000'000LL * engine::DeviceClock::kTicksPerSecond);
  EventRecorder& recorder = EventRecorder::Instance();
  recorder.AddGemVideos(2);
  // Kept as a base, so the checks below depend on the change in the count and not on the number it
  // starts from.
  const int32_t sessions = recorder.Sessions();
  AppRoot::OnPause().Invoke(true);
  // PausedAt holds the time of the pause; 0 stands for no pause, which is what a resume puts back.
  EXPECT_EQ(recorder.PausedAt, EventHub::Now());
  EXPECT_TRUE(fs::exists(EventRecorder::CacheFilePath())) << "a pause saves the cache";
  // One second short of ResumeGap: 899 is below 900, so the session count stays and the 2 counted
  // earlier is still there.
  engine::DeviceClock::AdvanceSeconds(899);
  AppRoot::OnPause().Invoke(false);
  EXPECT_EQ(recorder.PausedAt, 0);
  EXPECT_EQ(recorder.Sessions(), sessions);
  EXPECT_EQ(Current(recorder, EventRecorder::kCounterAKey), 2);
  AppRoot::OnPause().Invoke(true);
  // The gap is measured from the second pause, because the first resume cleared PausedAt. A wait
  // equal to the gap is enough to end the session.
  engine::DeviceClock::AdvanceSeconds(900);
  AppRoot::OnPause().Invoke(false);
  EXPECT_EQ(recorder.Sessions(), sessions + 1);
  EXPECT_EQ(Current(recorder, EventRecorder::kCounterAKey), 0);
  // A resume with no pause seen ends nothing.
  AppRoot::OnPause().Invoke(false);
  EXPECT_EQ(recorder.Sessions(), sessions + 1);
  // The fixed time is shared by the whole program, so it is given back here for the tests that
  // follow. The checks above are all EXPECTs, which do not leave the test early.
  engine::DeviceClock::UseSystem();
}

// The recorder over a loaded profile: the records carry the player's values.
class EventRecorderProfileTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    // Dropped after the profile is loaded, so the recorder that the test asks for is made with the
    // player's values already in place.
    EventRecorder::ResetForTests();
    engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks +
                                          1'700'000'000LL * engine::DeviceClock::kTicksPerSecond);
  }
  void TearDown() override {
    // Goes in the reverse order of SetUp: the recorder is dropped before the base fixture takes
    // its profile down.
    EventRecorder::ResetForTests();
    engine::DeviceClock::UseSystem();
    ShopProfileTest::TearDown();
  }
  // Looks the array up again on each call, so it follows the recorder that exists now, also after
  // a reset.
  static JsonNode::Ptr Records() { return EventRecorder::Instance().Events->Get(EventRecorder::kRecordsKey); }
  // Copies the journal's entries from index before onwards. The caller takes before from the
  // journal's size earlier on; the journal must not have become shorter since, or the range would
  // be invalid. Resetting the recorder leaves the journal as it is, which the last check of the
  // session test relies on.
  static std::vector<JournalEvent> JournalSince(std::size_t before) {
    const auto& all = EventJournal::Instance().Events();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }
};

// At a start without a cache the report's write fills a record before the session adds its own;
// a report of a record that counted no event journals nothing but drops the first record. Each
// session's end journals that session's summary with its own counts, and the next session starts
// from zero.
TEST_F(EventRecorderProfileTest, EachEndedSessionIsReportedWithItsOwnCounts) {
  EventRecorder& recorder = EventRecorder::Instance();
  const std::size_t before = EventJournal::Instance().Events().size();
  recorder.Report();
  recorder.StartSession();
  // One record comes from Report and one from StartSession, in that order; the first already
  // carries the profile's 50 gems.
  ASSERT_EQ(Records()->Count(), 2);
  EXPECT_EQ(JsonNode::ToLong(Records()->GetAt(0)->Get(EventRecorder::kGemsKey)), 50);
  EXPECT_EQ(JsonNode::ToLong(Records()->GetAt(1)->Get(EventRecorder::kTimeKey)), 1'700'000'000);
  auto journalled = JournalSince(before);
  // Only the session's start was journalled: the report found a record with no events and wrote no
  // summary.
  ASSERT_EQ(journalled.size(), 1u);
  EXPECT_EQ(journalled[0].kind, EventRecorder::kSessionStartKind);

  recorder.AddCounterA(2);
  recorder.AddCounterB(3);
  recorder.AddGrantedGems(40);
  // Counters A and B add to the summary without counting as events, so 2 and 3 leave the event
  // count alone and the gems make it 1.
  EXPECT_EQ(recorder.EventCount(), 1) << "granted gems count as an event";
  // Changed after the record was opened, so finding 1234 in the finished record shows that ending
  // a session refreshes it. The 60 seconds do the same for its time, 1'700'000'000 + 60.
  profile_->SetCoins(1234);
  engine::DeviceClock::AdvanceSeconds(60);
  // The four events in their order; a listener that throws is logged and stops no session.
  std::vector<std::string> raised;
  // The listeners refer to the local vector, so it has to outlive both EndSession calls below.
  recorder.SessionEnding.Add(engine::Delegate<void()>([&raised] { raised.push_back("ending"); }));
  recorder.SessionEnded.Add(engine::Delegate<void()>([&raised] { raised.push_back("ended"); }));
  recorder.SessionStarting.Add(engine::Delegate<void()>([&raised] {
    raised.push_back("starting");
    throw std::runtime_error("listener");
  }));
  recorder.SessionStarted.Add(engine::Delegate<void()>([&raised] { raised.push_back("started"); }));
  recorder.EndSession();
  EXPECT_EQ(raised, (std::vector<std::string>{"ending", "ended", "starting", "started"}));
  journalled = JournalSince(before);
  // The first start, the first session's summary and the second start.
  ASSERT_EQ(journalled.size(), 3u);
  EXPECT_EQ(journalled[1].kind, EventRecorder::kSessionSummaryKind);
  EXPECT_EQ(journalled[1].values, (JournalValues{{EventRecorder::kSummaryA, "2"},
                                                 {EventRecorder::kSummaryB, "3"},
                                                 {EventRecorder::kSummaryC, "40"}}));
  EXPECT_EQ(journalled[2].kind, EventRecorder::kSessionStartKind);
  // The record made by the first report has gone, which is why the count is 2 and not 3.
  ASSERT_EQ(Records()->Count(), 2) << "the finished session beside the new one";
  const JsonNode::Ptr finished = Records()->GetAt(0);
  EXPECT_EQ(JsonNode::ToLong(finished->Get(EventRecorder::kCoinsKey)), 1234) << "updated at the end";
  EXPECT_EQ(JsonNode::ToLong(finished->Get(EventRecorder::kTimeKey)), 1'700'000'060);
  EXPECT_EQ(JsonNode::ToInt(Records()->GetAt(1)->Get(EventRecorder::kCounterAKey)), 0);

  // The second session counts its own events, and its end reports those alone.
  recorder.AddCounterA(5);
  // Counts an event without touching a counter; with no event at all the end would journal no
  // summary.
  recorder.CountEvent();
  engine::DeviceClock::AdvanceSeconds(60);
  recorder.EndSession();
  journalled = JournalSince(before);
  // Two more than before: this session's summary and the third start. Zeros for B and C show that
  // the 3 and 40 of the first session were not carried over.
  ASSERT_EQ(journalled.size(), 5u);
  EXPECT_EQ(journalled[3].kind, EventRecorder::kSessionSummaryKind);
  EXPECT_EQ(journalled[3].values, (JournalValues{{EventRecorder::kSummaryA, "5"},
                                                 {EventRecorder::kSummaryB, "0"},
                                                 {EventRecorder::kSummaryC, "0"}}));

  // The cache holds what memory holds, through a new recorder; a start's report covers the
  // session that was open, which counted nothing: no summary, and the older record goes.
  EventRecorder::ResetForTests();
  ASSERT_EQ(Records()->Count(), 2);
  // The first record is now the second session, whose single event came from CountEvent; the third
  // session, still open, follows it.
  EXPECT_EQ(JsonNode::ToInt(Records()->GetAt(0)->Get(EventRecorder::kEventCountKey)), 1);
  EventRecorder::Instance().Report();
  ASSERT_EQ(Records()->Count(), 1);
  EXPECT_EQ(JournalSince(before).size(), 5u);
}

// Counter events carry the player's values; their list is bounded, oldest first out; a damaged
// cache gives an empty root and a new record at the next write.
TEST_F(EventRecorderProfileTest, CounterEventsAndADamagedCache) {
  EventRecorder& recorder = EventRecorder::Instance();
  recorder.BuildCounterEvent("video", std::string(EventRecorder::kMaxCounterTextBytes + 5, 'v'));
  // With the "video" event above, kMaxCounterEvents + 3 events are built. The three oldest,
  // "video", "0" and "1", fall out, so the list is full and begins with "2".
  for (std::size_t i = 0; i < EventRecorder::kMaxCounterEvents + 2; ++i) recorder.BuildCounterEvent("n", std::to_string(i));
  const JsonNode::Ptr list = recorder.BuildRecord()->Get(EventRecorder::kHolderKey)->Get(EventRecorder::kCounterEventsKey);
  ASSERT_EQ(static_cast<std::size_t>(list->Count()), EventRecorder::kMaxCounterEvents);
  EXPECT_EQ(JsonNode::ToStringValue(list->GetAt(0)->Get(EventRecorder::kValueKey)), "2");
  EXPECT_EQ(JsonNode::ToLong(list->GetAt(0)->Get(EventRecorder::kCoinsKey)), 1000);
  EXPECT_EQ(JsonNode::ToInt(list->GetAt(0)->Get(EventRecorder::kLevelKey)), profile_->GetLevel());
  ASSERT_TRUE(recorder.WriteCache());
  // A cache that cannot be written is logged; the records stay in memory.
  {
    engine::LogCapture log;
    // A folder in the file's place makes opening it for writing fail. The file saved just above
    // has to go first, because a folder cannot be made where a file stands.
    fs::remove(EventRecorder::CacheFilePath());
    fs::create_directories(EventRecorder::CacheFilePath());
    recorder.AddCounterB(1);
    EXPECT_FALSE(recorder.WriteCache());
    EXPECT_TRUE(log.Contains("Event recorder: the cache was not written"));
    EXPECT_EQ(Current(recorder, EventRecorder::kCounterBKey), 1);
    // Frees the path again, so that the loop below can write its files there.
    fs::remove_all(EventRecorder::CacheFilePath());
  }

  // Four kinds of damage: text cut off in the middle, a root that is an array, "sessions" holding
  // a number, and an array whose element is a number and not a record.
  for (const std::string damaged : {"{\"sessions\": [1, 2", "[1, 2]", "{\"sessions\": 5}", "{\"sessions\": [7]}"}) {
    EventRecorder::ResetForTests();
    std::ofstream(EventRecorder::CacheFilePath(), std::ios::binary) << damaged;
    EventRecorder& again = EventRecorder::Instance();
    again.AddCounterC(4);
    // The write must succeed over the damaged file. One record afterwards means nothing of the old
    // content was kept, not even the 7 in the last text.
    ASSERT_TRUE(again.WriteCache()) << damaged;
    EXPECT_EQ(Records()->Count(), 1) << damaged;
    EXPECT_EQ(Current(again, EventRecorder::kCounterCKey), 4) << damaged;
    EXPECT_EQ(JsonNode::ToLong(again.BuildRecord()->Get(EventRecorder::kGemsKey)), 50) << damaged;
  }
}

TEST(EventJournalKindsTest, KindsThreeAndFromEightUpHaveNoName) {
  for (int kind : {0, 1, 2, 4, 5, 6, 7}) EXPECT_FALSE(EventJournal::KindName(kind).empty()) << kind;
  for (int kind : {3, 8, -1, 100}) EXPECT_EQ(EventJournal::KindName(kind), "") << kind;
}

TEST(SupportLogFilterTest, OnePatternMatchesInAnyCaseAndNonePatternsMatchNothing) {
  // The filter's patterns are for the kind, the trace and the message, in that order, and a row
  // sets one at most. The second row has its text only in the trace, so a message pattern does not
  // find it there; the last shows that empty patterns do not match everything.
  const struct {
    SupportLogFilter filter;
    const char* message;
    const char* trace;
    bool matches;
  } cases[] = {
      {{"", "", "timed out"}, "Request TIMED OUT again", "any trace", true},
      {{"", "", "timed out"}, "Request failed", "timed out", false},
      {{"network", "", ""}, "Network: reset", "", true},
      {{"network", "", ""}, "Fight: network lag", "", false},  // the kind is the part before ':'
      {{"", "webrequest", ""}, "x", "at WebRequest.Send", true},
      {{"", "", ""}, "anything", "anything", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.filter.Matches(c.message, c.trace), c.matches) << c.message;
  EXPECT_EQ(SupportManager::GetMessageKind("Network: reset"), "Network");
  // Without a ':' the whole message is its own kind.
  EXPECT_EQ(SupportManager::GetMessageKind("no kind"), "no kind");
}

// Adds nothing to its base; a coroutine needs a component to run on, and this is one.
class TimerHost : public engine::MonoBehaviour {};

class SupportTimerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks);
  }
  void TearDown() override {
    engine::DeviceClock::UseSystem();
    EngineTest::TearDown();
  }
  // One second of the game and of the clock.
  void Tick() {
    // The fixed clock does not follow the frames, so both are moved; the clock goes first, so the
    // frames already see the new second.
    engine::DeviceClock::AdvanceSeconds(1.0);
    Frames(60);
  }
};

TEST_F(SupportTimerTest, TheCountdownStartsAwayFromTheLoaderScreensAndEndsTheTimer) {
  engine::LogCapture log;
  SupportManager::TimerEnabled = true;
  SupportManager::EnabledInRelease = true;
  auto host = engine::GameObject::Create("SupportHost")->AddComponent<TimerHost>();
  ScreenManager::Instance();  // screen 10: no known screen
  engine::Routine timer = SupportManager::RunTimer();
  host->StartCoroutine(timer);
  // Five seconds on a screen that is not known leave the timer running with no countdown begun.
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_FALSE(SupportManager::Countdown.has_value());
  EXPECT_FALSE(timer.ended());
  // State() gives only a const view, so the cast lets the test change the screen directly. Screen
  // 3 is one where the countdown may start.
  const_cast<ScreenState&>(ScreenManager::Instance().State()).current = 3;
  Tick();
  ASSERT_TRUE(SupportManager::Countdown.has_value());
  int ticks = 0;
  // The bound of 40 makes a timer that never ends fail the test instead of hanging it. The end is
  // due after about 20 ticks; 18 to 22 are accepted, as the start may fall anywhere within a tick.
  while (!timer.ended() && ticks < 40) {
    Tick();
    ++ticks;
  }
  EXPECT_TRUE(timer.ended());
  EXPECT_NEAR(ticks, 20, 2);
  // The countdown keeps its last value after the timer has ended, so it can still be read here.
  EXPECT_LE(*SupportManager::Countdown, 0.0);
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "Support timer"));
}

TEST_F(SupportTimerTest, ATimerThatIsNotEnabledEndsAtOnce) {
  auto host = engine::GameObject::Create("SupportHost")->AddComponent<TimerHost>();
  engine::Routine timer = SupportManager::RunTimer();
  host->StartCoroutine(timer);
  Frames(2);
  EXPECT_TRUE(timer.ended());
  // TimerEnabled alone is not enough: with EnabledInRelease still false the second timer ends
  // within two frames as well.
  SupportManager::TimerEnabled = true;  // in release without its switch
  engine::Routine second = SupportManager::RunTimer();
  host->StartCoroutine(second);
  Frames(2);
  EXPECT_TRUE(second.ended());
}

// The start-up's set-up: the switches from the support settings and the timer on a host that
// outlives scenes, made once.
TEST_F(SupportTimerTest, SetupTakesTheSwitchesAndRunsTheTimerOnOnePersistentHost) {
  pugi::xml_document settings;
  ASSERT_TRUE(settings.load_string(R"(<support><timer enabled="true" release="true"/></support>)"));
  ScreenManager::Instance();
  const auto host = SupportManager::Setup(settings.document_element());
  ASSERT_TRUE(host);
  EXPECT_TRUE(SupportManager::TimerEnabled);
  EXPECT_TRUE(SupportManager::EnabledInRelease);
  EXPECT_TRUE(host->GetComponent<SupportManager>());
  // A second call gives back the first host, even with an empty node.
  EXPECT_EQ(SupportManager::Setup(pugi::xml_node()), host);
  const_cast<ScreenState&>(ScreenManager::Instance().State()).current = 3;
  Tick();
  // No coroutine was started by the test, so a countdown here shows that Setup started the timer
  // itself.
  EXPECT_TRUE(SupportManager::Countdown.has_value());

  SupportManager::ResetForTests();
  // The host handle reads as false once its object is destroyed. The next Setup therefore makes a
  // new host, and its empty node leaves both switches off.
  EXPECT_FALSE(host);
  SupportManager::Setup(pugi::xml_node());
  EXPECT_FALSE(SupportManager::TimerEnabled);
  EXPECT_FALSE(SupportManager::EnabledInRelease);
}

}  // namespace
}  // namespace riposte
