// The reward message a watched video of key 7 opens, and the message of its reached limit, as
// the player sees them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "platform/engine/application.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/rules_hosts.h"
#include "rules/rules_services.h"
#include "screens/windows/dialog_windows.h"
#include "services/offerwall_service.h"
#include "tests/support/golden_picture.h"
#include "tests/support/window_host_fixture.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

// The rules' message box as the game opens it.
class MessageBoxServices : public RulesServices {
 public:
  // Keeps the opened window, so that a test can tell whether a message came at all and can close
  // it afterwards.
  void ShowMessageBox(const std::string& title, const std::string& body) override {
    shown = WindowHelpers::ShowTextMessageBox(title, body);
  }
  WindowRef shown;
};

// Puts the message box services into the shared rules hosts for the length of one test. The
// windows are registered before any message is asked for.
class AdMessagesTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    RegisterDialogWindows();
    DialogWindow::RegisterPrefab();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = services_; });
  }
  void TearDown() override {
    // The hosts outlive the fixture, so they must let go of its services before the window host is
    // taken down.
    RulesHosts::Modify([](RulesHosts& hosts) { hosts.services = nullptr; });
    WindowHostTest::TearDown();
  }
  std::shared_ptr<MessageBoxServices> services_ = std::make_shared<MessageBoxServices>();
};

TEST_F(AdMessagesTest, TheVideoRewardMessageLooksAsItsGolden) {
  engine::Application::set_isPlaying(true);
  OfferwallService& service = OfferwallService::Create({});
  // Reports the video as closed directly, without showing one, since the reward message follows
  // from this call.
  service.OnRewardedClosed(OfferwallService::kLimitedVideo);
  ASSERT_TRUE(services_->shown);
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/video_reward_message.png");
  // The window is closed by its result, and one more frame runs so that the closing is handled
  // before tear-down.
  engine::RefCast<WindowBase>(services_->shown)->CloseWithResult(0);
  Frame();
}

// Key 7 at its period's limit is refused with the limit message.
TEST_F(AdMessagesTest, TheVideoLimitMessageLooksAsItsGolden) {
  engine::Application::set_isPlaying(true);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<User/>"));
  GameData::SetProfile(std::make_shared<PlayerProfile>(document.first_child()));
  const auto& profile = GameData::Profile();
  // The period starts at the current clock time, so it is still running, and a count of 2 against
  // a limit of 2 means that it is used up.
  profile->SetPeriodStart(GameData::GetClock(), false);
  profile->SetPeriodLimit(2, false);
  profile->SetPeriodCount(2, false);
  // The check has a visible effect: besides returning false it opens the limit message itself,
  // which is why a window is expected right after it.
  EXPECT_FALSE(OfferwallService::CanShow(OfferwallService::kLimitedVideo));
  ASSERT_TRUE(services_->shown);
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/video_limit_message.png");
  engine::RefCast<WindowBase>(services_->shown)->CloseWithResult(0);
  Frame();
}

}  // namespace
}  // namespace riposte
