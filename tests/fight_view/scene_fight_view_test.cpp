/*
 * Drives the scene-side fight view one step at a time and compares shake, debris, camera,
 * visibility, zoom and banner state with values worked out for exact step numbers. The handlers
 * added in the fixture write each event down with the step it came in, so timing and count can
 * both be asked for. The later tests go through FightHosts::makeView, the factory that gives a
 * fight its view, and judge the outcome by the fight's checksums, tick count and applied rules.
 * One test stands apart and compares the loaded scene settings with the default-constructed ones.
 * Settings and hosts are global, so they have to be in place before the fight that uses them is
 * made.
 */
#include "fight_view/fight_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "fight/controller/headless_fight.h"
#include "fight/fighter/fighter.h"
#include "fight_view/fight_hud.h"
#include "fight/hits/fight_rules_source.h"
#include "scene_test_support.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

// The middle of the width and the middle of the start span are both 1000, which is the camera x
// expected before the first step.
const char* kArena = R"(<arena width="2000" height="768" floor="60">
  <layer parallax="0.5"/>
  <layer type="2"><start x1="700" x2="1300"/></layer>
</arena>)";

// Gives each test a view already set up on the "hall" arena, plus a log of its events. The
// handlers hold a pointer to the fixture and read `steps` at the moment an event comes, not when
// they were added.
class SceneFightViewTest : public testing::SceneTest {
 protected:
  // The base set-up comes first because it resets the settings and installs the fake sprite loader
  // that loading the arena relies on. A failed ASSERT here also keeps the test body from running,
  // so tests may use `view` without checking it.
  void SetUp() override {
    SceneTest::SetUp();
    engine::Screen::SetResolution(2048, 1536, false);
    ServeArenas({{"hall", kArena}});
    view = std::make_unique<scene::FightView>(nullptr);
    auto arena = std::make_unique<ArenaScene>("hall", "", Served());
    ASSERT_TRUE(arena->Load());
    ASSERT_TRUE(view->Setup(std::move(arena)));
    // In the tests below, 0 comes with the start of a shake, 1 when its debris delay is over and 2
    // when it ends.
    for (int key : {0, 1, 2}) {
      view->AddHandler(key, engine::Delegate<void(int)>(this, [this, key](int) { events.push_back({key, steps}); }));
    }
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Counted before the view steps, so an event raised inside the nth step is stored with n.
      // One raised between steps, as by StartShake, carries the number of steps already made,
      // which is 0 at the beginning.
      ++steps;
      view->ViewStep();
    }
  }
  // A shake shows up as a displacement of the stage's root, so the local x is the offset itself as
  // long as nothing else moves the root.
  float ShakeX() const { return view->GetStage()->Root()->transform()->localPosition().x; }
  int CountEvents(int key) const {
    int n = 0;
    for (const auto& e : events) n += e.first == key ? 1 : 0;
    return n;
  }
  // The step of the first event with this key, or -1 when none came; later ones with the same key
  // are seen by CountEvents alone.
  int StepOf(int key) const {
    for (const auto& e : events) {
      if (e.first == key) return e.second;
    }
    return -1;
  }

  std::unique_ptr<scene::FightView> view;
  // Pairs of event key and step number, in the order they came.
  std::vector<std::pair<int, int>> events;
  int steps = 0;
};

TEST_F(SceneFightViewTest, ShakeDecaysToNothingAndEndsOneStepLater) {
  // The 100 is the debris delay and the 30 the length in steps, followed by the amplitudes and
  // then the frequencies for x and y.
  ShakeDef shake{"test", 100, 30, 10.0f, 0.0f, 0.5f, 0.0f};
  view->StartShake(&shake);
  EXPECT_EQ(StepOf(0), 0);
  Step(3);
  // Offset = remaining steps / length * amplitude * sin(steps * frequency). After 3 steps that is
  // 27 / 30 * 10 * sin(1.5), about 8.98.
  EXPECT_NEAR(ShakeX(), 27.0f * 10.0f * std::sin(1.5f) / 30.0f, 1e-4f);
  EXPECT_NEAR(ShakeX(), 8.98f, 0.01f);
  // At step 30 nothing remains, so the offset is 0 whatever the sine says, yet the end event is
  // still to come. It is raised by step 31, which finds the shake used up.
  Step(27);
  EXPECT_FLOAT_EQ(ShakeX(), 0.0f);
  EXPECT_EQ(CountEvents(2), 0);
  Step();
  EXPECT_EQ(StepOf(2), 31);
  EXPECT_FALSE(view->IsShaking());
}

