/*
 * Drives the event journal on a real temporary folder and compares what it holds in memory with
 * the files it leaves. An added event goes into the in-memory list and, as one JSON line, through
 * a buffer into the pending or the secondary file, while counters wait in memory until a save
 * point writes their own document. Tests often open a second journal on the same folder to see
 * what the next process would read. Hub ticks, a fixed clock and a fake transport stand in for
 * time and network, so limits can be hit exactly.
 */
#include "services/event_journal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/event_hub.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/debug.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/number_format.h"
#include "tests/services/journal_transport_fake.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

// Journals here work under the test's temporary directory, in a folder that does not exist until a
// test or a journal creates it.
class EventJournalTest : public engine::testing::EngineTest {
 protected:
  std::string Folder() const { return (tempDir() / "cache" / "journal").string(); }
  // A missing file reads as an empty text, so a comparison with "" holds both for no file and for
  // an empty one. Binary mode keeps line feeds and byte counts as they are on disk.
  std::string Read(const char* file) const {
    std::ifstream in(fs::path(Folder()) / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Creates the folder first, so a test can place a file before any journal exists. An existing
  // file is replaced, not appended to.
  void Write(const char* file, const std::string& text) const {
    fs::create_directories(Folder());
    std::ofstream(fs::path(Folder()) / file, std::ios::binary) << text;
  }
};

// Both channels share one list in memory, in the order of the calls, and only the files keep them
// apart. That is why the secondary event sits at index 1 between the two others.
TEST_F(EventJournalTest, EventsKeepTheirOrderAndEachLineGoesToItsOwnFile) {
  EventJournal journal(Folder());
  journal.Add(2, {{"summary", "outcome 1"}, {"fight", "a|b|c"}});
  journal.AddSecondary(18, {{"product", "gems"}});
  journal.Add(5, {});
  ASSERT_EQ(journal.Events().size(), 3u);
  EXPECT_EQ(journal.Events()[0].kind, 2);
  EXPECT_EQ(journal.Events()[0].values, (JournalValues{{"summary", "outcome 1"}, {"fight", "a|b|c"}}));
  EXPECT_TRUE(journal.Events()[1].secondary);
  EXPECT_EQ(journal.Events()[2].kind, 5);
  // The first line of a file has no line feed before it, a later one has.
  EXPECT_EQ(Read(EventJournal::kPendingFile),
            "{\"kind\":2,\"summary\":\"outcome 1\",\"fight\":\"a|b|c\"}\n{\"kind\":5}");
  EXPECT_EQ(Read(EventJournal::kSecondaryFile), "{\"kind\":18,\"product\":\"gems\"}");

  // A journal of a later process appends to what is there.
  EventJournal later(Folder());
  // The list belongs to one process: lines already in the file are not loaded back as events. The
  // new line still needs a feed before it, because the file is not empty.
  EXPECT_TRUE(later.Events().empty());
  later.Add(4, {{"1", "5"}});
  EXPECT_EQ(Read(EventJournal::kPendingFile),
            "{\"kind\":2,\"summary\":\"outcome 1\",\"fight\":\"a|b|c\"}\n{\"kind\":5}\n{\"kind\":4,\"1\":\"5\"}");
}

TEST_F(EventJournalTest, ALineEscapesWhatWouldBreakItsJsonOrItsLine) {
  JournalEvent event{7, false, {{"na\"me", "a\\b\nc\td\x01"}}};
  EXPECT_EQ(EventJournal::FormatLine(event), "{\"kind\":7,\"na\\\"me\":\"a\\\\b\\nc\\td\\u0001\"}");
}

TEST_F(EventJournalTest, MemoryValuesAndFilesStayWithinTheirBounds) {
  // An empty folder name gives a journal without files, so its lines stay in the buffer and the
  // memory bounds can be tested alone.
  EventJournal memory("");
  // Five events more than the list holds push out the five oldest, kinds 0 to 4, which leaves kind
  // 5 at the front.
  for (size_t i = 0; i < EventJournal::kMaxEvents + 5; ++i) memory.Add(static_cast<int>(i), {});
  ASSERT_EQ(memory.Events().size(), EventJournal::kMaxEvents);
  EXPECT_EQ(memory.DroppedCount(), 5u);
  EXPECT_EQ(memory.Events().front().kind, 5);

  JournalValues many;
  // The values all have the same name, and the count still comes out at the full bound: duplicates
  // are kept, not merged.
  for (size_t i = 0; i < EventJournal::kMaxValues + 3; ++i) many.emplace_back("v", "x");
  // A long value is cut at a character boundary: "é" is two bytes.
  std::string longText(EventJournal::kMaxTextBytes - 1, 'a');
  // The text is now one byte over the bound. A cut at exactly kMaxTextBytes would leave the first
  // half of the character, so the cut falls one byte earlier.
  longText += "\xC3\xA9";
  many[0].second = longText;
  memory.Add(1, many);
  ASSERT_EQ(memory.Events().back().values.size(), EventJournal::kMaxValues);
  EXPECT_EQ(memory.Events().back().values[0].second, std::string(EventJournal::kMaxTextBytes - 1, 'a'));
  // Lines waiting for a folder keep to their bound, newest kept, whole lines only.
  const std::string big(EventJournal::kMaxTextBytes, 'w');
  for (int i = 0; i < 600; ++i) memory.Add(9, {{"v", big}});
  // (Kind 10 writes no line at all: a later kind is the newest line.)
  memory.Add(11, {});
  EXPECT_LE(memory.PrimaryBuffer().size(), EventJournal::kMaxBufferBytes);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // buffer begins with a whole line and not with the tail of one.
  EXPECT_EQ(memory.PrimaryBuffer().rfind("{\"kind\":", 0), 0u);
  EXPECT_TRUE(memory.PrimaryBuffer().ends_with("\n{\"kind\":11}"));

  // The line file keeps its newest whole lines.
  EventJournal journal(Folder());
  const std::string value(EventJournal::kMaxTextBytes, 'z');
  // The values alone exceed the file's bound by more than nine of them, before names and braces
  // are counted, so the file must be trimmed on the way.
  const size_t lines = EventJournal::kMaxLineFileBytes / EventJournal::kMaxTextBytes + 10;
  for (size_t i = 0; i < lines; ++i) journal.Add(static_cast<int>(i), {{"v", value}});
  const std::string text = Read(EventJournal::kPendingFile);
  EXPECT_LE(text.size(), EventJournal::kMaxLineFileBytes);
  EXPECT_EQ(text.rfind("{\"kind\":", 0), 0u) << text.substr(0, 40);
  // The newest line is still there and the very first is gone, so the trim takes from the front.
  EXPECT_NE(text.find("{\"kind\":" + engine::FormatInt(static_cast<int64_t>(lines - 1)) + ","), std::string::npos);
  EXPECT_EQ(text.find("{\"kind\":0,"), std::string::npos);
}

TEST_F(EventJournalTest, PlainValuesAreNamedByTheirOwnNameOrTheirPlace) {
  // A name counts only when it stands before the first equals sign and has the form of an
  // identifier. "n2=y=z" splits into n2 and "y=z", while a space, an empty name or a leading digit
  // leaves the whole text as the value. Places count from 1 over all values, named ones too, so
  // "2x=bad" is 7 although it is only the fourth unnamed one.
  const JournalValues named =
      EventJournal::NameValues({"set=weapons", "12", "a b=c", "=x", "x=", "n2=y=z", "2x=bad"});
  EXPECT_EQ(named, (JournalValues{{"set", "weapons"},
                                  {"2", "12"},
                                  {"3", "a b=c"},
                                  {"4", "=x"},
                                  {"x", ""},
                                  {"n2", "y=z"},
                                  {"7", "2x=bad"}}));
}

TEST_F(EventJournalTest, CountersSurviveTheProcessThroughTheCountersFile) {
  {
    EventJournal journal(Folder());
    // The counter is raised before it is returned, so the stored number is the last one given out.
    // After 1 and 2 the file holds 2, and the next process goes on with 3.
    EXPECT_EQ(journal.NextSequence(), 1);
    EXPECT_EQ(journal.NextSequence(), 2);
    EXPECT_EQ(journal.NextLightSequence(), 1);
    journal.SetSessionFights(3);
    journal.SetSummaryCount(4);
    journal.SetSessionSeconds(50);
  }
  // Nothing was flushed in the block above, so these values reached the file when the first
  // journal was destroyed.
  EventJournal again(Folder());
  EXPECT_EQ(again.Counters().sequence, 2);
  EXPECT_EQ(again.Counters().lightSequence, 1);
  EXPECT_EQ(again.GetSessionFights(), 3);
  EXPECT_EQ(again.GetSummaryCount(), 4);
  EXPECT_EQ(again.GetSessionSeconds(), 50);
  EXPECT_EQ(again.NextSequence(), 3);
}

TEST_F(EventJournalTest, APauseKeepsItsTimeAsTheSnapshotAndAResumeChangesNothing) {
  // The five extra ticks are less than a second, and the snapshot drops them: it keeps whole
  // seconds since the Unix epoch.
  engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks +
                                        1'600'000'000LL * engine::DeviceClock::kTicksPerSecond + 5);
  {
    EventJournal journal(Folder());
    journal.OnPause(true);
    EXPECT_EQ(journal.Counters().snapshotTime, 1'600'000'000);
    // The clock has moved on by the time of the resume, so a resume that took a new snapshot would
    // show 1,600,000,100.
    engine::DeviceClock::AdvanceSeconds(100);
    journal.OnPause(false);
    EXPECT_EQ(journal.Counters().snapshotTime, 1'600'000'000);
  }
  // With the real clock back, the old time can only come from the file.
  engine::DeviceClock::UseSystem();
  EXPECT_EQ(EventJournal(Folder()).Counters().snapshotTime, 1'600'000'000);
}

TEST_F(EventJournalTest, TheCountersDocumentReadsBackWhatWasWritten) {
  JournalCounters counters;
  counters.sequence = -7;
  // These numbers test the width of each field: 5,000,000,000 needs more than 32 bits, and
  // 4,000,000,000 fits 32 bits only without a sign. The note holds the characters that markup has
  // to escape.
  counters.snapshotCurrencyA = 5'000'000'000LL;
  counters.snapshotCurrencyB = -3;
  counters.snapshotExperience = 4'000'000'000u;
  counters.snapshotTime = 1'700'000'000;
  counters.snapshotMarker = "paused";
  counters.snapshotNote = "n\"<&>";
  counters.pendingOffset = 123;
  counters.secondaryOffset = 456;
  const auto read = EventJournal::ParseCounters(EventJournal::WriteCounters(counters));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, counters);
}

TEST_F(EventJournalTest, ABrokenCountersDocumentIsRefusedOrReadAsZeros) {
  struct Case {
    const char* name;
    std::string text;
    bool read;
  };
  // The long text is well-formed and differs from an accepted root only by its spaces, so its
  // length alone gets it refused: the two tags add 19 bytes to the full bound.
  const Case cases[] = {
      {"empty", "", false},
      {"not markup", "sequence=4", false},
      {"unclosed", "<journal><sequence v=\"4\"/>", false},
      {"other root", "<other><sequence v=\"4\"/></other>", false},
      {"too long", "<journal>" + std::string(EventJournal::kMaxCountersBytes, ' ') + "</journal>", false},
      {"bare root", "<journal/>", true},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto read = EventJournal::ParseCounters(c.text, &error);
    EXPECT_EQ(read.has_value(), c.read) << c.name;
    // A refusal has to come with a reason in the error text, while an accepted document without
    // any counters gives the defaults.
    if (!read) {
      EXPECT_FALSE(error.empty()) << c.name;
    } else {
      EXPECT_EQ(*read, JournalCounters{}) << c.name;
    }
  }
  // Bad numbers read 0; the time and the offsets read back as the 64-bit numbers they were
  // written as (a negative offset as 0); a missing marker is the default one.
  const auto odd = EventJournal::ParseCounters(
      "<journal><sequence v=\"x\"/><lightSequence v=\"99999999999\"/><snapshotA v=\"99999999999\"/>"
      "<snapshotTime v=\"4294967296\"/><pendingOffset v=\"3000000000\"/><secondaryOffset v=\"-12\"/>"
      "<snapshotExperience v=\"-1\"/></journal>");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->sequence, 0);
  // The same digits read as 0 here and in full for the currency below: 99,999,999,999 does not fit
  // 32 bits but fits 64. A number too large is dropped, not cut to the nearest limit.
  EXPECT_EQ(odd->lightSequence, 0);
  EXPECT_EQ(odd->snapshotCurrencyA, 99'999'999'999LL);
  EXPECT_EQ(odd->snapshotTime, 4'294'967'296LL);
  EXPECT_EQ(odd->pendingOffset, 3'000'000'000LL);
  EXPECT_EQ(odd->secondaryOffset, 0);
  // A negative number gives 0 and does not wrap round to 4,294,967,295.
  EXPECT_EQ(odd->snapshotExperience, 0u);
  EXPECT_EQ(odd->snapshotMarker, JournalCounters::kDefaultMarker);
}

TEST_F(EventJournalTest, AnUnreadableCountersFileStartsFromZeroAndIsReplacedOnSave) {
  // The capture has to exist before the journal, because the counters file is read, and the error
  // logged, in the constructor.
  engine::LogCapture log;
  Write(EventJournal::kCountersFile, "<notjournal><sequence v=\"9\"/></notjournal>");
  EventJournal journal(Folder());
  EXPECT_EQ(journal.Counters(), JournalCounters{});
  // The whole text goes to the log beside the error naming the file.
  EXPECT_TRUE(log.Contains("<notjournal><sequence v=\"9\"/></notjournal>"));
  EXPECT_TRUE(log.Contains(EventJournal::kCountersFile));
  EXPECT_EQ(journal.NextSequence(), 1);
  ASSERT_TRUE(journal.Flush());
  // The old text would be refused by the parser, so a document that parses shows that the flush
  // replaced it.
  EXPECT_TRUE(EventJournal::ParseCounters(Read(EventJournal::kCountersFile)));
}

// The counters change many times a second: a burst of changes waits in memory and goes to the
// file in one write, at a save point (the flush, a pause) or after kSaveTicks of the hub's tick.
TEST_F(EventJournalTest, ABurstOfCounterChangesIsOneWriteAtTheNextSavePoint) {
  int writes = 0;
  // A counters file is put in place by a rename, so counting renames onto its name counts finished
  // writes and leaves other files out.
  engine::SetFileCallHook([&writes](const std::string& path, engine::FileCall call) {
    if (call == engine::FileCall::Rename && path.ends_with(EventJournal::kCountersFile)) ++writes;
    return 0;
  });
  // The hook holds a reference to a local count. The destructor takes it off on every way out,
  // including an ASSERT that returns early.
  struct Unhook {
    ~Unhook() { engine::SetFileCallHook(nullptr); }
  } unhook;
  const engine::Ref<EventHub> hub = EventHub::Create(true);
  ASSERT_TRUE(hub);
  struct Case {
    const char* name;
    std::function<void(EventJournal&)> savePoint;
  };
  const Case cases[] = {
      {"flush", [](EventJournal& j) { EXPECT_TRUE(j.Flush()); }},
      {"pause", [](EventJournal& j) { j.OnPause(true); }},
      {"ticks", [&hub](EventJournal& j) {
         j.FollowHub(hub);
         // The check runs before each dispatch, so the counters must still be waiting just ahead
         // of the last tick, and it is that tick which writes them.
         for (int i = 0; i < EventJournal::kSaveTicks; ++i) {
           EXPECT_TRUE(j.HasUnsavedCounters()) << i;
           hub->Dispatch(EventHub::kTickKey, EventHub::ClockNow());
         }
       }},
      {"the journal's end", [](EventJournal&) {}},
  };
  for (const Case& c : cases) {
    // Without a fresh folder the sequence would go on from the 50 of the case before, and the
    // check that no file exists yet would fail.
    fs::remove_all(Folder());
    writes = 0;
    {
      EventJournal journal(Folder());
      for (int i = 0; i < 50; ++i) journal.NextSequence();
      journal.NextLightSequence();
      journal.SetSummaryCount(4);
      journal.SetSessionFights(3);
      journal.SetSessionSeconds(7);
      EXPECT_EQ(writes, 0) << c.name;
      EXPECT_FALSE(fs::exists(fs::path(Folder()) / EventJournal::kCountersFile)) << c.name;
      c.savePoint(journal);
      // The last case has no save point inside the block: its only write comes from the
      // destructor, so it can be counted only after the block.
      if (std::string(c.name) != "the journal's end") {
        EXPECT_EQ(writes, 1) << c.name;
        EXPECT_FALSE(journal.HasUnsavedCounters()) << c.name;
        EXPECT_TRUE(journal.Flush()) << c.name;
        EXPECT_EQ(writes, 1) << c.name << ": nothing waits, nothing is written";
      }
      journal.FollowHub(engine::Ref<EventHub>());
    }
    // For the other cases this also shows that the destructor does not write again when nothing
    // has changed since the save.
    EXPECT_EQ(writes, 1) << c.name;
    const auto saved = EventJournal::ParseCounters(Read(EventJournal::kCountersFile));
    ASSERT_TRUE(saved) << c.name;
    EXPECT_EQ(saved->sequence, 50) << c.name;
    EXPECT_EQ(saved->lightSequence, 1) << c.name;
    EXPECT_EQ(saved->summaryCount, 4) << c.name;
    // The session's seconds are left out because the tick case adds to them while it waits for its
    // save.
    EXPECT_EQ(saved->sessionFights, 3) << c.name;
  }
}

TEST_F(EventJournalTest, AFolderThatCannotBeWrittenLeavesTheJournalWorkingInMemory) {
  // The folder's place is taken by a file.
  fs::create_directories(tempDir() / "cache");
  // A directory cannot be created where a file already has the name, so every write of this
  // journal fails. Only the save reports it; events and sequence numbers go on.
  std::ofstream(tempDir() / "cache" / "journal") << "x";
  EventJournal journal(Folder());
  journal.Add(2, {{"a", "b"}});
  EXPECT_EQ(journal.Events().size(), 1u);
  EXPECT_FALSE(journal.Save());
  EXPECT_EQ(journal.NextSequence(), 1);
}

// The hub's tick adds a second of play in memory only; following the same hub twice listens
// once, leaving it stops the count, and a journal gone stops being called.
TEST_F(EventJournalTest, TheHubsTickCountsTheSessionsPlayTime) {
  const engine::Ref<EventHub> hub = EventHub::Create(true);
  ASSERT_TRUE(hub);
  auto tick = [&hub] { hub->Dispatch(EventHub::kTickKey, EventHub::ClockNow()); };
  {
    EventJournal journal(Folder());
    journal.SetSessionSeconds(10);
    ASSERT_TRUE(journal.Flush());
    journal.FollowHub(hub);
    // A second registration would count each tick twice, and the two ticks below would give 14
    // instead of 12.
    journal.FollowHub(hub);
    EXPECT_TRUE(journal.FollowsHub());
    tick();
    tick();
    EXPECT_EQ(journal.GetSessionSeconds(), 12);
    // A second journal sees only what is on disk: the 10 flushed before the ticks.
    EXPECT_EQ(EventJournal(Folder()).GetSessionSeconds(), 10) << "the file waits for the next save";
    journal.FollowHub(engine::Ref<EventHub>());
    EXPECT_FALSE(journal.FollowsHub());
    tick();
    EXPECT_EQ(journal.GetSessionSeconds(), 12);
    ASSERT_TRUE(journal.Save());
    // Following again makes the journal end while it still listens, which the tick after the block
    // depends on.
    journal.FollowHub(hub);
  }
  EXPECT_EQ(EventJournal(Folder()).GetSessionSeconds(), 12);
  tick();  // the journal that followed is gone

  EventJournal full("");
  // At the largest 32-bit value one more second would overflow a signed number, so the count has
  // to stay where it is.
  full.SetSessionSeconds(std::numeric_limits<int32_t>::max());
  full.OnTick();
  EXPECT_EQ(full.GetSessionSeconds(), std::numeric_limits<int32_t>::max()) << "no wrap";
}

// The online session's connection events: named by id (3 and ids past 7 have no name), by the
// command of a request that timed out (empty, reserved and the ignored name say nothing), only
// while the game is online; the line carries the name and the device's language.
TEST_F(EventJournalTest, ConnectionEventsAreNamedAndRecordedOnlyOnline) {
  // Each case calls one of the three ways to report a problem and names the one event expected
  // from it, or nothing at all.
  struct Case {
    const char* name;
    std::function<void(EventJournal&)> add;
    bool online;
    std::string recorded;  // the problem's name, empty for nothing
  };
  const Case cases[] = {
      {"id 0", [](EventJournal& j) { j.AddById(0); }, true, "watchdog_expired"},
      {"id 7", [](EventJournal& j) { j.AddById(7); }, true, "online_switch"},
      {"id 3", [](EventJournal& j) { j.AddById(3); }, true, ""},
      {"id 8", [](EventJournal& j) { j.AddById(8); }, true, ""},
      {"id -1", [](EventJournal& j) { j.AddById(-1); }, true, ""},
      {"id 1 offline", [](EventJournal& j) { j.AddById(1); }, false, ""},
      {"timed out", [](EventJournal& j) { j.AddTimeout("GetPlayer"); }, true, "GetPlayer"},
      {"timed out offline", [](EventJournal& j) { j.AddTimeout("GetPlayer"); }, false, ""},
      {"no command", [](EventJournal& j) { j.AddTimeout(""); }, true, ""},
      {"reserved command", [](EventJournal& j) { j.AddTimeout("SpareCommandA"); }, true, ""},
      {"ignored name", [](EventJournal& j) { j.AddText("pInG"); }, true, ""},
  };
  for (const Case& c : cases) {
    // The pending file outlives a journal, so lines of the case before would otherwise be compared
    // with this one.
    fs::remove_all(Folder());
    testing::JournalTransportFake transport;
    transport.online = c.online;
    EventJournal journal(Folder());
    journal.SetTransport(transport.Make());
    c.add(journal);
    if (c.recorded.empty()) {
      EXPECT_TRUE(journal.Events().empty()) << c.name;
      EXPECT_EQ(Read(EventJournal::kPendingFile), "") << c.name;
      continue;
    }
    ASSERT_EQ(journal.Events().size(), 1u) << c.name;
    EXPECT_EQ(journal.Events()[0].kind, EventJournal::kConnectionProblem) << c.name;
    // The values compare in order, so the problem's name has to come before the language.
    EXPECT_EQ(journal.Events()[0].values, (JournalValues{{EventJournal::kProblemKey, c.recorded},
                                                         {EventJournal::kLanguageKey, "fr"}}))
        << c.name;
    EXPECT_EQ(Read(EventJournal::kPendingFile), EventJournal::FormatLine(journal.Events()[0])) << c.name;
  }
  // A game event is written offline too.
  testing::JournalTransportFake offline;
  offline.online = false;
  EventJournal journal(Folder());
  journal.SetTransport(offline.Make());
  journal.Add(5, {});
  EXPECT_EQ(journal.Events().size(), 1u);
}

// A line its file cannot take waits in its buffer and goes, in order and whole, with the next
// flush that can write.
TEST_F(EventJournalTest, ALineThatCannotBeWrittenWaitsForTheNextFlush) {
  engine::LogCapture log;
  // A folder where the pending file should be.
  fs::create_directories(fs::path(Folder()) / EventJournal::kPendingFile);
  EventJournal journal(Folder());
  journal.Add(2, {{"a", "1"}});
  journal.Add(5, {});
  // The feed stands between the waiting lines, not after the last, so the buffer can be written to
  // an empty file as it is.
  EXPECT_EQ(journal.PrimaryBuffer(), "{\"kind\":2,\"a\":\"1\"}\n{\"kind\":5}");
  fs::remove(fs::path(Folder()) / EventJournal::kPendingFile);
  // Adding a line is itself a flush: the two waiting lines go out first and the new one after
  // them, which leaves the buffer empty.
  journal.Add(6, {});
  EXPECT_EQ(journal.PrimaryBuffer(), "");
  EXPECT_EQ(Read(EventJournal::kPendingFile), "{\"kind\":2,\"a\":\"1\"}\n{\"kind\":5}\n{\"kind\":6}");
  // The secondary buffer alike.
  fs::create_directories(fs::path(Folder()) / EventJournal::kSecondaryFile);
  journal.AddSecondary(18, {});
  EXPECT_EQ(journal.SecondaryBuffer(), "{\"kind\":18}");
}

// A trim keeps the newest whole lines and moves the pending offset back by the bytes it took, so
// the next chunk starts at the line it would have; an offset inside what went becomes 0.
TEST_F(EventJournalTest, ATrimMovesTheOffsetBackByTheBytesRemoved) {
  const std::size_t lineBytes = 1000;
  // Each line takes 1,001 bytes with its feed, so the text ends at most 1,001 bytes below the
  // file's bound and one long event can bring on the trim.
  const std::size_t count = EventJournal::kMaxLineFileBytes / (lineBytes + 1);
  std::string file;
  file.reserve(EventJournal::kMaxLineFileBytes);
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) file += '\n';
    starts.push_back(file.size());
    std::string line = "line " + std::to_string(i) + " ";
    line.resize(lineBytes, 'x');
    file += line;
  }
  for (const std::size_t sentUpTo : {count - 100, std::size_t{10}}) {
    fs::remove_all(Folder());
    Write(EventJournal::kPendingFile, file);
    JournalCounters counters;
    counters.pendingOffset = static_cast<int64_t>(starts[sentUpTo]);
    Write(EventJournal::kCountersFile, EventJournal::WriteCounters(counters));
    EventJournal journal(Folder());
    journal.Add(2, {{"v", std::string(EventJournal::kMaxTextBytes, 'v')}});
    const std::string trimmed = Read(EventJournal::kPendingFile);
    ASSERT_LE(trimmed.size(), EventJournal::kTrimmedBytes) << sentUpTo;
    EXPECT_EQ(trimmed.rfind("line ", 0), 0u) << "whole lines only";
    const int64_t offset = journal.Counters().pendingOffset;
    // The size the file would have had, old text, feed and new line, less the size it has now,
    // gives the bytes taken from the front. If 300 lines go, that is 300,300 bytes, and the line
    // that began at 400,400 now begins at 100,100.
    const int64_t removed = static_cast<int64_t>(file.size()) + 1 + static_cast<int64_t>(EventJournal::FormatLine(journal.Events()[0]).size()) -
                            static_cast<int64_t>(trimmed.size());
    if (static_cast<int64_t>(starts[sentUpTo]) >= removed) {
      EXPECT_EQ(offset, static_cast<int64_t>(starts[sentUpTo]) - removed);
      const std::string expected = "line " + std::to_string(sentUpTo) + " ";
      // Comparing the text at the new offset shows that it still points at the very same line, not
      // just at a plausible number.
      EXPECT_EQ(trimmed.substr(static_cast<std::size_t>(offset), expected.size()), expected);
    } else {
      EXPECT_EQ(sentUpTo, 10u);
      EXPECT_EQ(offset, 0) << "never below 0";
    }
    // The first journal is still alive here, so the offset was saved along with the trim and not
    // by the destructor. An old offset beside a shortened file would skip lines.
    EXPECT_EQ(EventJournal(Folder()).Counters().pendingOffset, offset) << "saved";
  }
}

// A resume uploads once the last upload start is 900,001 seconds or more in the past.
TEST_F(EventJournalTest, AResumeUploadsAfterTheUploadGap) {
  testing::JournalTransportFake transport;
  EventJournal journal(Folder());
  journal.SetTransport(transport.Make());
  journal.Add(5, {});
  EXPECT_EQ(journal.LastUploadTime(), 0) << "the switch is not known yet";
  // Switching uploads on sends the waiting line at once and sets the start time from the
  // transport's clock, which the rest of the test moves by hand.
  journal.SetUploadSwitch(true);
  ASSERT_EQ(transport.sent.size(), 1u);
  const int64_t start = journal.LastUploadTime();
  ASSERT_EQ(start, transport.now);
  transport.now = start + 900'000;
  journal.OnPause(true);
  journal.OnPause(false);
  EXPECT_EQ(journal.LastUploadTime(), start) << "900,000 s: no upload";
  // One second separates the two cases: at exactly 900,000 s the start time stays, and at 900,001
  // s the resume sets a new one.
  transport.now = start + 900'001;
  journal.OnPause(true);
  journal.OnPause(false);
  EXPECT_EQ(journal.LastUploadTime(), start + 900'001) << "900,001 s: an upload";
}

}  // namespace
}  // namespace riposte
