/*
 * Tests three kinds of fight cue: side tweens that raise an event now or after a delay, a stepped
 * wait that hands a root fighter its flag back, and sound cues filtered by the fighter's tag.
 * Tweens and sounds are built from small XML nodes made in the test and applied to a fighter.
 * Delayed tweens advance with engine frames, while the release wait is stepped by hand through
 * MoveNext, so its seconds never have to pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include <pugixml.hpp>

#include "fight/internal/fighter/fight_cues.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/fighter_test_support.h"
#include "fight/loadout/fighter_loadout.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using testing::MakeBareFighter;

class FightCuesTest : public engine::testing::EngineTest {
 protected:
  // The request is built from a node that holds just a frame number, then its values are
  // overwritten; the last one, values[3], is the delay in seconds.
  SideTweenRequest Request(float delay) {
    pugi::xml_node e = doc.append_child("tween");
    e.append_attribute("frame") = 0;
    SideTweenRequest r(e);
    r.values[0] = 1.0f;
    r.values[1] = 2.0f;
    r.values[2] = 0.5f;
    r.values[3] = delay;
    return r;
  }
  pugi::xml_document doc;
};

TEST_F(FightCuesTest, ATweenRequestBelowTheDelayThresholdIsRaisedAtOnce) {
  Frame();  // past the first frame's own delta
  auto f = MakeBareFighter();
  std::vector<EventTarget*> owners;
  f->ActionSignalC.Add(f.get(), [&](MoveEvent* e) { owners.push_back(e->GetCurrentFighter()); });
  SideTweenRequest soon = Request(0.009f);
  ApplySideTween(soon, *f);
  ASSERT_EQ(1u, owners.size());
  EXPECT_EQ(f.get(), owners[0]);  // the owner is set while it is raised
  EXPECT_EQ(nullptr, soon.GetCurrentFighter());

  SideTweenRequest later = Request(0.01f);
  ApplySideTween(later, *f);
  EXPECT_EQ(1u, owners.size());
  // 0.004 s is short of the 0.01 s delay. The five frames after it add 0.05 s, and the event must
  // come once in that time, not once a frame.
  Frame(0.004);
  EXPECT_EQ(1u, owners.size());
  Frames(5, 0.01);
  EXPECT_EQ(2u, owners.size());
}

TEST_F(FightCuesTest, ADelayedTweenOfAGoneFighterRaisesNothing) {
  auto f = MakeBareFighter();
  int raised = 0;
  f->ActionSignalC.Add(f.get(), [&](MoveEvent*) { ++raised; });
  ApplySideTween(Request(0.05f), *f);
  // The fighter goes while its 0.05 s tween is still waiting; the 0.2 s of frames that follow run
  // well past the moment it was due.
  f.reset();
  Frames(10, 0.02);
  EXPECT_EQ(0, raised);
}

TEST_F(FightCuesTest, DelayedReleaseGivesTheRootItsFlagBack) {
  auto root = MakeBareFighter();
  auto child = MakeBareFighter();
  child->AttachTo(root.get());
  root->children.push_back(child);
  root->SetRootFlag(false);
  // The wait is given the child, yet the flag comes back on the root. The first MoveNext just
  // yields the 0.5 s, the second releases and ends, and a further call answers false.
  DelayedReleaseWait wait(0.5f, child);
  EXPECT_TRUE(wait.MoveNext());
  EXPECT_EQ(engine::Yield::Kind::Seconds, wait.Current().kind());
  EXPECT_FLOAT_EQ(0.5f, wait.Current().seconds());
  EXPECT_FALSE(root->GetRootFlag());
  EXPECT_FALSE(wait.MoveNext());
  EXPECT_TRUE(root->GetRootFlag());
  EXPECT_FALSE(wait.MoveNext());
  EXPECT_THROW(wait.Reset(), std::logic_error);
}

TEST_F(FightCuesTest, ADisposedReleaseDoesNothing) {
  auto f = MakeBareFighter();
  f->SetRootFlag(false);
  DelayedReleaseWait wait(0.5f, f);
  wait.Dispose();
  EXPECT_FALSE(wait.MoveNext());
  EXPECT_FALSE(f->GetRootFlag());

  // Disposed after the first step: the wait still ends without releasing.
  DelayedReleaseWait second(0.5f, f);
  EXPECT_TRUE(second.MoveNext());
  second.Dispose();
  EXPECT_FALSE(second.MoveNext());
  EXPECT_FALSE(f->GetRootFlag());

  // A fighter gone before the wait ends is left alone.
  auto gone = MakeBareFighter();
  DelayedReleaseWait third(0.1f, gone);
  EXPECT_TRUE(third.MoveNext());
  gone.reset();
  EXPECT_FALSE(third.MoveNext());
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

using testing::MakeFighter;

class SoundCueTest : public engine::testing::EngineTest {
 protected:
  // A null filter leaves the attribute out, which is the case where both fighters hear the cue.
  FighterSoundCue Cue(const char* filter) {
    pugi::xml_node e = doc.append_child("sound");
    e.append_attribute("frame") = 0;
    e.append_attribute("name") = "no_such_sound";
    if (filter != nullptr) e.append_attribute("filter") = filter;
    return FighterSoundCue(e);
  }
  pugi::xml_document doc;
};

// Matching cues reach the sound facade (which answers -1 for a sound it does not know); cues
// for someone else answer 0 without playing.
TEST_F(SoundCueTest, TheFilterDecidesWhoHearsACue) {
  auto plain = MakeFighter([](FighterLoadout&) {});
  auto red = MakeFighter([](FighterLoadout& l) { l.tagText = "red"; });
  struct Case {
    const char* filter;
    bool plainHears;
    bool redHears;
  };
  const Case cases[] = {{nullptr, true, true}, {"", true, false}, {"red", false, true}};
  for (const Case& c : cases) {
    FighterSoundCue cue = Cue(c.filter);
    EXPECT_EQ(c.plainHears, ApplySoundCue(cue, *plain) != 0) << (c.filter ? c.filter : "none");
    EXPECT_EQ(c.redHears, ApplySoundCue(cue, *red) != 0) << (c.filter ? c.filter : "none");
  }
}

}  // namespace
}  // namespace riposte
