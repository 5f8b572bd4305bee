// The raid matcher's window over a recording online host: its aliases every six seconds and its
// two animation loops, the join answer's codes, push 42, the matcher wait running out, and which
// of its closes send the leave request (only a cancel does) and with what result.
#include "online/raids/raid_matcher_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sound/sound_facade.h"
#include "foundation/job_runner.h"
#include "online/online_hosts.h"
#include "online/online_session.h"
#include "online/raids/raid_battle_screen.h"
#include "online/raids/raid_client.h"
#include "platform/engine/assets.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "protocol/command_table.h"
#include "protocol/raid_messages.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/online_features_fake.h"
#include "tests/support/source_files.h"
#include "ui/images/sprite_cache.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using protocol::Command;

// Drives the matcher window by hand through a recording fake host, without a server. The fixture
// puts the fake into OnlineHosts, Make assembles a window from bare parts, and Joined opens it,
// shows it and fires the join answer the fake has stored. What the window asks of the host
// collects in calls, and what it reports to its opener collects in results_, so a test compares
// these two lists after each close. Time passes only through Frames, at 60 frames to the second. A
// closed window can still be read until the next frame, after which its reference turns false.
RequestResult Answer(std::string_view command, int code, std::shared_ptr<protocol::Message> payload = nullptr) {
  return RequestResult(std::string(command), std::move(payload), code, std::string("refused"), code == 0 ? 4 : -1, {});
}

// A payload comes only with code 0, so a failed push carries a null message and the window has to
// decide by the code before it touches the battle info.
RequestResult BattleStarted(int code) {
  return Answer(Command::RaidBattleMatched, code, code == 0 ? std::make_shared<protocol::RaidBattleInfo>() : nullptr);
}

class RaidMatcherWindowTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    texture_ = engine::Object::New<engine::Texture2D>("sheet", 64, 64);
    // The four frames share one texture and serve both loops, so the tests tell the loops apart by
    // animationName and frame time, not by their pictures.
    for (int i = 0; i < 4; ++i) frames_.push_back(engine::Sprite::Create(texture_, engine::Rect(0, 0, 8, 8), {0.5f, 0.5f}));
    InstallSheets();
    online_ = std::make_shared<testing::OnlineFeaturesFake>();
    OnlineHosts::Modify([this](OnlineHosts& hosts) { hosts.features = online_; });
    JobRunner::Instance();
  }
  void TearDown() override {
    // The host table outlives the test, so the fake is taken out before the engine shuts down and
    // the next test starts without it.
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.features = nullptr; });
    EngineTest::TearDown();
  }
  // The lookup reads second_ when it is called, so flipping the flag needs no new lambda. The
  // cache reset is what makes a second call worthwhile: a sheet that was already loaded could
  // otherwise still be served after the flag is cleared.
  void InstallSheets() {
    ui::SpriteCache::ResetForTests();
    UiHosts::Modify([&](UiHosts& hosts) {
      hosts.spriteSheets = [this](const std::string& path) -> std::optional<ui::SpriteCache::Sprites> {
        if (path == RaidMatcherWindow::kFirstAnimation || (path == RaidMatcherWindow::kSecondAnimation && second_)) {
          return frames_;
        }
        return std::nullopt;
      };
      hosts.sprites = nullptr;
    });
  }
  // A window with its label and animator, its results recorded.
  engine::Ref<RaidMatcherWindow> Make() {
    auto root = engine::GameObject::CreateWith<engine::RectTransform>("RaidMatcher");
    // The root stays inactive while its label, animator and aliases are attached, so the window is
    // not active before its parts are there; Joined shows it later.
    root->SetActive(false);
    auto window = root->AddComponent<RaidMatcherWindow>();
    window->label = engine::GameObject::CreateWith<engine::RectTransform>("Label", root->transform())
                        ->AddComponent<LabelAlias>();
    window->animator = engine::GameObject::CreateWith<engine::RectTransform>("Animation", root->transform())
                           ->AddComponent<FrameAnimator>();
    // One alias is given here, and the window adds kWaitingAlias behind it, which makes a cycle of
    // two.
    window->aliases = {"raid_wait_first"};
    window->AddHandler(WindowBase::kResultEvent,
                       WindowBase::Callback([this](WindowResult result) { results_.push_back(result); }));
    return window;
  }
  // Opened for raid 3 and shown; the join answered with the code unless none is given.
  engine::Ref<RaidMatcherWindow> Joined(std::optional<int> code = 0) {
    auto window = Make();
    window->OpenFromArgs(RaidMatcherArgs{3});
    window->Show();
    if (code) {
      // EXPECT is used because ASSERT returns without a value and so compiles only in void
      // functions.
      EXPECT_TRUE(online_->joinAnswer);
      online_->joinAnswer(Answer(Command::JoinRaidMatcher, *code));
    }
    return window;
  }
  // Counts the handlers for the battle push in the fake's table, which shows whether a window has
  // subscribed and whether it has let go again.
  std::size_t BattleHandlers() const { return online_->pushes.HandlerCount(Command::RaidBattleMatched); }

  bool second_ = true;
  engine::Ref<engine::Texture2D> texture_;
  std::vector<engine::Ref<engine::Sprite>> frames_;
  std::shared_ptr<testing::OnlineFeaturesFake> online_;
  std::vector<WindowResult> results_;
};

