// The built-in moves play on the built-in body: every move has frames for every node, ends
// when its frames run out (or loops), and the punch carries its attack links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/move_events.h"
#include "core/sound/sound_facade.h"
#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "fight/internal/move_state/move_state.h"
#include "content/moves/move_data.h"
#include "content/moves/move_frames.h"
#include "platform/engine/debug.h"
#include "support/shipped_moves.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

std::filesystem::path SampleMovesAssets() {
  const std::filesystem::path base = ::riposte::testing::SourceRoot();
  return base / "assets";
}

class SampleMovesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path fights = SampleMovesAssets() / "data" / "fights";
    ASSERT_TRUE(testing::LoadShippedMoves(fights));
    pugi::xml_document body;
    ASSERT_TRUE(
        body.load_file((SampleMovesAssets() / "data" / "bodies" / "fighter_a.xml").c_str()));
    skeleton.ReadDocument(body, "fighter_a.xml");
    skeleton.Finish();
    log.Clear();  // what reading the document said is the loader's concern
  }
  void TearDown() override {
    testing::UnloadShippedMoves();
  }
  Skeleton skeleton;
  engine::LogCapture log;
};

TEST_F(SampleMovesTest, EveryMovePlaysToItsEndOrLoops) {
  const char* names[] = {"idle",  "intro",        "walk",      "walk_back", "punch",    "kick",  "special",
                         "block", "evade",        "hit_reaction", "knockdown", "knockout", "outro"};
  ASSERT_EQ(FightStatics::GetMoveCount(), 13);
  for (const char* name : names) {
    const MoveData* move = FightStatics::FindMove(name).get();
    ASSERT_NE(move, nullptr) << name;
    ASSERT_NE(move->GetFrames(), nullptr) << name;
    EXPECT_EQ(move->PointsPerFrame, static_cast<int>(skeleton.GetNodes().size())) << name;
    EXPECT_EQ(move->LastFrame, static_cast<int>(move->GetFrames()->size()) - 1) << name;

    MoveState state(skeleton, false);
    state.SetBounds(0, 0, -500.0f, 500.0f);
    int ended_at = -1;
    int tick = 0;
    size_t most_links = 0;
    state.AddHandler(MoveStateKey::MoveEnded,
                     MoveState::Callback([&](const MoveStateEvent&) { ended_at = tick; }));
    ASSERT_TRUE(state.PlayMove(move, 1, false, false, -1)) << name;
    const int duration = move->GetDurationTicks();
    for (tick = 1; tick <= 2 * duration + 2 && ended_at < 0; ++tick) {
      state.Update();
      most_links = std::max(most_links, state.GetAttackLinks().size());
    }
    if (move->Switch6) {
      EXPECT_EQ(ended_at, -1) << name << " loops";
      EXPECT_TRUE(state.IsPlaying()) << name;
    } else {
      EXPECT_EQ(ended_at, duration + 1) << name;
    }
    const bool strike = std::string(name) == "punch" || std::string(name) == "kick" || std::string(name) == "special";
    EXPECT_EQ(most_links, strike ? 2u : 0u) << name;
  }
  for (const auto& entry : log.entries()) {
    EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
  }
}

// A knocked-down fighter falls, lies and rises within its move, the rise long enough to be seen
// (it once snapped from the floor to upright as the next move blended in).
TEST_F(SampleMovesTest, TheKnockdownGetsUpOverItsOwnFrames) {
  const MoveData* move = FightStatics::FindMove("knockdown").get();
  ASSERT_NE(move, nullptr);
  MoveState state(skeleton, false);
  state.SetBounds(0, 0, -500.0f, 500.0f);
  ASSERT_TRUE(state.PlayMove(move, 1, false, false, -1));
  BodyNode* head = skeleton.FindNodeByName("head");
  BodyNode* foot = skeleton.FindNodeByName("foot_1");
  ASSERT_TRUE(head != nullptr && foot != nullptr);
  // Heights above the feet, y up (the body's y points down).
  const auto height = [&] { return foot->GetPosition().y - head->GetPosition().y; };
  const float standing = height();
  ASSERT_GT(standing, 0.0f);
  int lastOnFloor = -1, firstUp = -1;
  float last = standing;
  for (int tick = 1; tick <= move->GetDurationTicks(); ++tick) {
    state.Update();
    last = height();
    if (last < 0.1f * standing) {
      lastOnFloor = tick;
      firstUp = -1;
    } else if (lastOnFloor >= 0 && firstUp < 0 && last > 0.9f * standing) {
      firstUp = tick;
    }
  }
  ASSERT_GE(lastOnFloor, 0) << "the fighter never reached the floor";
  ASSERT_GE(firstUp, 0) << "the fighter did not get up within the move";
  // From the floor to nine tenths of its height in a quarter of a second or more (the whole
  // rise takes about half a second).
  EXPECT_GE(firstUp - lastOnFloor, 15) << "a get-up of " << firstUp - lastOnFloor << " ticks";
  EXPECT_NEAR(last, standing, 0.05f * standing) << "the move ends upright";
}

TEST_F(SampleMovesTest, TheIntroCarriesTheSequenceEndMark) {
  EXPECT_TRUE(FightStatics::FindMove("intro")->Components.Label.HasMarker);
  for (const auto& move : FightStatics::Moves()) {
    if (move->name() != "intro") EXPECT_FALSE(move->Components.Label.HasMarker) << move->name();
  }
}

// A sound a move names and the data set lacks is only logged in a fight, so check it here.
TEST_F(SampleMovesTest, EverySoundTheMovesNameHasItsClip) {
  const std::filesystem::path effects = SampleMovesAssets() / SoundFacade::kEffectsFolder;
  int sounds = 0;
  for (const auto& [name, move] : FightStatics::MovesByName()) {
    for (const auto& event : move->Components.Effects) {
      const auto* sound = dynamic_cast<const SoundEvent*>(event.get());
      if (sound == nullptr) continue;
      for (const std::string& clip : sound->soundNames) {
        ++sounds;
        EXPECT_TRUE(std::filesystem::exists(effects / (clip + ".audio.json"))) << name << ": " << clip;
      }
    }
  }
  EXPECT_GT(sounds, 0);
}

}  // namespace
}  // namespace riposte
