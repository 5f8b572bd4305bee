#pragma once
// The game server's HTTP front over loopback for the analytics requests: its probe pages say
// the game is online, a served file and status pages answer GETs, the back office's form page
// checks every signature. Frames run until a condition holds, within a bound.
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "foundation/json/json_message.h"
#include "net/network.h"
#include "platform/engine/engine_settings.h"
#include "services/analytics.h"
#include "services/internal/analytics_context.h"
#include "server/game_server.h"
#include "device/file_utils.h"
#include "tests/support/source_files.h"
#include "ui/text/localization.h"

namespace riposte::testing {

template <class Base>
class AnalyticsFrontTest : public Base {
 protected:
  static constexpr std::string_view kSalt = "front-salt";

  void SetUp() override {
    Base::SetUp();
    Network::ResetForTests();
    Analytics::ResetForTests();
    secret_ = JsonMessage::Secret();
    server_.SetServiceSalt(std::string(kSalt));
    server_.Start(game_server::ServerPorts{-1, 0});
    server_.RunThread();
    std::vector<std::string> probes;
    for (const std::string_view path : game_server::GameServer::kProbePaths) probes.push_back(Url(path));
    Network::SetProbeAddresses(probes);
    Network::SetProbeTimeoutMs(300);
    context_ = AnalyticsContext::Instance();
  }
  void TearDown() override {
    if (context_) context_->StopAllCoroutines();
    server_.Stop();
    JsonMessage::SetSecret(secret_);
    Analytics::ResetForTests();
    Network::ResetForTests();
    ServiceContext::SetCurrent(nullptr);
    ServiceContext::ClearHostObject();
    engine::EngineSettings::ResetToDefaults();
    Base::TearDown();
  }

  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(server_.http_port()) + std::string(path);
  }
  std::string ServiceUrl() const { return Url(game_server::ServicePages::kServicePath); }
  static void SetReachable(bool reachable) {
    engine::EngineSettings::Current().internet_reachability =
        reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                  : engine::NetworkReachability::NotReachable;
  }

  game_server::GameServer server_;
  engine::Ref<AnalyticsContext> context_;
  std::string secret_;
};

// The shipped English texts, for the native dialogs the services show (undone by
// Localization::ResetForTests).
inline bool UseShippedEnglish() {
  Localization::ReadSettingsText(
      "<localization><fonts/><languages default='en'><language code='en'/></languages>"
      "<glyphSet1/><glyphSet2/><glyphSet3/></localization>",
      "test");
  Localization::SetLanguage(Localization::GetLanguageAt(0), false);
  const std::string path = (std::filesystem::path(SourceRoot()) / "assets/data/languages/en.xml").string();
  return Localization::LoadDictionaryText(FileUtils::ReadAllText(path), path);
}

}  // namespace riposte::testing
