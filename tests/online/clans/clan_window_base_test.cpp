// The clan window base: the local player's leave or kick runs the own hook and then closes the
// window with 0; another member's only runs the member hook; a closed window hears nothing; a
// role change without its member is logged and reaches no hook.
#include "online/clans/clan_window_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "online/clans/clan_manager.h"
#include "online/player_state.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "protocol/player_messages.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// SetUp gives PlayerState this id, so an event with 7 is about the local player, while 21, 22 and
// 23 below are other members. The expected texts spell the 7 out and have to change along with it.
constexpr std::int64_t kClanWindowBaseOwnId = 7;

// The hooks write into one list, so comparing it shows which hook ran, with which id, and that no
// other ran beside it.
class HookedWindow : public ClanWindowBase {
 public:
  std::vector<std::string> calls;

 protected:
  void OnOwnLeft(std::int64_t id) override { calls.push_back("own left " + std::to_string(id)); }
  void OnOwnKicked(std::int64_t id) override { calls.push_back("own kicked " + std::to_string(id)); }
  void OnMemberLeft(std::int64_t id) override { calls.push_back("left " + std::to_string(id)); }
  void OnMemberKicked(std::int64_t id) override { calls.push_back("kicked " + std::to_string(id)); }
  void OnMemberRoleChanged(const std::shared_ptr<protocol::ClanMember>& member) override {
    calls.push_back("role " + std::to_string(member->get_player_id()));
  }
};

class ClanWindowBaseTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    OnlineServices::ResetForTests();
    clans_ = std::make_shared<ClanManager>(ClanManager::Sources{});
    // The maker hands out the one manager the fixture holds. A window that asks for the manager
    // therefore listens to the same events the tests raise on clans_.
    OnlineServices::Current().makers.clans = [this] { return clans_; };
    auto shortPlayer = std::make_shared<protocol::ShortPlayer>();
    shortPlayer->set_player_id(kClanWindowBaseOwnId);
    // The own id sits two levels down, in the short player inside the public player, so the three
    // records are built from the inside out before they are applied.
    auto pub = std::make_shared<protocol::PublicPlayer>();
    pub->set_short_player(shortPlayer);
    auto player = std::make_shared<protocol::Player>();
    player->set_public_player(pub);
    PlayerState::Apply(player);
  }
  void TearDown() override {
    clans_.reset();
    // The maker holds a pointer to this fixture, so the services are reset before the fixture goes
    // away.
    OnlineServices::ResetForTests();
    EngineTest::TearDown();
  }
  engine::Ref<HookedWindow> Open() {
    auto window = engine::GameObject::CreateWith<engine::RectTransform>("Clan")->AddComponent<HookedWindow>();
    // The handler is added before the window opens, so no result can slip past the list.
    window->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([this](WindowResult r) { results.push_back(r); }));
    window->Open("title", "", "", 0);
    return window;
  }
  std::shared_ptr<ClanManager> clans_;
  std::vector<WindowResult> results;
};

TEST_F(ClanWindowBaseTest, TheLocalPlayerLeavingOrKickedRunsTheOwnHookThenClosesWithZero) {
  struct Case {
    const char* name;
    // A pointer to the event member lets one loop raise either event. The call needs the outer
    // parentheses, since .* binds more weakly than the call that follows it.
    engine::Event<std::int64_t> ClanManager::*event;
    const char* call;
  };
  const Case cases[] = {{"kicked", &ClanManager::MemberKicked, "own kicked 7"},
                        {"left", &ClanManager::MemberLeft, "own left 7"}};
  for (const Case& c : cases) {
    // The list of results belongs to the fixture and would carry over from the previous case; the
    // calls start empty with the new window.
    results.clear();
    auto window = Open();
    // Open() has opened the window once already. If this second opening subscribed again, the
    // first case would record "own kicked 7" twice.
    window->Open("title", "", "", 0);
    ((*clans_).*c.event).Invoke(kClanWindowBaseOwnId);
    EXPECT_EQ(window->calls, std::vector<std::string>{c.call}) << c.name << ": opened twice, heard once";
    EXPECT_TRUE(window->get_IsClosed()) << c.name;
    // A list with the single element 0, so closing has to report its result exactly once.
    EXPECT_EQ(results, std::vector<WindowResult>{0}) << c.name;
    EXPECT_FALSE(window->ListensToClan()) << c.name;
    ((*clans_).*c.event).Invoke(kClanWindowBaseOwnId);
    EXPECT_EQ(window->calls.size(), 1u) << c.name << ": a closed window hears nothing";
  }
}

TEST_F(ClanWindowBaseTest, AnotherMembersLeaveKickAndRoleOnlyRunTheirHooks) {
  auto window = Open();
  // The ids differ from one another, so a hook that got another event's id would show in the list.
  clans_->MemberLeft.Invoke(21);
  clans_->MemberKicked.Invoke(22);
  auto member = std::make_shared<protocol::ClanMember>();
  member->set_player_id(23);
  clans_->MemberRoleChanged.Invoke(member);
  EXPECT_EQ(window->calls, (std::vector<std::string>{"left 21", "kicked 22", "role 23"}));
  EXPECT_FALSE(window->get_IsClosed());
  EXPECT_TRUE(results.empty());
}

TEST_F(ClanWindowBaseTest, ARoleChangeWithoutItsMemberIsLoggedAndReachesNoHook) {
  auto window = Open();
  // The hook of this test reads the player id from the member, so a null passed on to it would
  // crash; the base has to stop it first.
  clans_->MemberRoleChanged.Invoke(nullptr);
  EXPECT_TRUE(window->calls.empty());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, ClanWindowBase::kNullMemberError));
  EXPECT_FALSE(window->get_IsClosed());
}

TEST_F(ClanWindowBaseTest, AWindowClosedByItsOwnCloseHearsNoLaterEvent) {
  auto window = Open();
  // The result 1 differs from the 0 that an own leave or kick gives, so a late event that closed
  // the window again would show as a second entry.
  window->CloseWithResult(1);
  clans_->MemberKicked.Invoke(kClanWindowBaseOwnId);
  clans_->MemberLeft.Invoke(kClanWindowBaseOwnId);
  EXPECT_TRUE(window->calls.empty());
  EXPECT_EQ(results, std::vector<WindowResult>{1});
}

}  // namespace
}  // namespace riposte
