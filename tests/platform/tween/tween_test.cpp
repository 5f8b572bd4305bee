/*
 * Drives tweens through their whole life and checks the values written, the callbacks counted and
 * whether the handle is still active. Frame() and Frames() go through the player loop, where the
 * kit runs after LateUpdate, while Step() and Steps() call the kit's update directly with a chosen
 * delta. The getters and setters mostly refer to locals of the test. Some tests end with a live
 * tween, and those locals are gone by the time TearDown calls DOTween::Clear(), so Clear() must
 * not call back into them.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "platform/engine/behaviour.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/transform.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"
#include "tests/platform/tween/tween_fixture.h"

namespace engine::tween {
namespace {

using testing::TweenTest;

TEST_F(TweenTest, OneSecondMoveInSixtyFramesEndsExactlyAndCompletesOnce) {
  Frame();  // past the engine's fixed first-frame delta
  auto go = GameObject::Create("mover");
  go->transform()->set_position(Vector3(0.1f, -3.7f, 2.0f));
  const Vector3 end(12.345f, 0.3f, -7.77f);
  int completes = 0;
  int updates = 0;
  auto t = DOMove(go->transform(), end, 1.0f)->OnComplete([&] { ++completes; })->OnUpdate([&] {
    ++updates;
  });
  // 59 frames of 1/60 s reach about 0.983 s, so the move must still be running; the 60th frame
  // finishes it.
  Frames(59);
  EXPECT_TRUE(t->IsPlaying());
  EXPECT_NE(go->transform()->position().x, end.x);
  EXPECT_EQ(completes, 0);
  Frames(1);
  const Vector3 p = go->transform()->position();
  // Compared exactly on purpose. Sixty float deltas need not add up to 1, and start + (end -
  // start) can round, so the last write has to be the end value itself.
  EXPECT_EQ(p.x, end.x);
  EXPECT_EQ(p.y, end.y);
  EXPECT_EQ(p.z, end.z);
  EXPECT_EQ(completes, 1);
  // OnUpdate also fires on the frame that completes the tween, hence 60 and not 59.
  EXPECT_EQ(updates, 60);
  EXPECT_FALSE(t->IsActive());
  Frames(5);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, FramePhaseRunsAfterLateUpdate) {
  struct Probe : MonoBehaviour {
    float* value = nullptr;
    std::vector<float>* seen = nullptr;
    void Update() override { seen->push_back(*value); }
    void LateUpdate() override { seen->push_back(*value); }
  };
  Frame();
  float v = 0.0f;
  std::vector<float> seen;
  auto probe = GameObject::Create("probe")->AddComponent<Probe>();
  probe->value = &v;
  probe->seen = &seen;
  // A tween of zero duration still waits for the kit's next update. If it wrote its end value on
  // creation, the probe would read 1 instead of 0.
  DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.0f);
  EXPECT_NE(FramePhases::Names(FramePoint::AfterLateUpdate).size(), 0u);
  Frame();  // Start, Update, LateUpdate read 0; the tween writes after them
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.0f}));
  EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  struct Case {
    bool complete;
    float value;
    int completes;
  };
  // The value of the second case is never compared: a kill without completing must leave v at mid,
  // wherever that was.
  for (const Case c : {Case{true, 10.0f, 1}, Case{false, -1.0f, 0}}) {
    float v = 0.0f;
    int completes = 0;
    int kills = 0;
    auto t = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
                 ->SetEase(Ease::Linear)
                 ->OnComplete([&] { ++completes; })
                 ->OnKill([&] { ++kills; });
    Steps(30);
    const float mid = v;
    // Half of a linear 0 to 10 run is about 5, so the bound of 4 leaves room for rounding.
    EXPECT_GT(mid, 4.0f);
    t->Kill(c.complete);
    EXPECT_EQ(v, c.complete ? c.value : mid) << c.complete;
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t->IsActive());
    // 30 + 40 steps go past the 1 s duration, so a tween that survived the kill would show up as a
    // changed value.
    Steps(40);
    EXPECT_EQ(v, c.complete ? c.value : mid);
    t->Kill(true);  // a killed tween ignores everything
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, 1);
  }
}

TEST_F(TweenTest, SequenceDurationsAndCallbackOrder) {
  std::vector<std::string> order;
  float a = 0.0f;
  float b = 0.0f;
  auto ta = DOTween::To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 0.5f)
                ->OnStart([&] { order.push_back("a start"); })
                ->OnComplete([&] { order.push_back("a done"); });
  // Joined with the 0.5 s tween but longer: the sequence waits for the longer one.
  auto tb = DOTween::To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 0.75f)->OnComplete([&] {
    order.push_back("b done");
  });
  auto seq = DOTween::Sequence();
  seq->AppendCallback([&] { order.push_back("first"); })
      ->Append(ta)
      ->Join(tb)
      ->AppendInterval(0.25f)
      ->AppendCallback([&] { order.push_back("last"); })
      ->OnComplete([&] { order.push_back("sequence done"); });
  // The joined pair takes max(0.5, 0.75) and the interval adds 0.25, which makes 1.0.
  EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
  EXPECT_TRUE(ta->IsNested());
  Step(0.1f);
  // The callback at time 0 fires before the tween placed at the same time starts, following the
  // order in which they were appended.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "a start"}));
  Step(0.4f);  // 0.5: a ends exactly
  EXPECT_EQ(a, 1.0f);
  EXPECT_LT(b, 1.0f);
  Step(0.25f);  // 0.75: b ends, the interval runs
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(order.back(), "b done");
  Step(0.2f);
  EXPECT_TRUE(seq->IsActive());
  // The steps now add up to 1.0, where the last callback sits. It must run before the sequence's
  // own completion.
  Step(0.05f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "a start", "a done", "b done", "last",
                                             "sequence done"}));
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, SequenceShapes) {
  struct Case {
    const char* name;
    float duration;
  };
  // Prepend and Insert move things around; the total is the latest end.
  auto s1 = DOTween::Sequence()->AppendInterval(1.0f)->PrependInterval(0.5f);
  // The gap before an inserted tween counts: 2.0 + 0.5 = 2.5.
  auto s2 =
      DOTween::Sequence()->Insert(2.0f, DOTween::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f));
  // Delay and loops both count towards a child's length: (0.25 + 0.5) + 3 * 0.5 = 2.25.
  auto s3 =
      DOTween::Sequence()
          ->Append(DOTween::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f)->SetDelay(0.25f))
          ->Append(DOTween::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f)->SetLoops(3));
  auto s4 = DOTween::Sequence()->AppendCallback([] {});
  for (const auto& [s, d] : {std::pair{s1, 1.5f}, {s2, 2.5f}, {s3, 2.25f}, {s4, 0.0f}}) {
    EXPECT_FLOAT_EQ(s->Duration(), d);
  }
}

TEST_F(TweenTest, QueuedTweensStartFromWhereThePreviousLeftTheValue) {
  float alpha = 0.2f;
  auto get = [&] { return alpha; };
  auto set = [&](float x) { alpha = x; };
  std::vector<float> starts;
  auto seq =
      DOTween::Sequence()
          ->Append(DOTween::To(get, set, 1.0f, 0.5f))
          ->Append(DOTween::To(get, set, 0.0f, 0.5f)->OnStart([&] { starts.push_back(alpha); }));
  // One step crosses the border at 0.5 s, so the first tween has to write its end value before the
  // second reads its start. OnStart seeing exactly 1.0 proves that order.
  Step(0.6f);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], 1.0f);
  Step(0.4f);
  EXPECT_EQ(alpha, 0.0f);
}

TEST_F(TweenTest, LoopsEndOnTheRightSide) {
  struct Case {
    LoopType type;
    int loops;
    float end;
    int steps;
  };
  // From 3.5 to 9, an even number of yoyo loops ends back at 3.5 and an odd number at 9.
  // Incremental shifts each loop by the 5.5 difference, so two loops end at 9 + 5.5 = 14.5.
  for (const Case c :
       {Case{LoopType::Yoyo, 2, 3.5f, 2}, Case{LoopType::Yoyo, 3, 9.0f, 3},
        Case{LoopType::Restart, 2, 9.0f, 2}, Case{LoopType::Incremental, 2, 14.5f, 2}}) {
    float v = 3.5f;
    int steps = 0;
    int completes = 0;
    auto t = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 9.0f, 0.5f)
                 ->SetLoops(c.loops, c.type)
                 ->OnStepComplete([&] { ++steps; })
                 ->OnComplete([&] { ++completes; });
    Steps(30);  // 0.5 s: the first loop is over
    EXPECT_EQ(steps, 1);
    // Runs 0.5 s longer than the loops need, so extra step or completion callbacks after the end
    // would be counted.
    Steps(30 * c.loops);
    EXPECT_EQ(v, c.end) << static_cast<int>(c.type) << " " << c.loops;
    // The final loop counts as a step too, so the step count equals the loop count.
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, UnscaledTweenRunsWhileScaledTimeStands) {
  Frame();
  float scaled = 0.0f;
  float unscaled = 0.0f;
  DOTween::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 0.5f);
  DOTween::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.0f, 0.5f)
      ->SetUpdate(true);
  Time::set_timeScale(0.0f);
  Frames(30);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
  Time::set_timeScale(2.0f);
  // 15 frames at double speed give 15 / 60 * 2 = 0.5 s of scaled time, the tween's full duration.
  Frames(15);
  EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, ResetForTestsDropsTweensAndTheHook) {
  float v = 0.0f;
  auto t = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
  EngineHost::ResetForTests();
  // The test's handle outlives the reset and must report itself inactive.
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
  const auto names = FramePhases::Names(FramePoint::AfterLateUpdate);
  EXPECT_EQ(std::count(names.begin(), names.end(), "tween.dotween"), 0);
}

TEST_F(TweenTest, DelayDefersTheStartValue) {
  float v = 0.0f;
  auto t = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
               ->SetDelay(0.5f)
               ->SetRelative()
               ->SetEase(Ease::Linear);
  Step(0.25f);
  v = 5.0f;  // moved during the delay: the tween starts from here
  // Total time is 0.75 s, of which 0.5 s was delay, so the tween is 0.25 s in: 5 + 10 * 0.25 =
  // 7.5. Elapsed() leaves the delay out.
  Step(0.5f);
  EXPECT_FLOAT_EQ(v, 7.5f);
  EXPECT_FLOAT_EQ(t->Elapsed(), 0.25f);
  Step(1.0f);
  // The relative end is 5 + 10, counted from the value after the delay, not from the 0 at
  // creation.
  EXPECT_EQ(v, 15.0f);
}

TEST_F(TweenTest, KillByTargetAndId) {
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  auto ta1 = DOScale(a->transform(), 2.0f, 1.0f);
  auto ta2 = DOLocalMoveX(a->transform(), 2.0f, 1.0f);
  auto tb = DOScale(b->transform(), 2.0f, 1.0f)->SetId("pulse");
  float v = 0.0f;
  auto tv = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)->SetId(7);
  EXPECT_TRUE(DOTween::IsTweening(a->transform().get()));
  // The return value is the number of tweens killed; both of a's tweens share its transform as
  // target.
  EXPECT_EQ(DOKill(a->transform()), 2);
  EXPECT_FALSE(ta1->IsActive());
  EXPECT_FALSE(ta2->IsActive());
  EXPECT_TRUE(tb->IsActive());
  EXPECT_EQ(DOTween::Kill(7, true), 1);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(DOTween::Kill("pulse"), 1);
  EXPECT_EQ(DOTween::Kill("pulse"), 0);
  // The only tween on b was already killed through its id, so nothing is left to count.
  EXPECT_EQ(DOTween::Kill(b->transform()), 0);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenWithoutCompleting) {
  auto go = GameObject::Create("gone");
  int completes = 0;
  int kills = 0;
  auto t = DOLocalMove(go->transform(), Vector3(5, 5, 5), 1.0f)
               ->OnComplete([&] { ++completes; })
               ->OnKill([&] { ++kills; });
  Steps(10);
  Object::DestroyImmediate(go.get());
  // 10 + 60 steps exceed the 1 s duration, so a tween that ignored the lost target would have
  // completed by now.
  Steps(60);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  // A shortcut on nothing is dead at once.
  EXPECT_FALSE(DOScale(Ref<Transform>(), 1.0f, 1.0f)->IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndThrow) {
  float v = 0.0f;
  // Declared before the tween is built because the lambda captures it by reference; it is assigned
  // by the time an update calls the lambda.
  std::shared_ptr<Tweener> t;
  t = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)->OnUpdate([&] {
    // Kills the tween from inside its own callback, so the kit's update has to cope with a tween
    // that dies while being stepped.
    if (v > 0.5f) t->Kill();
  });
  int completes = 0;
  float w = 0.0f;
  auto thrower = DOTween::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 0.1f)
                     ->OnStart([] { throw std::runtime_error("boom"); })
                     ->OnComplete([&] { ++completes; });
  Steps(60);
  EXPECT_FALSE(t->IsActive());
  EXPECT_LT(v, 1.0f);
  // An exception from OnStart is logged and goes no further: the tween still reaches its end and
  // completes.
  EXPECT_EQ(w, 1.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(log().Contains("boom"));
  // A getter that throws kills its tween.
  auto bad = DOTween::To([]() -> float { throw std::runtime_error("no value"); }, [](float) {},
                         1.0f, 1.0f);
  Steps(1);
  EXPECT_FALSE(bad->IsActive());
}

TEST_F(TweenTest, EndlessPulseCompletesAtTheEndOfItsLoop) {
  float alpha = 1.0f;
  auto get = [&] { return alpha; };
  auto set = [&](float x) { alpha = x; };
  int completes = 0;
  auto pulse = DOTween::Sequence()
                   ->AppendInterval(0.2f)
                   ->Append(DOTween::To(get, set, 0.4f, 0.9f))
                   ->Append(DOTween::To(get, set, 1.0f, 0.9f))
                   ->SetLoops(-1)
                   ->OnComplete([&] { ++completes; });
  Step(1.1f);  // the second fade has just begun
  EXPECT_NEAR(alpha, 0.4f, 1e-5f);
  Step(1.0f);  // 2.1 s: the second loop's interval restored the start
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(pulse->CompletedLoops(), 1);
  // At 2.6 s the second loop is 0.6 s in, which is 0.4 s into the fade down.
  Step(0.5f);
  EXPECT_LT(alpha, 1.0f);
  // An endless sequence has no last loop, so completing it means jumping to the end of a loop,
  // where alpha is 1.
  pulse->Kill(true);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ControlCalls) {
  float v = 0.0f;
  // Without auto-kill the tween stays active after completing, which is what lets Restart() and
  // Goto() work on it below.
  auto t = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
               ->SetEase(Ease::Linear)
               ->SetAutoKill(false);
  Steps(30);
  t->Pause();
  const float paused = v;
  Steps(10);
  EXPECT_EQ(v, paused);
  EXPECT_FALSE(t->IsPlaying());
  t->Play();
  t->Complete();
  EXPECT_EQ(v, 1.0f);
  EXPECT_TRUE(t->IsActive());  // no auto-kill
  EXPECT_TRUE(t->IsComplete());
  t->Restart();
  // Restart() writes the start value at once, without waiting for an update.
  EXPECT_EQ(v, 0.0f);
  Steps(15);
  EXPECT_NEAR(t->Elapsed(), 0.25f, 1e-6f);
  t->Goto(0.75f);
  EXPECT_FLOAT_EQ(v, 0.75f);
  // Goto() leaves the tween paused at the new position, even though it was playing before.
  EXPECT_FALSE(t->IsPlaying());
}

TEST_F(TweenTest, SequenceRefusesWhatItCannotHold) {
  auto seq = DOTween::Sequence();
  auto inner = DOTween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
  seq->Append(inner);
  auto other = DOTween::Sequence()->Append(inner);  // already nested
  EXPECT_FLOAT_EQ(other->Duration(), 0.0f);
  // A sequence that contained itself would have no finite length and would recurse when updated.
  seq->Append(seq);
  auto killed = DOTween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
  killed->Kill();
  seq->Append(killed);
  Step(0.1f);
  seq->AppendInterval(5.0f);  // running: locked
  seq->Append(DOTween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f));
  // Only the first Append counts. The late interval alone would have raised the total to 6.
  EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
  EXPECT_TRUE(log().Contains("already in a sequence"));
  EXPECT_TRUE(log().Contains("already started"));
  // Nested tweens follow their sequence only.
  inner->Kill();
  EXPECT_TRUE(inner->IsActive());
}

TEST_F(TweenTest, PunchComesBackExactly) {
  auto go = GameObject::Create("card");
  const Vector3 home(3.25f, -1.5f, 0.0f);
  go->transform()->set_localPosition(home);
  auto t = DOPunchPosition(go->transform(), Vector3(10, 0, 0), 0.4f, 16, 1.0f);
  bool moved = false;
  // 24 steps of 1/60 s make up the 0.4 s duration, so the last pass lands on the end.
  for (int i = 0; i < 24; ++i) {
    Step(1.0f / 60.0f);
    // Records that the card left home at some point; otherwise a punch that did nothing would pass
    // the final check.
    moved = moved || go->transform()->localPosition().x != home.x;
    EXPECT_EQ(go->transform()->localPosition().y, home.y);
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(go->transform()->localPosition().x, home.x);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, RotationTakesTheShortWay) {
  auto go = GameObject::Create("dial");
  go->transform()->set_localEulerAngles(Vector3(0, 0, 350));
  DOLocalRotate(go->transform(), Vector3(0, 0, 10), 1.0f)->SetEase(Ease::Linear);
  Step(0.5f);
  const float z = go->transform()->localEulerAngles().z;
  // The short way from 350 to 10 is 20 degrees through 360, with its middle at 360, which may read
  // as just above 0 or just below 360. Adding 360 to small angles makes both compare alike, while
  // the long way round would give 180 and fail.
  EXPECT_NEAR(z < 180.0f ? z + 360.0f : z, 360.0f, 0.01f);
}

}  // namespace
}  // namespace engine::tween
