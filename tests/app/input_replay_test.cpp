#include "app/input_replay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/fight_inputs.h"
#include "app/fight_play.h"
#include "content/content_hosts.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/input_buffer.h"
#include "content/moves/move_data.h"
#include "content/moves/move_frames.h"
#include "foundation/random/fight_random.h"
#include "base/switch_flags.h"
#include "platform/engine/atomic_file.h"
#include "support/engine_fixture.h"
#include "support/shipped_moves.h"
#include "tests/support/source_files.h"

namespace riposte::app {
namespace {

// The short fight of the golden list: the built-in fighters in rounds of three seconds.
const std::string kInputReplayShortFight = riposte::testing::ReadSourceFile(
    std::filesystem::path("tests") / "app" / "golden" / "short_fight.xml");

// A stand-in decision maker around the recorder: every few ticks it draws from both generators
// and requests or feeds one of the fighter's moves, the way a control step does, so the record
// has draws before, between and after its entries.
class ScriptedControl : public TickedControlHook {
 public:
  explicit ScriptedControl(int period, bool feedsOpponent = false)
      : period_(period), feedsOpponent_(feedsOpponent) {}
  void BeginTick(int32_t tick) override {
    tick_ = tick;
    recorder.BeginTick(tick);
  }
  void RunControl(Fighter& fighter, const std::function<void()>& own) override {
    recorder.RunControl(fighter, [&] {
      own();
      if (tick_ < 0 || tick_ % period_ != 0 || fighter.GetMoves().empty()) return;
      const auto& moves = fighter.GetMoves();
      // The decision draws the fight's own chance, as the fight AI does.
      FightRandom::EngineRange(0.0f, 1.0f);
      const auto pick = static_cast<int32_t>(FightRandom::GameGenerator().Range(0u, static_cast<uint32_t>(moves.size())));
      const auto& move = moves[static_cast<size_t>(pick) % moves.size()];
      if (feedsOpponent_) {
        if (auto other = fighter.GetOpponent())
          other->RequestMove(move, other->GetFacing(), false, -1);
      } else if ((tick_ / period_) % 2 == 0) {
        fighter.RequestMove(move, fighter.GetFacing(), false, -1);
      } else {
        InputState state;
        state.controls = {9, pick % 8 + 1};
        state.move = move;
        state.pressed = true;
        FightRandom::GameValue();
        fighter.FeedInput(state);
      }
      FightRandom::EngineRange(0, 10);
    });
  }
  bool FeedInput(Fighter& fighter, const InputState& state,
                 const std::function<bool()>& feed) override {
    return recorder.FeedInput(fighter, state, feed);
  }
  void RequestMove(Fighter& fighter, const std::shared_ptr<MoveData>& move, int direction,
                   bool relativeStart, int startFrame,
                   const std::function<void()>& request) override {
    recorder.RequestMove(fighter, move, direction, relativeStart, startFrame, request);
  }

  InputRecorder recorder;

 private:
  int period_;
  bool feedsOpponent_;
  int32_t tick_ = -1;
};

class InputReplayTest : public engine::testing::EngineTest {
 protected:
  // The built-in moves, so that the fighters have moves to be fed.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(doc_.load_string(kInputReplayShortFight.c_str()));
    const std::filesystem::path fights =
        riposte::testing::SourceRoot() / "assets" / "data" / "fights";
    ContentHosts::Modify([&](ContentHosts& hosts) { hosts.moveFrames = [fights](const std::string& path) -> std::shared_ptr<const StoredFrames> {
          std::ifstream in(fights / std::filesystem::path(path).filename(), std::ios::binary);
          const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                                std::istreambuf_iterator<char>()};
          if (bytes.empty()) return nullptr;
          return std::make_shared<const StoredFrames>(FramesReader::Parse(bytes));
        }; });
    pugi::xml_document definitions;
    ASSERT_TRUE(definitions.load_file((fights / "fight_definitions.xml").c_str()));
    FightStatics::ReloadFrom(definitions);
  }
  void TearDown() override {
    FightStatics::Clear();
    ContentHosts::Modify([&](ContentHosts& hosts) { hosts.moveFrames = nullptr; });
    EngineTest::TearDown();
  }
  pugi::xml_node Root() { return doc_.document_element(); }