TEST_F(RaidMatcherWindowTest, TheLabelCyclesItsAliasesAndTheWaitRunningOutReportsLeavesAndCloses) {
  // 13 seconds leave room for two alias changes before the wait ends: 365 frames are about 6.1 s,
  // 725 about 12.1 s and 795 about 13.25 s. The few extra frames in each step keep the checks off
  // the exact boundary.
  online_->timeoutMs = 13000;
  auto window = Joined();
  EXPECT_EQ(window->label->get_Alias(), "raid_wait_first");
  EXPECT_EQ(window->aliases.back(), RaidMatcherWindow::kWaitingAlias);
  EXPECT_EQ(window->animationName, RaidMatcherWindow::kFirstAnimation);
  EXPECT_FLOAT_EQ(window->animator->GetFrameDuration(), 0.08f);
  EXPECT_TRUE(window->animator->IsPlaying());
  EXPECT_TRUE(window->IsWaitingForBattle());
  // The join goes out before the window reports itself shown, and both come before any answer.
  EXPECT_EQ(online_->calls, (std::vector<std::string>{"join 3", "shown"}));

  Frames(6 * 60 + 5);
  EXPECT_EQ(window->label->get_Alias(), RaidMatcherWindow::kWaitingAlias);
  Frames(6 * 60);
  EXPECT_EQ(window->label->get_Alias(), "raid_wait_first");
  EXPECT_FALSE(window->get_IsClosed());
  engine::LogCapture log;
  Frames(60 + 10);
  // Closed and gone.
  EXPECT_FALSE(window);
  // The order matters here: the error is shown and the failure reported before the leave request
  // goes out.
  EXPECT_EQ(online_->calls, (std::vector<std::string>{"join 3", "shown", "error 10690", "failed", "leave"}));
  EXPECT_EQ(results_, std::vector<WindowResult>{std::nullopt});
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "timed out"));
  // Nothing more comes once it is closed.
  Frames(14 * 60);
  // Another 14 seconds are longer than the whole wait, so a timer or handler left behind by the
  // closed window would have added a call by now.
  EXPECT_EQ(online_->calls.size(), 5u);
  EXPECT_EQ(BattleHandlers(), 0u);
}

TEST_F(RaidMatcherWindowTest, TheWaitStartsOnlyWithASuccessfulJoin) {
  online_->timeoutMs = 1000;
  auto window = Joined(std::nullopt);
  EXPECT_FALSE(window->IsWaitingForBattle());
  EXPECT_EQ(BattleHandlers(), 0u);
  // Three seconds are three times the timeout, so a wait that began at opening would have closed
  // the window here.
  Frames(3 * 60);
  EXPECT_FALSE(window->get_IsClosed()) << "no wait runs before the server took the join";
  online_->joinAnswer(Answer(Command::JoinRaidMatcher, 0));
  EXPECT_TRUE(window->IsWaitingForBattle());
  EXPECT_EQ(BattleHandlers(), 1u);
  // The 70 frames count from the answer, about 1.17 s against a wait of 1 s.
  Frames(60 + 10);
  EXPECT_FALSE(window);
}

