// The reward message a watched video of key 7 opens, as the player sees it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/application.h"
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
  void ShowMessageBox(const std::string& title, const std::string& body) override {
    shown = WindowHelpers::ShowTextMessageBox(title, body);
  }
  WindowRef shown;
};

class AdMessagesTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    RegisterDialogWindows();
    DialogWindow::RegisterPrefab();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = services_; });
  }
  void TearDown() override {
    RulesHosts::Modify([](RulesHosts& hosts) { hosts.services = nullptr; });
    WindowHostTest::TearDown();
  }
  std::shared_ptr<MessageBoxServices> services_ = std::make_shared<MessageBoxServices>();
};

TEST_F(AdMessagesTest, TheVideoRewardMessageLooksAsItsGolden) {
  engine::Application::set_isPlaying(true);
  OfferwallService& service = OfferwallService::Create({});
  service.OnRewardedClosed(OfferwallService::kLimitedVideo);
  ASSERT_TRUE(services_->shown);
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/video_reward_message.png");
  engine::RefCast<WindowBase>(services_->shown)->CloseWithResult(0);
  Frame();
}

}  // namespace
}  // namespace riposte
