#include "services/event_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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
#include "tests/support/source_files.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

class EventRecorderTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FilePaths::InitForTests((tempDir() / "home").string(), (tempDir() / "cache").string());
    EventRecorder::ResetForTests();
  }
  void TearDown() override {
    EventRecorder::ResetForTests();
    FilePaths::ResetForTests();
    EngineTest::TearDown();
  }
  void WriteCache(const std::string& text) {
    fs::create_directories(FilePaths::GetCacheFile1());
    std::ofstream(EventRecorder::CacheFilePath(), std::ios::binary) << text;
  }
};

TEST_F(EventRecorderTest, WithoutACacheFileTheRecorderStartsEmptyWithItsFolderMade) {
  ASSERT_FALSE(fs::exists(FilePaths::GetCacheFile1()));
  EventRecorder& recorder = EventRecorder::Instance();
  EXPECT_TRUE(fs::is_directory(FilePaths::GetCacheFile1()));
  ASSERT_TRUE(recorder.Events);
  EXPECT_TRUE(recorder.Events->IsObject());
  EXPECT_EQ(recorder.Events->Count(), 0);
  EXPECT_EQ(recorder.PausedAt, 0);
  EXPECT_EQ(recorder.ResumeGap, 900);
  EXPECT_EQ(&recorder, &EventRecorder::Instance());
}

TEST_F(EventRecorderTest, AValidCacheIsReadAndADamagedOneGivesAnEmptyObject) {
  engine::LogCapture log;
  WriteCache(testing::ReadSourceFile("tests/services/fixtures/event_cache_valid.json"));
  EXPECT_EQ(EventRecorder::Instance().Events->Count(), 2);
  EventRecorder::ResetForTests();
  WriteCache(testing::ReadSourceFile("tests/services/fixtures/event_cache_damaged.json"));
  EXPECT_TRUE(EventRecorder::Instance().Events->IsObject());
  EXPECT_EQ(EventRecorder::Instance().Events->Count(), 0);
  EventRecorder::ResetForTests();
  WriteCache(std::string(EventRecorder::kMaxCacheBytes + 10, ' '));
  EXPECT_EQ(EventRecorder::Instance().Events->Count(), 0);
  EXPECT_TRUE(EventRecorder::ParseCache("")->IsObject());  // a text with no value
}

TEST_F(EventRecorderTest, APauseOfTheGapStartsANewSession) {
  engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks +
                                        1'700'000'000LL * engine::DeviceClock::kTicksPerSecond);
  EventRecorder& recorder = EventRecorder::Instance();
  recorder.AddGemVideos(2);
  AppRoot::OnPause().Invoke(true);
  EXPECT_EQ(recorder.PausedAt, EventHub::Now());
  engine::DeviceClock::AdvanceSeconds(899);
  AppRoot::OnPause().Invoke(false);
  EXPECT_EQ(recorder.PausedAt, 0);
  EXPECT_EQ(recorder.Sessions(), 1);
  EXPECT_EQ(recorder.GemVideos(), 2);
  AppRoot::OnPause().Invoke(true);
  engine::DeviceClock::AdvanceSeconds(900);
  AppRoot::OnPause().Invoke(false);
  EXPECT_EQ(recorder.Sessions(), 2);
  EXPECT_EQ(recorder.GemVideos(), 0);
  engine::DeviceClock::UseSystem();
}

TEST(EventJournalKindsTest, KindsThreeAndFromEightUpHaveNoName) {
  for (int kind : {0, 1, 2, 4, 5, 6, 7}) EXPECT_FALSE(EventJournal::KindName(kind).empty()) << kind;
  for (int kind : {3, 8, -1, 100}) EXPECT_EQ(EventJournal::KindName(kind), "") << kind;
}

TEST(SupportLogFilterTest, OnePatternMatchesInAnyCaseAndNonePatternsMatchNothing) {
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
  EXPECT_EQ(SupportManager::GetMessageKind("no kind"), "no kind");
}

class TimerHost : public engine::MonoBehaviour {};

class SupportTimerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SupportManager::ResetForTests();
    ScreenManager::ResetInstance();
    engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks);
  }
  void TearDown() override {
    SupportManager::ResetForTests();
    ScreenManager::ResetInstance();
    engine::DeviceClock::UseSystem();
    EngineTest::TearDown();
  }
  // One second of the game and of the clock.
  void Tick() {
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
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_FALSE(SupportManager::Countdown.has_value());
  EXPECT_FALSE(timer.ended());
  const_cast<ScreenState&>(ScreenManager::Instance().State()).current = 3;
  Tick();
  ASSERT_TRUE(SupportManager::Countdown.has_value());
  int ticks = 0;
  while (!timer.ended() && ticks < 40) {
    Tick();
    ++ticks;
  }
  EXPECT_TRUE(timer.ended());
  EXPECT_NEAR(ticks, 20, 2);
  EXPECT_LE(*SupportManager::Countdown, 0.0);
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "Support timer"));
}

TEST_F(SupportTimerTest, ATimerThatIsNotEnabledEndsAtOnce) {
  auto host = engine::GameObject::Create("SupportHost")->AddComponent<TimerHost>();
  engine::Routine timer = SupportManager::RunTimer();
  host->StartCoroutine(timer);
  Frames(2);
  EXPECT_TRUE(timer.ended());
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
  EXPECT_TRUE(host->GetComponent<SupportTimerHost>());
  EXPECT_EQ(SupportManager::Setup(pugi::xml_node()), host);
  const_cast<ScreenState&>(ScreenManager::Instance().State()).current = 3;
  Tick();
  EXPECT_TRUE(SupportManager::Countdown.has_value());

  SupportManager::ResetForTests();
  EXPECT_FALSE(host);
  SupportManager::Setup(pugi::xml_node());
  EXPECT_FALSE(SupportManager::TimerEnabled);
  EXPECT_FALSE(SupportManager::EnabledInRelease);
}

}  // namespace
}  // namespace riposte
