// The hub's clan entry: it clears the hub's highlight, opens the player's clan or the clan
// search (again when it is shown), and clicks every time.
#include "screens/internal/hub/hub_clan_button.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "core/sound/sound_facade.h"
#include "online/online_session.h"
#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/recorded_window_host.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using testing::RecordedWindow;
using RecordingHost = testing::RecordedWindowHost;

// Fixture that puts the highlight and the button on one object and sends window requests to a
// recording host. The button is never given the highlight, yet a click has to clear it.
class HubClanButtonTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = std::make_shared<RecordingHost>();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = host; });
    auto root = engine::GameObject::Create("Hub");
    highlight = root->AddComponent<HubHighlight>();
    highlight->marker = engine::GameObject::Create("Marker");
    button = root->AddComponent<HubClanButton>();
  }
  void TearDown() override {
    // The hosts are shared beyond this fixture, so the recording host is taken out again.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = nullptr; });
    EngineTest::TearDown();
  }
  // Counts click cues among the recently played sounds, so the result adds up over a test.
  static int Clicks() {
    int n = 0;
    for (const auto& e : SoundFacade::RecentList()) n += e.first == SoundCues::kClick ? 1 : 0;
    return n;
  }
  std::shared_ptr<RecordingHost> host;
  engine::Ref<HubHighlight> highlight;
  engine::Ref<HubClanButton> button;
};

TEST_F(HubClanButtonTest, APlayerWithoutAClanGetsTheSearchOpenedAnewEachTime) {
  // Lets the highlight's animation advance first; otherwise the check for a time of 0 after the
  // click would prove nothing.
  Frames(30);
  EXPECT_GT(highlight->AnimationTime(), 0.0f);
  button->OnClick();
  EXPECT_FALSE(highlight->marker->activeSelf());
  EXPECT_EQ(highlight->AnimationTime(), 0.0f);
  button->OnClick();  // the shown one is closed and opened again
  const std::string search = WindowManager::WindowTypeFor(36);
  EXPECT_EQ(host->opened, (std::vector<std::string>{search, search}));
  EXPECT_EQ(host->closed, (std::vector<std::string>{search}));
  EXPECT_EQ(Clicks(), 2);
}

// The player's clan id and the clan's record arrive separately. With the id 7 alone a click opens
// nothing; once the record is set, the same click opens the clan window.
TEST_F(HubClanButtonTest, AClanMemberGetsTheirClanOnlyWhenItsRecordIsKnown) {
  auto clans = std::make_shared<ClanManager>();
  OnlineServices::ResetForTests();
  // The factory is installed right after the reset, so the button reaches the very clan manager
  // that the test fills later.
  OnlineServices::Current().makers.clans = [clans] { return clans; };
  auto member = std::make_shared<protocol::ShortPlayer>();
  member->set_clan_id(7);
  auto pub = std::make_shared<protocol::PublicPlayer>();
  pub->set_short_player(member);
  auto player = std::make_shared<protocol::Player>();
  player->set_public_player(pub);
  PlayerState::Apply(player);
  button->OnClick();
  EXPECT_TRUE(host->opened.empty()) << "no record of the player's clan";
  auto clan = std::make_shared<protocol::Clan>();
  clan->set_clan_id(7);
  clan->set_name(std::string("wolves"));
  clans->SetOwnClan(clan);
  button->OnClick();
  ASSERT_EQ(host->opened, (std::vector<std::string>{WindowManager::WindowTypeFor(37)}));
  const auto shown = engine::Object::FindObjectOfType<RecordedWindow>();
  ASSERT_TRUE(shown);
  // The arguments travel as std::any, so the cast must name the exact stored type or it throws.
  const auto& args = std::any_cast<const ClanWindowArgs&>(shown->args);
  EXPECT_EQ(std::any_cast<std::shared_ptr<protocol::Clan>>(args.clan)->get_name(), std::optional<std::string>("wolves"));
  EXPECT_EQ(args.initialTab, HubClanButton::kClanWindowValue);
  // The click that opened no window made its sound too, hence two.
  EXPECT_EQ(Clicks(), 2);
}

}  // namespace
}  // namespace riposte