// Code 10006 is shown as itself, while 1, 5 and -101 are shown as 10691. Codes 10006 and 1 close
// with result 0 and send no leave; 5 and -101 send one and close with an empty result. Code 0
// keeps the window open.
TEST_F(RaidMatcherWindowTest, TheJoinAnswersCodeDecidesTheDialogTheLeaveAndTheResult) {
  struct Case {
    int code;
    std::vector<std::string> calls;  // after "join 3", "shown"
    bool closed;
    WindowResult result;
  } const cases[] = {
      {0, {}, false, std::nullopt},
      {10006, {"error 10006"}, true, 0},
      {1, {"error 10691"}, true, 0},
      {5, {"error 10691", "leave"}, true, std::nullopt},
      {-101, {"error 10691", "leave"}, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The fake and the result list are shared by the cases, so what the previous window left is
    // cleared before the next one opens.
    online_->calls.clear();
    online_->matcherFlagCleared = 0;
    results_.clear();
    auto window = Joined(c.code);
    std::vector<std::string> expected{"join 3", "shown"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    // No frame runs between the answer and this check, so the window has to react inside the
    // answer callback itself.
    EXPECT_EQ(online_->calls, expected);
    EXPECT_EQ(window->get_IsClosed(), c.closed);
    if (c.closed) {
      EXPECT_EQ(results_, std::vector<WindowResult>{c.result});
      EXPECT_EQ(online_->matcherFlagCleared, 1) << "every close clears the matcher flag";
    }
    // The successful case leaves its window open, so it is cancelled here; otherwise it would
    // still be listening while the next case runs. The leave this records is cleared at the top of
    // the loop.
    if (!c.closed) window->Cancel();
    Frames(1);
  }
}

// The cancel button, the back key and a failed push send the leave request and end with an empty
// result. A successful push closes with 0 and going offline closes with an empty result, both
// without a leave.
TEST_F(RaidMatcherWindowTest, OnlyACancelLeavesTheMatcherAndEveryCloseClearsItsFlagOnce) {
  struct Case {
    const char* what;
    std::function<void(RaidMatcherWindow&)> close;
    bool leaves;
    WindowResult result;
  } const cases[] = {
      {"the cancel button", [](RaidMatcherWindow& w) { w.CloseWithResult(0); }, true, std::nullopt},
      {"the back key", [](RaidMatcherWindow& w) { w.OnBack(0); }, true, std::nullopt},
      {"push 42", [this](RaidMatcherWindow&) { online_->pushes.Dispatch(Command::RaidBattleMatched, BattleStarted(0)); },
       false, 0},
      {"a failed push 42", [this](RaidMatcherWindow&) { online_->pushes.Dispatch(Command::RaidBattleMatched, BattleStarted(1)); },
       true, std::nullopt},
      {"going offline", [](RaidMatcherWindow&) { OnlineClient::WentOffline().Invoke(); }, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    online_->calls.clear();
    online_->matcherFlagCleared = 0;
    results_.clear();
    auto window = Joined();
    c.close(*window);
    // ASSERT stops the test here, because the repeated closes below mean something only on a
    // window that is already closed.
    ASSERT_TRUE(window->get_IsClosed());
    const bool left = std::find(online_->calls.begin(), online_->calls.end(), "leave") != online_->calls.end();
    EXPECT_EQ(left, c.leaves);
    EXPECT_EQ(results_, std::vector<WindowResult>{c.result});
    EXPECT_EQ(online_->matcherFlagCleared, 1);
    // Closing again, a late push or going offline afterwards changes nothing.
    window->CloseWithResult(0);
    // The closed window has not been removed yet, so this push can still reach it and has to be
    // ignored.
    online_->pushes.Dispatch(Command::RaidBattleMatched, BattleStarted(0));
    OnlineClient::WentOffline().Invoke();
    EXPECT_EQ(results_.size(), 1u);
    EXPECT_EQ(online_->matcherFlagCleared, 1);
    // The exact count catches a second leave request, which the search above would miss.
    EXPECT_EQ(std::count(online_->calls.begin(), online_->calls.end(), "leave"), c.leaves ? 1 : 0);
    Frames(1);
    EXPECT_EQ(BattleHandlers(), 0u) << "the window's push handler goes with it";
  }
}

TEST_F(RaidMatcherWindowTest, AWrongRecordClosesTheWindowWithNoResultAndJoinsNothing) {
  engine::LogCapture log;
  auto window = Make();
  // The any holds an int instead of RaidMatcherArgs. The window closes while opening, before Show,
  // so the host sees no join and no shown call.
  window->OpenFromArgs(std::any(7));
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(results_, std::vector<WindowResult>{std::nullopt});
  EXPECT_TRUE(online_->calls.empty());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "record"));
}

TEST_F(RaidMatcherWindowTest, TheTwoLoopsAlternateAndAMissingOneIsNamedAndClosesTheWindow) {
  auto window = Joined();
  // Joined leaves the first loop running at 0.08 s a frame, so this call moves to the second,
  // which runs twice as fast at 0.04 s.
  window->SwitchAnimation();
  EXPECT_EQ(window->animationName, RaidMatcherWindow::kSecondAnimation);
  EXPECT_FLOAT_EQ(window->frameTime, 0.04f);
  window->SwitchAnimation();
  EXPECT_EQ(window->animationName, RaidMatcherWindow::kFirstAnimation);
  // The window is back on the first loop, so its next switch needs the second sheet. That sheet
  // was loaded above, hence the reinstall to empty the cache.
  second_ = false;
  InstallSheets();
  engine::LogCapture log;
  EXPECT_FALSE(window->SwitchAnimation());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, RaidMatcherWindow::kSecondAnimation));
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(results_, std::vector<WindowResult>{std::nullopt});
  // Losing a loop counts as a cancel, so the server is told as well.
  EXPECT_EQ(online_->calls.back(), "leave") << "no window waits, so the player does not either";
  EXPECT_FALSE(window->animator->gameObject()->activeSelf());
  EXPECT_FALSE(window->animator->IsPlaying());
}