TEST_F(SceneFightViewTest, AShakeWithoutLengthMovesNothing) {
  // With a length of 0 the decay would be 0 / 0. The result has to be a plain 0, since a NaN
  // written to the root's transform would spread to whatever is placed under it.
  ShakeDef flat{"flat", 0, 0, 10.0f, 10.0f, 0.5f, 0.5f};
  view->StartShake(&flat);
  view->ApplyShake();
  EXPECT_FLOAT_EQ(ShakeX(), 0.0f);
  // x needs no such check of its own, because a NaN would already fail the comparison with 0.
  EXPECT_FALSE(std::isnan(view->GetStage()->Root()->transform()->localPosition().y));
  // A null shake is accepted and raises no start event, so the count stays at the one from `flat`.
  view->StartShake(nullptr);
  EXPECT_EQ(CountEvents(0), 1);
}

TEST_F(SceneFightViewTest, DebrisFiresAfterItsDelayWithOrWithoutARequest) {
  const struct {
    int delay;
    bool pending;
    // One more than the delay: a delay of 5 lets five steps pass and fires in the sixth, and a
    // delay of 0 fires in the first step rather than inside StartShake.
    int firesAt;
  } cases[] = {{0, true, 1}, {5, true, 6}, {2, false, 3}};
  for (const auto& c : cases) {
    events.clear();
    steps = 0;
    // All cases share one view, so the four pieces left by an earlier case would otherwise be
    // counted again.
    view->GetStage()->ClearDebris();
    if (c.pending) view->SetPendingDebris(Point3(100, 0, 0), Point3(200, -400, 0), 4);
    ShakeDef shake{"d", c.delay, 40, 1.0f, 1.0f, 1.0f, 1.0f};
    // The 40-step shake of the case before is still running here. The delay is measured from this
    // new start, not from the old one.
    view->StartShake(&shake);
    Step(c.firesAt - 1);
    EXPECT_EQ(CountEvents(1), 0) << c.delay;
    EXPECT_TRUE(view->GetStage()->Debris().empty());
    Step();
    EXPECT_EQ(StepOf(1), c.firesAt) << c.delay;
    EXPECT_EQ(view->GetStage()->Debris().size(), c.pending ? 4u : 0u) << c.delay;
    // Firing uses the request up, so a later shake does not throw the same debris again. Without a
    // request the event still comes, but no pieces appear.
    EXPECT_FALSE(view->PendingDebris().pending);
  }
}

