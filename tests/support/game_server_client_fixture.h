#pragma once
// The online client against the project's game server, in this process over loopback: the
// shipped game started, the online test hosts in, a server with the given players and a client
// that finds it through its server list. Login and a bounded pump for the tests' waits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "online/online_services.h"
#include "online/online_notifier.h"
#include "online/online_session.h"
#include "profile/game_data.h"
#include "protocol/command_table.h"
#include "support/online_test_hosts.h"
#include "tests/support/profile_files_fixture.h"
#include "server/game_server.h"
#include "ui/text/localization.h"

namespace riposte::testing {

class GameServerClientTest : public ShippedDefinitionsTest {
 protected:
  void SetUp() override {
    ShippedDefinitionsTest::SetUp();
    Localization::Init();
    protocol::CommandTypeRegistry::RegisterAll();
    StartGame();
    OnlineServices::ResetForTests();
  }
  // The server with its seed and script lines, then the client pointed at it.
  void StartServerAndClient(int seed, std::initializer_list<const char*> lines) {
    OnlineTestHosts().Install();
    game_server::ServerOptions options;
    options.seed = seed;
    options.manual_clock_ms = manualClockMs_;
    server_ = std::make_unique<game_server::GameServer>(options);
    server_->Start({0, -1});
    server_->RunThread();
    // The daily quests the shipped content gives, as the runner's server hands them out.
    const auto quests = server_->AddContentQuests(RIPOSTE_TEST_ASSETS "/data/content");
    ASSERT_FALSE(quests) << *quests;
    for (const char* line : lines) {
      const auto error = server_->Execute(line);
      ASSERT_FALSE(error) << error->Text();
    }
    OnlineNotifier::SetOnlineMode(true);
    client_ = OnlineClient::Instance();
    client_->SetSettings(OnlineSettings{});
    ServerListProvider& list = client_->ServerList();
    list.SetAddressSource([] { return std::optional<std::string>("local"); });
    list.SetPoster([port = server_->port()](const std::string&, const std::string&, ServerListProvider::Done done) {
      done(true, "{\"127.0.0.1:" + std::to_string(port) + "\": 1}");
    });
    OnlineClient::Ready().Add(this, [this] { ++ready_; });
  }
  void TearDown() override {
    OnlineClient::Ready().RemoveAll(this);
    client_.reset();
    OnlineClient::ResetForTests();
    if (server_) server_->Stop();
    OnlineTestHosts::Remove();
    OnlineServices::ResetForTests();
    ShippedDefinitionsTest::TearDown();
  }
  // Frames until the condition holds, waiting on the client's queue between them; bounded (a
  // starved server thread on a loaded machine uses the length: 600 frames give it 12 s).
  bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) {
      client_->WaitForEvents(std::chrono::milliseconds(20));
      Frame();
    }
    return done();
  }
  bool LogIn(const char* user) {
    const int before = ready_;
    GameData::Instance().SetUserId(user);
    client_->Start();
    return Pump([&] { return ready_ > before; });
  }

  // Set before StartServerAndClient: the server clock stands there and moves by AdvanceClock.
  std::optional<std::int64_t> manualClockMs_;
  std::unique_ptr<game_server::GameServer> server_;
  std::shared_ptr<OnlineClient> client_;
  int ready_ = 0;
};

}  // namespace riposte::testing
