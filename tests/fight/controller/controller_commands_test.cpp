/*
 * Raises action signals on the fighters of a real FightController and checks what reaches the
 * recording view, the recording tweens and the rule runtime. The fixture shares its fakes with the
 * controller through the global host tables, so a test can read a fake after the controller has
 * acted on it. Those tables outlive a single test, which is why they are filled before the
 * controller is built and emptied again after it is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/definition_names.h"
#include "content/fight/move_events.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fight_tweens.h"
#include "fight/fight_game_hosts.h"
#include "fight/internal/fighter/fight_cues.h"
#include "fight/fighter/fighter.h"
#include "fight/runtime/rule_runtime.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"
#include "support/rule_runtime_fakes.h"

namespace riposte {
namespace {

class ControllerCommandsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
    FightHosts installed;
    installed.rules = hosts.rules;
    // Hands out the fixture's own view, so the values the controller writes can be read back in
    // the tests. The lambda reads the member when called and keeps no reference of its own to the
    // view.
    installed.makeView = [this](const FightSetup&) { return view; };
    FightHosts::Install(installed);
    // The lambda's parameter hides the fixture member of the same name: tweens go into the global
    // table, not into the scoped hosts.
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.tweens = tweens; });
    controller = std::make_unique<FightController>(
        testing::MakeSetup(1), testing::MakeLoadout(true),
        std::vector<LoadoutPtr>{testing::MakeLoadout(false)}, presenter);
  }
  void TearDown() override {
    // The check is needed because a test may have exited the fight and dropped the controller
    // itself.
    if (controller) controller->ExitFight();
    controller.reset();
    FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.tweens = nullptr; });
    // A factory set by a test captures that test's local log by reference. Left installed, it
    // could be called in a later test, when the log no longer exists.
    RuleRuntime::SetRunnerFactory(nullptr);
    RuleRuntime::SetRulesSource(nullptr);
    RuleRuntime::SetOwnerBinder(nullptr);
    EngineTest::TearDown();
  }
  Fighter& Player() { return *controller->GetPlayerFighter(); }
  Fighter& Opponent() { return *controller->GetOpponentFighter(); }

  // A two-sided tween request: own value, other value, duration.
  static std::unique_ptr<SideTweenRequest> Request(float own, float other, float seconds) {
    auto request = std::make_unique<SideTweenRequest>(pugi::xml_node());
    request->values[0] = own;
    request->values[1] = other;
    request->values[2] = seconds;
    return request;
  }

  testing::ScopedFightHosts hosts;
  std::shared_ptr<testing::RecordingView> view = std::make_shared<testing::RecordingView>();
  std::shared_ptr<testing::RecordingTweens> tweens = std::make_shared<testing::RecordingTweens>();
  std::shared_ptr<testing::RecordingPresenter> presenter = std::make_shared<testing::RecordingPresenter>();
  std::unique_ptr<FightController> controller;
};

TEST_F(ControllerCommandsTest, TheCameraTweenSwapsItsValuesForTheOpponentSide) {
  // (raising fighter, first camera value, second camera value)
  struct Case {
    bool player;
    float first, second;
  } cases[] = {{true, 0.25f, 0.75f}, {false, 0.75f, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player ? "player" : "opponent");
    // The recorded requests stay in the list after Finish, so without clearing it the second case
    // would count four instead of two.
    tweens->requests.clear();
    auto request = Request(0.25f, 0.75f, 1.5f);
    (c.player ? Player() : Opponent()).RaiseActionSignalC(*request);
    // One request is made for each of the two camera values, both with the duration from
    // values[2].
    ASSERT_EQ(tweens->requests.size(), 2u);
    for (const auto& r : tweens->requests) EXPECT_FLOAT_EQ(r.seconds, 1.5f);
    // Finish brings the recorded tweens to their end values. For the player 0.25 lands in valueA
    // and 0.75 in valueB; the same request raised by the opponent lands the other way round.
    tweens->Finish();
    EXPECT_FLOAT_EQ(view->valueA, c.first);
    EXPECT_FLOAT_EQ(view->valueB, c.second);
    EXPECT_EQ(request->GetCurrentFighter(), nullptr) << "the owner is set only while raised";
  }
}

TEST_F(ControllerCommandsTest, ATweenOutlivingItsViewTouchesNothing) {
  auto request = Request(2.0f, 3.0f, 1.0f);
  Player().RaiseActionSignalC(*request);
  ASSERT_EQ(tweens->requests.size(), 2u);
  view->valueA = 7.0f;
  EXPECT_FLOAT_EQ(tweens->requests[0].getter(), 7.0f) << "the tween starts from the current value";
  controller->ExitFight();
  controller.reset();
  // The weak pointer proves that the fixture held the last owning reference. If a stored tween
  // callback owned the view, it would not expire here and the rest of the test would prove
  // nothing.
  std::weak_ptr<testing::RecordingView> gone = view;
  view.reset();
  ASSERT_TRUE(gone.expired());
  tweens->Finish();  // must neither crash nor revive the view
  // With the view gone the getter falls back to 0 instead of reading through a dead pointer.
  EXPECT_FLOAT_EQ(tweens->requests[1].getter(), 0.0f);
}

TEST_F(ControllerCommandsTest, WithoutInstalledTweensTheCameraStays) {
  // The tweens are removed after the controller was built, so this covers a signal raised while
  // none are installed: the camera neither moves nor jumps to the end values 5 and 6.
  FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.tweens = nullptr; });
  view->valueA = 1.0f;
  auto request = Request(5.0f, 6.0f, 0.5f);
  Player().RaiseActionSignalC(*request);
  EXPECT_FLOAT_EQ(view->valueA, 1.0f);
  EXPECT_FLOAT_EQ(view->valueB, 0.0f);
}

TEST_F(ControllerCommandsTest, ViewEntriesAndEffectsGoToTheView) {
  PlainEvent entry(7, pugi::xml_node());
  PlainEvent effect(8, pugi::xml_node());
  Player().RaiseActionSignalA(entry);
  Opponent().RaiseActionSignalB(effect);
  // The lists hold pointers, so the very event object that was raised must arrive, once, and in
  // the list that belongs to its signal.
  EXPECT_EQ(view->entries, (std::vector<const MoveEvent*>{&entry}));
  EXPECT_EQ(view->effects, (std::vector<const MoveEvent*>{&effect}));
}

TEST_F(ControllerCommandsTest, ARuleCommandStartsTheNamedRulesOfItsOwnerOnly) {
  std::vector<std::string> log;
  // Both owners have a rule named "burst" and write to one log, so a command that leaked to the
  // other side would show up as an extra line.
  testing::FakeRuleItem playerItem, opponentItem;
  playerItem.log = opponentItem.log = &log;
  playerItem.AddRule("burst", {}, {testing::MakeActionDef("player burst", false)});
  playerItem.AddRule("other", {}, {testing::MakeActionDef("player other", false)});
  opponentItem.AddRule("burst", {}, {testing::MakeActionDef("opponent burst", false)});
  testing::InstallFakeItemHooks();
  RuleRuntime::SetRunnerFactory([&log](RuleRuntime& runtime, const RuleOwner*) {
    return std::make_shared<testing::RecordingRunner>(runtime, &log);
  });
  RuleRuntime& runtime = *controller->GetRuleRuntime();
  runtime.RegisterFighter(Player().AsSubject(), {&playerItem});
  runtime.RegisterFighter(Opponent().AsSubject(), {&opponentItem});

  // The signal is built on a node of this document, and pugixml nodes are only handles into it, so
  // the document has to live as long as the signal is used.
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("signal");
  element.append_attribute(fight_names::kName) = "burst";
  NamedSignalEvent signal(element);
  Player().RaiseActionSignalD(signal);
  // The rule is tested first and then its action starts. Neither "player other" nor "opponent
  // burst" may appear.
  EXPECT_EQ(log, (std::vector<std::string>{"test burst", "start player burst"}));

  // A record that names no rule is refused with an error, and starts nothing.
  log.clear();
  PlainEvent plain(6, pugi::xml_node());
  Player().RaiseActionSignalD(plain);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace riposte