TEST_F(SceneFightViewTest, CalibrationMapsTheScreenDiagonalClamped) {
  // The default calibration is neutral: the factor is 1 for small, middle and large diagonals
  // alike.
  ShakeCalibration fixed;
  for (float cm : {5.0f, 20.0f, 60.0f}) {
    EXPECT_FLOAT_EQ(fixed.AmplitudeFactor(cm), 1.0f);
    EXPECT_FLOAT_EQ(fixed.FrequencyFactor(cm), 1.0f);
  }
  ShakeCalibration scaled;
  // These are the amplitude factors at the two ends. A diagonal of 22.5 lands halfway between them
  // at 1.0, while 10 and 40 give the end values 0.5 and 1.5.
  scaled.a0 = 0.5f, scaled.a1 = 1.5f;
  const struct {
    float cm, factor;
  } cases[] = {{10.0f, 0.5f}, {22.5f, 1.0f}, {40.0f, 1.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(scaled.AmplitudeFactor(c.cm), c.factor) << c.cm;
}

TEST_F(SceneFightViewTest, CameraNeverMovesMoreThanFiftyInAStep) {
  EXPECT_FLOAT_EQ(view->GetCameraPosition().x, 1000.0f);
  // Far outside the 2000 wide arena in both axes, so the limit has to hold for the length of a
  // diagonal move and not just for x.
  view->SetGoalPosition(Point3(9000.0f, -3000.0f, 0.0f));
  Point3 last = view->GetCameraPosition();
  for (int i = 0; i < 40; ++i) {
    Step();
    const Point3 now = view->GetCameraPosition();
    EXPECT_LE(Point2::Distance(now, last), 50.0f + 1e-3f) << i;
    last = now;
  }
  // From x 1000, getting past 1500 takes more than ten steps of 50, so a camera that crept along
  // or stood still would fail here.
  EXPECT_GT(last.x, 1500.0f);  // it does get there
  view->SetEnabled(false);
  Step(3);
  EXPECT_FLOAT_EQ(view->GetCameraPosition().x, last.x);
}

TEST_F(SceneFightViewTest, FightersShowOnceEveryOneHasAFrame) {
  // The HUD is not handed to the view, yet it has to follow the same visibility as the fighters'
  // display.
  auto hud = engine::GameObject::Create("Hud")->AddComponent<FightHud>();
  view->SetFightersVisible(false);
  EXPECT_FALSE(view->GetStage()->GetDisplay().GetRoot()->activeSelf());
  EXPECT_FALSE(hud->gameObject()->activeSelf());
  // Showing is a request that a later step carries out, while hiding above took effect at once.
  // Until that step both the display and the HUD stay off.
  view->SetFightersVisible(true);
  EXPECT_TRUE(view->WaitingForFighters());
  EXPECT_FALSE(hud->gameObject()->activeSelf()) << "the HUD's controls wait for the fighters";
  Step();
  EXPECT_FALSE(view->WaitingForFighters());
  EXPECT_TRUE(view->GetStage()->GetDisplay().GetRoot()->activeSelf());
  EXPECT_TRUE(hud->gameObject()->activeSelf());
  // Hidden again while waiting: nothing shows itself afterwards.
  view->SetFightersVisible(false);
  view->SetFightersVisible(true);
  // This hide has to cancel the request made just before it; a request left standing would be
  // carried out by the steps below.
  view->SetFightersVisible(false);
  Step(2);
  EXPECT_FALSE(view->GetStage()->GetDisplay().GetRoot()->activeSelf());
  EXPECT_FALSE(hud->gameObject()->activeSelf());
}

TEST_F(SceneFightViewTest, PulseHoldsItsZoomForHalfItsLengthThenReturns) {
  // Length 10, target zoom 1.2. Steps 1 to 6 hold 1.2, step 7 is back at the start zoom, the pulse
  // still exists after step 10 and is gone after step 11.
  ZoomPulse pulse{10, 0, 0.0f, 0.0f, 1.2f};
  view->StartPulse(&pulse);
  // Copied out, because the pulse it is read from no longer exists at the end of the test.
  const float start = view->Pulse()->startZoom;
  EXPECT_FLOAT_EQ(start, view->GetStage()->AutoZoom());
  Step();
  EXPECT_FLOAT_EQ(view->Pulse()->currentZoom, 1.2f);
  Step();  // the framing takes the zoom of the step before
  EXPECT_FLOAT_EQ(view->GetStage()->Zoom(), 1.2f);
  Step(4);
  EXPECT_FLOAT_EQ(view->Pulse()->currentZoom, 1.2f);
  Step();  // past half its length it goes back
  EXPECT_FLOAT_EQ(view->Pulse()->currentZoom, start);
  Step(3);
  ASSERT_NE(view->Pulse(), nullptr);
  Step();
  EXPECT_EQ(view->Pulse(), nullptr);
}

TEST_F(SceneFightViewTest, HitEntriesStartTheirShakeAndDisplayTogglesTheLayers) {
  view->ApplyEntry(HitMessageEntry{"critical", ""});
  EXPECT_TRUE(view->IsShaking());
  EXPECT_EQ(StepOf(0), 0);
  // Neither name leads to a known shake, so the entry is passed over without a start event and the
  // count stays at 1.
  view->ApplyEntry(HitMessageEntry{"unknown", "nothing"});
  EXPECT_EQ(CountEvents(0), 1);

  ArenaScene& scene = *view->Scene();
  view->ToggleDisplay();
  EXPECT_FALSE(scene.Layers()[0]->Root()->activeSelf());
  EXPECT_FALSE(view->GetStage()->FightersLayer()->Root()->activeSelf());
  view->ToggleDisplay();
  EXPECT_TRUE(scene.Layers()[1]->Root()->activeSelf());
  view->ToggleDisplay({true, false});
  EXPECT_FALSE(scene.Layers()[1]->Root()->activeSelf());

  view->ShowZone("banner", "", 300.0f);
  view->PlaceZone(20.0f, 0.0f, 255.0f);
  // A fade of 255 takes the banner fully transparent but keeps it; HideZone is what makes it go
  // away.
  view->FadeZone(255.0f);
  EXPECT_FLOAT_EQ(view->GetStage()->Banner()->color().a, 0.0f);
  view->HideZone();
  EXPECT_FALSE(view->GetStage()->Banner());
  view->ShowNodeText(Point3(), Point2(), "x2", 0.0f, 0.0f);
  EXPECT_EQ(view->LastNodeText(), "x2");
}

// The same fight, with the arena's particles and animations shown or left out, must tick to
// the same checksums: nothing the scene does reaches the simulation.
TEST_F(SceneFightViewTest, TheSceneNeverFeedsBackIntoTheFight) {
  // The shipped arena.
  auto play = [](bool particlesOff, bool animationsOff, int& shown) {
    // Both switches sit in the global settings, so they are set anew for each run, before its view
    // is built.
    SceneSettings::Current().particlesOff = particlesOff;
    SceneSettings::Current().animationsOff = animationsOff;
    testing::ScopedFightHosts scoped;
    FightHosts hosts;
    hosts.rules = scoped.rules;
    hosts.makeView = [&shown](const FightSetup&) -> std::shared_ptr<riposte::FightView> {
      auto made = scene::FightView::MakeForFight(nullptr, "", "", 1, 5);
      // Counts views that really have a stage. Without this, a fight that ran with no scene at all
      // would give equal checksums and prove nothing.
      shown += made && made->GetStage() ? 1 : 0;
      return made;
    };
    FightHosts::Install(hosts);
    HeadlessFightOptions options;
    options.seed = 11;
    options.maxTicks = 3000;
    options.input = [](FightController& c, int32_t tick) {
      Fighter* f = c.GetPlayerFighter();
      if (f == nullptr) return;
      // Controls 9, 10 and 11 take turns, each held for two ticks. Press and release find the same
      // control because 10 / 5 and 12 / 5 are both 2, which gives 11 at ticks 10 and 12.
      if (tick % 5 == 0) f->PressControl(9 + (tick / 5) % 3);
      if (tick % 5 == 2) f->ReleaseControl(9 + (tick / 5) % 3);
      // A heavy hit entry goes to the view every 40 ticks, so the scene has work to do during the
      // fight.
      if (tick % 40 == 0) c.GetView()->ApplyEntry(HitMessageEntry{"heavy", ""});
    };
    HeadlessFightResult result =
        RunHeadlessFight(testing::MakeSetup(1, 2, 20), testing::MakeLoadout(true), {testing::MakeLoadout(false)}, options);
    return result.checksums;
  };
  int shownA = 0, shownB = 0;
  const std::vector<uint64_t> with = play(false, false, shownA);
  const std::vector<uint64_t> without = play(true, true, shownB);
  EXPECT_EQ(shownA, 1);
  // Two empty lists would compare equal, so the first run must have recorded something.
  ASSERT_FALSE(with.empty());
  EXPECT_EQ(with, without);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

using SceneSettingsTest = testing::SceneTest;

TEST_F(SceneSettingsTest, ShippedSettingsMatchTheBuiltInOnes) {
  // Default-constructed and separate from the global settings, so loading cannot change it.
  const SceneSettings builtIn;
  ASSERT_TRUE(SceneSettings::LoadShipped());
  const SceneSettings& read = SceneSettings::Current();
  EXPECT_EQ(read.defaultArenaName, builtIn.defaultArenaName);
  EXPECT_EQ(read.markerBlinkPeriod, builtIn.markerBlinkPeriod);
  // Together with the three lookups by name below, this leaves no room for an extra shake in the
  // loaded settings.
  ASSERT_EQ(read.shakes.size(), 3u);
  for (const char* name : {SceneSettings::kShakeKill, SceneSettings::kShakeCritical, SceneSettings::kShakeHeavy}) {
    const ShakeDef* a = read.FindShake(name);
    const ShakeDef* b = builtIn.FindShake(name);
    ASSERT_TRUE(a && b) << name;
    EXPECT_EQ(a->duration, b->duration) << name;
    EXPECT_EQ(a->debrisDelay, b->debrisDelay) << name;
    EXPECT_FLOAT_EQ(a->amplitudeX, b->amplitudeX) << name;
    EXPECT_FLOAT_EQ(a->frequencyY, b->frequencyY) << name;
  }
  EXPECT_FLOAT_EQ(read.calibration.d1, builtIn.calibration.d1);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

using SceneArenaLeaveTest = testing::SceneTest;

// The view is made on the set-up's arena, then on the default one; with neither readable the
// controller leaves the fight before its first tick, and the rules hear of it once.
TEST_F(SceneArenaLeaveTest, AFightWithoutAnyArenaToShowIsLeftOnce) {
  struct Case {
    const char* arena;
    bool serveDefault;
    bool left;
  } cases[] = {
      {"hall", false, false},     // the set-up's own arena
      {"nowhere", true, false},   // missing: the default stands in
      {"nowhere", false, true},   // neither
      {"../hall", false, true},   // not a plain name, and no default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arena);
    // "hall" is served in each case, so "../hall" fails because of its form and not because the
    // arena is absent.
    std::map<std::string, std::string> files{{"hall", kArena}};
    if (c.serveDefault) files[SceneSettings::Current().defaultArenaName] = kArena;
    ServeArenas(files);
    // The log is shared by the cases; an error left from the third would satisfy the check in the
    // fourth.
    log().Clear();
    testing::ScopedFightHosts scoped;
    FightHosts hosts;
    hosts.rules = scoped.rules;
    int made = 0;
    hosts.makeView = [this, &made](const FightSetup& setup) -> std::shared_ptr<riposte::FightView> {
      ++made;
      return scene::FightView::MakeForFight(nullptr, setup.arenaTextA, setup.arenaTextB, setup.GetKind(), 5, Served());
    };
    FightHosts::Install(hosts);
    FightSetupPtr setup = testing::MakeSetup(1, 2, 20);
    setup->arenaTextA = c.arena;
    HeadlessFightOptions options;
    options.maxTicks = 30;
    const HeadlessFightResult result =
        RunHeadlessFight(setup, testing::MakeLoadout(true), {testing::MakeLoadout(false)}, options);
    // Falling back to the default arena happens inside MakeForFight, so the factory is called once
    // even when the first arena cannot be read.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(result.leftWithoutArena, c.left);
    // Neither way out counts as finished: a left fight has not begun, and the others stop at the
    // limit of 30 ticks.
    EXPECT_FALSE(result.finished);
    if (c.left) {
      EXPECT_EQ(result.ticks, 0);
      ASSERT_EQ(scoped.rules->applied.size(), 1u);
      // A left fight is reported to the rules with outcome -1, while a fight merely cut off by the
      // tick limit reports nothing.
      EXPECT_EQ(scoped.rules->applied.front().outcome, -1);
      EXPECT_TRUE(log().Contains(engine::LogType::Error, "no arena can be shown")) << c.arena;
    } else {
      EXPECT_EQ(result.ticks, options.maxTicks);
      EXPECT_TRUE(scoped.rules->applied.empty());
    }
  }
}

// A controller left for want of an arena stays left: later round set-ups and ticks do nothing.
TEST_F(SceneArenaLeaveTest, ALeftFightIgnoresLaterTicks) {
  ServeArenas({});
  testing::ScopedFightHosts scoped;
  FightHosts hosts;
  hosts.rules = scoped.rules;
  hosts.makeView = [this](const FightSetup&) -> std::shared_ptr<riposte::FightView> {
    return scene::FightView::MakeForFight(nullptr, "", "", 1, 5, Served());
  };
  FightHosts::Install(hosts);
  FightController controller(testing::MakeSetup(1), testing::MakeLoadout(true), {testing::MakeLoadout(false)},
                             PresenterRef());
  // Known as soon as the constructor returns, before a round is set up or a tick is run.
  EXPECT_TRUE(controller.IsArenaMissing());
  for (int i = 0; i < 5; ++i) {
    controller.SetupRound();
    controller.Update();
  }
  EXPECT_TRUE(controller.LeftWithoutArena());
  EXPECT_EQ(controller.GetTickCount(), 0);
  // Five rounds of set-up and update still add up to one report; a second one would apply the
  // outcome of the same fight twice.
  EXPECT_EQ(scoped.rules->applied.size(), 1u);
  controller.ExitFight();
}

}  // namespace
}  // namespace riposte