  // The scripted fight, its record completed as PlayFight completes one.
  FightInputs RecordScripted(int32_t seed, int period, PlayedFight& played) {
    ScriptedControl script(period);
    std::string error;
    auto fight = PlayFightWith(Root(), "short", seed, error, 0, &script);
    EXPECT_TRUE(fight) << error;
    if (!fight) return {};
    played = *fight;
    EXPECT_EQ(script.recorder.error(), "");
    FightInputs inputs = script.recorder.inputs();
    inputs.setup = "short";
    inputs.seed = seed;
    inputs.ticks = fight->ticks;
    inputs.checksum = fight->checksum;
    return inputs;
  }

  pugi::xml_document doc_;
};

TEST_F(InputReplayTest, AFightFedFromItsRecordGivesTheRecordedChecksums) {
  for (const int32_t seed : {3, 11}) {
    SCOPED_TRACE(seed);
    PlayedFight played;
    const FightInputs inputs = RecordScripted(seed, 20, played);
    ASSERT_FALSE(inputs.steps.empty());
    bool has_feed = false, has_move = false, has_draws_between = false;
    for (const ControlStep& step : inputs.steps) {
      for (const ControlEntry& e : step.entries) {
        (e.kind == ControlEntry::Kind::Feed ? has_feed : has_move) = true;
        if (e.before.game > 0 || e.before.engine > 0) has_draws_between = true;
      }
    }
    EXPECT_TRUE(has_feed && has_move && has_draws_between);

    // The inputs change the fight: the same seed without them plays otherwise.
    std::string error;
    auto plain = PlayFight(Root(), "short", seed, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_NE(plain->checksums, played.checksums);

    // Through the text and back, then played with no decision maker at all.
    auto text = WriteFightInputs(inputs, error);
    ASSERT_TRUE(text) << error;
    auto read = ReadFightInputs(*text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, inputs);
    auto replayed = ReplayFight(Root(), *read, error);
    ASSERT_TRUE(replayed) << error;
    EXPECT_EQ(replayed->checksums, played.checksums);
  }
}

// A person at the keys, headless: the player's side under input, its presses and releases
// made between ticks as the fight screen's controls make them, recorded by the recorder.
class KeyedControl : public TickedControlHook {
 public:
  struct Key {
    int32_t tick;
    int32_t code;
    bool pressed;
  };
  explicit KeyedControl(std::vector<Key> keys) : keys_(std::move(keys)) {}
  void BeginTick(int32_t tick) override {
    recorder.BeginTick(tick);
    FightController* fight = FightController::Current();
    for (const Key& key : keys_) {
      if (key.tick != tick || fight == nullptr) continue;
      if (key.code == 0) {
        // The pause button, and the pause panel's resume.
        fight->OnPresenterCommand(key.pressed ? 0 : 2);
      } else if (key.pressed) {
        fight->PressDirection(0, key.code);
      } else {
        fight->ReleaseDirection(0, key.code);
      }
    }
  }
  void RunControl(Fighter& fighter, const std::function<void()>& own) override { recorder.RunControl(fighter, own); }
  bool FeedInput(Fighter& fighter, const InputState& state, const std::function<bool()>& feed) override {
    return recorder.FeedInput(fighter, state, feed);
  }
  void RequestMove(Fighter& fighter, const std::shared_ptr<MoveData>& move, int direction, bool relativeStart,
                   int startFrame, const std::function<void()>& request) override {
    recorder.RequestMove(fighter, move, direction, relativeStart, startFrame, request);
  }
  void TakePresses(std::vector<ControlPress>& presses) override { recorder.TakePresses(presses); }
  bool PutsPlayerUnderInput() const override { return true; }
  void PlayerControlSettled(const FighterLoadout& player) override { recorder.PlayerControlSettled(player); }

  InputRecorder recorder;

 private:
  std::vector<Key> keys_;
};

// The keys a person plays: right held from before the round starts, punch and kick while it is
// held, a release, then up-right taken in the same tick as a punch, a pause and its resume
// (control 0) with up-right held, and the keys let go.
const std::vector<KeyedControl::Key> kHeldKeys = {
    {240, 3, true},   {270, 9, true},  {271, 9, false},  {290, 10, true}, {290, 9, true},
    {292, 10, false}, {292, 9, false}, {310, 3, false},  {320, 2, true},  {320, 9, true},
    {321, 9, false},  {330, 0, true},  {345, 0, false},  {360, 2, false}, {365, 11, true},
    {375, 11, false},
};

class KeyedReplayTest : public InputReplayTest {
 protected:
  // The keyed fight and its record, completed as the runner completes one.
  std::optional<PlayedFight> PlayKeyed(const std::vector<KeyedControl::Key>& keys, FightInputs* record) {
    KeyedControl keyed(keys);
    std::string error;
    auto fight = PlayFightWith(Root(), "short", 4, error, 0, &keyed);
    EXPECT_TRUE(fight) << error;
    EXPECT_EQ(keyed.recorder.error(), "");
    if (fight && record) *record = RecordOf(keyed.recorder, "short", 4, *fight);
    return fight;
  }
};

// Held keys, presses while a direction is held and presses in the tick of a direction change
// are written down at the tick they took effect; the record replays tick for tick with nothing
// at the keys, through its text and back.
TEST_F(KeyedReplayTest, APersonsHeldKeysReplayTickForTick) {
  FightInputs record;
  auto keyed = PlayKeyed(kHeldKeys, &record);
  ASSERT_TRUE(keyed);
  EXPECT_TRUE(record.playerUnderInput);
  ASSERT_EQ(record.presses.size(), kHeldKeys.size());
  for (size_t i = 0; i < kHeldKeys.size(); ++i) {
    const KeyedControl::Key& key = kHeldKeys[i];
    using Kind = ControlPressEntry::Kind;
    const Kind kind = key.code == 0 ? (key.pressed ? Kind::Pause : Kind::Resume)
                                    : (key.pressed ? Kind::Press : Kind::Release);
    EXPECT_EQ(record.presses[i], (ControlPressEntry{key.tick, kind, 0, key.code})) << i;
  }
  ASSERT_GT(keyed->checksums.size(), 400u);
  EXPECT_EQ(keyed->checksums[333], keyed->checksums[342]) << "the pause did not hold the fight";
  // The keys steer the fight: without them it plays otherwise.
  auto idle = PlayKeyed({}, nullptr);
  ASSERT_TRUE(idle);
  EXPECT_NE(idle->checksums, keyed->checksums);

  std::string error;
  auto text = WriteFightInputs(record, error);
  ASSERT_TRUE(text) << error;
  auto read = ReadFightInputs(*text, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, record);
  auto replayed = ReplayFight(Root(), *read, error);
  ASSERT_TRUE(replayed) << error;
  EXPECT_EQ(replayed->checksums, keyed->checksums);
}

// A record whose presses were changed reports the first tick where the replay leaves it: the
// first tick where the fight played live with the changed keys differs from the recorded one.
TEST_F(KeyedReplayTest, AChangedPressIsCaughtAtTheFirstTickItChanges) {
  FightInputs record;
  auto keyed = PlayKeyed(kHeldKeys, &record);
  ASSERT_TRUE(keyed);
  struct Case {
    const char* what;
    size_t key;     // the key changed
    int32_t delay;  // its tick moved by this much; 0: left out
  // (Presses made during the first punch wait, and those it outlasts are dropped: the kick
  // left out or the up-right press late change nothing, so other keys are changed.)
  } cases[] = {{"the first punch left out", 1, 0},
               {"the first punch late", 1, 3},
               {"the pause late", 11, 5},
               {"the resume late", 12, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<KeyedControl::Key> changed = kHeldKeys;
    if (c.delay == 0) {
      changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(c.key));
    } else {
      changed[c.key].tick += c.delay;
    }
    FightInputs tampered;
    auto live = PlayKeyed(changed, &tampered);
    ASSERT_TRUE(live);
    size_t first = 0;
    while (first < live->checksums.size() && first < keyed->checksums.size() &&
           live->checksums[first] == keyed->checksums[first]) {
      ++first;
    }
    ASSERT_LT(first, keyed->checksums.size() - 1) << "the change changed nothing";
    // The recorded checks with the changed presses.
    FightInputs edited = record;
    edited.presses = tampered.presses;
    std::string error;
    EXPECT_FALSE(ReplayFight(Root(), edited, error));
    EXPECT_NE(error.find("left its record at tick " + std::to_string(first) + ":"), std::string::npos) << error;
  }
}

TEST_F(InputReplayTest, TheBuiltInFightRecordedAndReplayedThroughTheRunnerPath) {
  std::string error;
  auto doc = LoadFightDocument((riposte::testing::SourceRoot() / "assets").string(), error);
  ASSERT_NE(doc, nullptr) << error;
  FightInputs record;
  auto fight = PlayFight(doc->document_element(), "first", 5, error, 0, &record);
  ASSERT_TRUE(fight) << error;
  EXPECT_EQ(record.setup, "first");
  EXPECT_EQ(record.seed, 5);
  EXPECT_EQ(record.ticks, fight->ticks);
  auto replayed = ReplayFight(doc->document_element(), record, error);
  ASSERT_TRUE(replayed) << error;
  EXPECT_EQ(replayed->checksums, fight->checksums);
}

TEST_F(InputReplayTest, AReplayThatLeavesItsRecordIsAnError) {
  PlayedFight played;
  const FightInputs inputs = RecordScripted(7, 25, played);
  ASSERT_GE(inputs.steps.size(), 2u);
  struct Case {
    const char* name;
    void (*edit)(FightInputs&);
    const char* reason;
  } cases[] = {
      {"another last checksum", [](FightInputs& r) { r.checksum ^= 1; }, "ended after"},
      {"a step in a slot no fighter has", [](FightInputs& r) { r.steps.front().slot = 9; },
       "the replay left its record"},
      {"a step past the fight's end",
       [](FightInputs& r) {
         ControlStep late;
         late.tick = r.ticks + 50;
         late.after.game = 1;
         r.steps.push_back(late);
       },
       "was never reached"},
      {"an unknown move",
       [](FightInputs& r) {
         for (ControlStep& s : r.steps) {
           for (ControlEntry& e : s.entries) {
             e.move = "no such move";
             e.moveIndex = -1;
           }
         }
       },
       "is not known"},
      {"another set-up", [](FightInputs& r) { r.setup = "nowhere"; }, "no fight set-up"},
      {"another tick's state", [](FightInputs& r) { r.checks[r.checks.size() / 2] ^= 1; }, "left its record at tick"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FightInputs edited = inputs;
    c.edit(edited);
    std::string error;
    EXPECT_FALSE(ReplayFight(Root(), edited, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// A record changed in the middle (a move its fighter asked for) is caught at the first tick whose
// state leaves the recorded one, not at the fight's end.
TEST_F(InputReplayTest, ATamperedRecordIsCaughtAtTheFirstTickItLeaves) {
  // The shipped fight as a started game plays it: its control profiles and AI constants loaded,
  // and the switches leave the opponent to its AI.
  ASSERT_TRUE(riposte::testing::StartShippedFightWorld(riposte::testing::SourceRoot() / "assets",
                                                       tempDir()));
  SwitchFlags::Mutable().get6 = true;
  std::string error;
  auto doc = LoadFightDocument((riposte::testing::SourceRoot() / "assets").string(), error);
  ASSERT_NE(doc, nullptr) << error;
  FightInputs record;
  auto fight = PlayFight(doc->document_element(), "first", 5, error, 0, &record);
  ASSERT_TRUE(fight) << error;
  ASSERT_EQ(record.checks.size(), static_cast<size_t>(record.ticks - 1));
  for (size_t tick = 0; tick < record.checks.size(); ++tick) ASSERT_EQ(record.checks[tick], fight->checksums[tick]);
  // The middle one of the moves fed or requested becomes another one.
  std::vector<std::pair<ControlEntry*, int32_t>> moves;
  for (ControlStep& step : record.steps) {
    for (ControlEntry& entry : step.entries) {
      if (!entry.move.empty()) moves.emplace_back(&entry, step.tick);
    }
  }
  ControlEntry* changed = moves.empty() ? nullptr : moves[moves.size() / 2].first;
  const int32_t at = moves.empty() ? 0 : moves[moves.size() / 2].second;
  ASSERT_NE(changed, nullptr);
  changed->move = changed->move == "punch" ? "kick" : "punch";
  changed->moveIndex = -1;
  EXPECT_FALSE(ReplayFight(doc->document_element(), record, error));
  const std::string marker = "left its record at tick ";
  const size_t found = error.find(marker);
  ASSERT_NE(found, std::string::npos) << error;
  const int32_t tick = std::atoi(error.c_str() + found + marker.size());
  EXPECT_GE(tick, at) << error;
  EXPECT_LT(tick, record.ticks - 1) << "caught where it left the record, not at the end: " << error;
  EXPECT_LE(tick, at + 60) << error;
}

// The record keeps each input with the fighter whose step made it: an input for another fighter
// could not be fed back, so the recording fails instead.
TEST_F(InputReplayTest, AControlStepThatMovesAnotherFighterCannotBeRecorded) {
  ScriptedControl script(20, true);
  std::string error;
  PlayFightWith(Root(), "short", 3, error, 0, &script);
  EXPECT_NE(script.recorder.error().find("moved another fighter"), std::string::npos)
      << script.recorder.error();
}

TEST(FightInputsText, BadRecordsAreRefusedWithTheirLine) {
  const std::string head = "riposte fight inputs 1\nsetup short\nseed 4\n";
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"", "not a fight input record"},
      {"riposte fight inputs 2\n", "not a fight input record"},
      {"riposte fight inputs 1\nsetup ../x y\n", "setup"},
      {"riposte fight inputs 1\nsetup short\nseed 99999999999\n", "seed"},
      {head, "ends before"},
      {head + "step 1 0 1 0 0\n", "before its entries"},
      {head + "step 1 0 33 0 0\n", "within bounds"},
      {head + "step 1 0 0 65537 0\nend 5 0000000000000000\n", "within bounds"},
      {head + "step 2 0 0 0 0\nstep 2 0 0 0 0\nend 5 0000000000000000\n", "out of order"},
      {head + "step 2 0 1 0 0\nfeed 0 0 1 33 -1\nend 5 0000000000000000\n", "feed or move"},
      {head + "step 2 0 1 0 0\njump 0 0\nend 5 0000000000000000\n", "feed or move"},
      {head + "step 2 0 1 0 0\nmove 0 0 1 2 0 -1\nend 5 0000000000000000\n", "feed or move"},
      {head + "end 5 00000000000000zz\n", "end <ticks>"},
      {head + "end 5 0000000000000000\nstep 1 0 0 0 0\n", "after the end"},
      {head + "step 9 0 0 1 0\nend 5 0000000000000000\n", "past the fight's last tick"},
      {head + "step  1 0 0 0 0\nend 5 0000000000000000\n", "within bounds"},
      {head + "check 1 0000000000000000\nend 5 0000000000000000\n", "checks out of order"},
      {head + "check 0 00000000000000zz\nend 5 0000000000000000\n", "check <tick>"},
      {head + "check 0 0000000000000000\nstep 1 0 0 0 0\nend 5 0000000000000000\n", "step after the checks"},
      {head + "check 0 0000000000000000\nend 1 0000000000000000\n", "past the fight's last tick"},
      {head + "press 3 0 9\nstep 4 0 0 0 0\nend 5 0000000000000000\n", "line 5: a step after the presses"},
      {head + "check 0 0000000000000000\npress 1 0 9\nend 5 0000000000000000\n", "line 5: a press after the checks"},
      {head + "press 3 2 9\nend 5 0000000000000000\n", "line 4: the press at tick 3 needs a player 0 or 1"},
      {head + "press 3 0 151\nend 5 0000000000000000\n", "the press at tick 3 needs"},
      {head + "release 3 0 0\nend 5 0000000000000000\n", "the release at tick 3 needs"},
      {head + "press 3 0 9 1\nend 5 0000000000000000\n", "the press at tick 3 needs"},
      {head + "press -2 0 9\nend 5 0000000000000000\n", "needs \"press <tick> <player> <control>\""},
      {head + "press 4 0 9\nrelease 3 0 9\nend 5 0000000000000000\n",
       "line 5: the release at tick 3 comes after one at tick 4"},
      {head + "press 5 0 9\nend 5 0000000000000000\n", "the press at tick 5 lies past the fight's last tick"},
      {head + "player input\nplayer input\nend 5 0000000000000000\n", "line 5: expected a step"},
      {head + "pause 2 0\nend 5 0000000000000000\n", "line 4: the pause at tick 2 takes nothing more"},
      {head + "resume\nend 5 0000000000000000\n", "needs \"resume <tick>\""},
      {head + "pause 3\nresume 2\nend 5 0000000000000000\n", "the resume at tick 2 comes after one at tick 3"},
      {"riposte fight inputs 1\nsetup short\nplayer input\nseed 4\n", "seed"},
      {std::string(FightInputLimits::kMaxBytes + 1, 'x'), "larger than"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadFightInputs(c.text, error)) << c.text.substr(0, 120);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error << " for " << c.text.substr(0, 120);
  }
  // A short record with a move name that has a space in it reads back as written.
  std::string error;
  auto read = ReadFightInputs(
      head + "step -1 0 1 0 2\nfeed 3 0 0 0 4 low kick\nend 1 00000000000000ff\n", error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->steps.size(), 1u);
  EXPECT_EQ(read->steps[0].entries[0].move, "low kick");
  EXPECT_EQ(read->steps[0].entries[0].moveIndex, 4);
  EXPECT_EQ(read->steps[0].after.game, 2u);
  EXPECT_EQ(read->checksum, 0xffu);
  EXPECT_FALSE(read->playerUnderInput);
  EXPECT_TRUE(read->presses.empty());
  // A person's: under input, presses and releases in a tick and over ticks, in their order.
  read = ReadFightInputs(head + "player input\nstep 2 0 0 0 1\npress -1 0 3\npress 2 0 9\nrelease 2 0 3\n"
                                "press 2 1 150\npause 3\nresume 3\nrelease 4 0 9\ncheck 0 0000000000000001\n"
                                "end 5 00000000000000ff\n",
                         error);
  ASSERT_TRUE(read) << error;
  EXPECT_TRUE(read->playerUnderInput);
  using Kind = ControlPressEntry::Kind;
  const std::vector<ControlPressEntry> presses = {{-1, Kind::Press, 0, 3},  {2, Kind::Press, 0, 9},
                                                  {2, Kind::Release, 0, 3}, {2, Kind::Press, 1, 150},
                                                  {3, Kind::Pause, 0, 0},   {3, Kind::Resume, 0, 0},
                                                  {4, Kind::Release, 0, 9}};
  EXPECT_EQ(read->presses, presses);
  auto again = WriteFightInputs(*read, error);
  ASSERT_TRUE(again) << error;
  auto reread = ReadFightInputs(*again, error);
  ASSERT_TRUE(reread) << error;
  EXPECT_EQ(*reread, *read);
}

TEST(FightInputsText, NamesThatCannotBeWrittenAreRefused) {
  FightInputs inputs;
  inputs.setup = "short";
  ControlStep step;
  ControlEntry entry;
  entry.move = "two\nlines";
  step.entries.push_back(entry);
  inputs.steps.push_back(step);
  std::string error;
  EXPECT_FALSE(WriteFightInputs(inputs, error));
  inputs.steps.clear();
  inputs.setup = "a b";
  EXPECT_FALSE(WriteFightInputs(inputs, error));
}

}  // namespace
}  // namespace riposte::app