TEST_F(RaidMatcherWindowTest, TheGamesHostJoinsAndLeavesThroughTheRaidClientAndWaitsTheSettingsTime) {
  RaidClient& raids = RaidClient::Instance();
  std::vector<std::string> sent;
  RaidClient::Sources sources;
  // Requests end in this list instead of the network. The result handler is dropped, so the join
  // is never answered and InMatcher turns true on sending alone.
  sources.send = [&sent](std::string_view command, const protocol::Message& message, ResultHandler) {
    std::string line(command);
    // Only the join carries a raid id, so a leave is recorded as the bare command name.
    if (const auto* join = dynamic_cast<const protocol::JoinRaidMatcherRequest*>(&message)) {
      line += " " + std::to_string(join->get_raid_id());
    }
    sent.push_back(line);
    return static_cast<std::int32_t>(sent.size());
  };
  raids.SetSources(sources);
  OnlineFeatureHost host;
  host.JoinRaidMatcher(11, nullptr);
  EXPECT_TRUE(raids.InMatcher());
  // With false the client just forgets the matcher and sends nothing; with true it sends the leave
  // even though InMatcher is already false. That is why sent holds two lines after three calls.
  host.LeaveRaidMatcher(false);
  EXPECT_FALSE(raids.InMatcher());
  host.LeaveRaidMatcher(true);
  EXPECT_EQ(sent, (std::vector<std::string>{std::string(Command::JoinRaidMatcher) + " 11", std::string(Command::LeaveRaidMatcher)}));
  EXPECT_EQ(host.MatcherTimeoutMs(), OnlineSettings{}.GetMatcherWaitMs());
  // RaidClient is a singleton and the lambda refers to the local list, so the sources are cleared
  // before that list goes out of scope.
  raids.SetSources({});
}

TEST_F(RaidMatcherWindowTest, ClosingHandsTheMatcherTrackBackToTheLobbysAndLeavesAnotherTrack) {
  // The shipped tracks, so that they really play.
  engine::Resources::SetRoot((std::filesystem::absolute(testing::SourceRoot()) / "assets").string());
  SoundFacade::Initialize();
  auto window = Joined();
  EXPECT_TRUE(SoundFacade::IsMusicPlaying());
  EXPECT_EQ(SoundFacade::GetMusicName(), std::optional<std::string>(RaidMatcherWindow::kMusic));
  window->Cancel();
  EXPECT_EQ(SoundFacade::GetMusicName(), std::optional<std::string>(RaidMatcherWindow::kLobbyMusic));
  Frames(1);

  auto second = Joined();
  // A track started while the window is open belongs to someone else. The close hands over to the
  // lobby's music only if the matcher's own track is still the current one.
  SoundFacade::PlayMusic("story", true);
  second->Cancel();
  EXPECT_EQ(SoundFacade::GetMusicName(), std::optional<std::string>("story"));
}

}  // namespace
// Every track the raid screens ask for ships with the game.
TEST_F(RaidMatcherWindowTest, TheRaidScreensTracksShip) {
  for (const char* track : {RaidMatcherWindow::kMusic, RaidMatcherWindow::kLobbyMusic, RaidBattleScreen::kMusic}) {
    EXPECT_TRUE(std::filesystem::exists(testing::SourceRoot() / "assets/sounds/music" / (std::string(track) + ".audio.json")))
        << track;
  }
}

}  // namespace riposte
