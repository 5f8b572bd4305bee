// The game server's store over loopback: players who leave are written and freed from memory,
// and a server started again on the same file finds their players, uploaded profiles, clans and
// pending grants. A file that is no store refuses the start, naming it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "tests/server/raw_game_client.h"
#include "server/game_server.h"
#include "server/load_run.h"
#include "server/server_store.h"

namespace riposte::game_server {
namespace {

using testing::RawGameClient;
namespace p = protocol;

// A fresh folder under the system's temporary one.
std::filesystem::path TempFolder(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (name + "_XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

std::unique_ptr<GameServer> StartOn(const std::string& store) {
  ServerOptions options;
  options.seed = 11;
  options.store = store;
  auto server = std::make_unique<GameServer>(options);
  server->Start({0, 0});
  server->RunThread();
  return server;
}

// Runs on the loop and waits for it, bounded.
template <class Action>
auto OnLoop(GameServer& server, Action action) {
  using Result = decltype(action());
  auto done = std::make_shared<std::promise<Result>>();
  auto result = done->get_future();
  server.Post([done, action] { done->set_value(action()); });
  EXPECT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  return result.get();
}

template <class Condition>
bool OnLoopReaches(GameServer& server, Condition condition) {
  return server.WaitUntil([&] { return OnLoop(server, condition); }, std::chrono::seconds(20));
}

p::Bytes Profile(int user, std::size_t size) {
  p::Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((user * 31 + i) & 0xff);
  return bytes;
}

TEST(ServerStoreTest, PlayersWhoLeaveAreFreedAndARestartedServerFindsThemTheirClansAndGrants) {
  const auto dir = TempFolder("server_store");
  const std::string file = (dir / "players.db").string();
  constexpr int kPlayers = 2000;
  std::int64_t keeperId = 0;
  {
    auto server = StartOn(file);
    ASSERT_FALSE(server->Execute("clan create 5 Keepers"));
    ASSERT_FALSE(RaiseOpenFileLimit(256));
    for (int i = 0; i < kPlayers; ++i) {
      // The server closes its end of the ones that left as it reads their close: a bounded
      // number stays open at once.
      if (i % 100 == 0) {
        ASSERT_TRUE(OnLoopReaches(*server, [&server] { return server->stats().open < 64; })) << i;
      }
      RawGameClient client(server->port());
      const std::string user = "user-" + std::to_string(i);
      ASSERT_TRUE(client.Join(user)) << user;
      p::CreatePlayerRequest create;
      create.set_nickname("Keeper" + std::to_string(i));
      client.Request(p::Command::CreatePlayer, create);
      const auto made = client.NextMessage().Body<p::ExtendedPlayer>();
      ASSERT_TRUE(made && made->get_primary_player()) << user;
      if (i == 3) keeperId = made->get_primary_player()->get_public_player()->get_short_player()->get_player_id();
      p::UpdateClientProfileRequest profile;
      profile.set_client_profile(Profile(i, i % 100 == 0 ? 64 * 1024 : 512));
      client.Request(p::Command::UpdateClientProfile, profile);
      ASSERT_EQ(client.NextMessage().header.status, 0) << user;
      // The client goes when it leaves this scope.
    }
    // Each leaver's players are written and go: none is held once all have left.
    EXPECT_TRUE(OnLoopReaches(*server, [&server] { return server->players().held() == 0; }))
        << OnLoop(*server, [&server] { return server->players().held(); }) << " players still held";
    // A player who is away still joins a clan by script, read back from the store.
    ASSERT_FALSE(server->Execute("clan member 5 user-3 role 1"));
    server->AddGrant("user-7", "gems", "player", 75);
    EXPECT_TRUE(OnLoop(*server, [&server] { return server->players().held() == 1; })) << "the clan line has run";
    server->Stop();
  }
  auto again = StartOn(file);
  RawGameClient keeper(again->port());
  ASSERT_TRUE(keeper.Join("user-3"));
  keeper.Request(p::Command::GetPlayer, p::NullDTO());
  const auto players = keeper.NextMessage().Body<p::ExtendedPlayer>();
  ASSERT_TRUE(players && players->get_primary_player());
  const auto& shortPlayer = players->get_primary_player()->get_public_player()->get_short_player();
  EXPECT_EQ(shortPlayer->get_nickname(), std::optional<std::string>("Keeper3"));
  EXPECT_EQ(shortPlayer->get_clan_id(), 5);
  p::PlayerId asked;
  asked.set_value(static_cast<std::int64_t>(keeperId) + 97);  // user-100's, with the largest profile
  keeper.Request(p::Command::GetPublicPlayer, asked);
  const auto big = keeper.NextMessage().Body<p::PublicPlayer>();
  ASSERT_TRUE(big && big->get_client_profile());
  EXPECT_EQ(*big->get_client_profile(), Profile(100, 64 * 1024));
  p::Int64 clan;
  clan.set_value(5);
  keeper.Request(p::Command::GetClan, clan);
  const auto keepers = keeper.NextMessage().Body<p::Clan>();
  ASSERT_TRUE(keepers);
  EXPECT_EQ(keepers->get_name(), std::optional<std::string>("Keepers"));
  ASSERT_EQ(keepers->get_members().size(), 1u);
  EXPECT_EQ(keepers->get_members()[0]->get_player_id(), keeperId);
  const auto grants = again->pending_grants("user-7");
  ASSERT_EQ(grants.size(), 1u);
  EXPECT_EQ(grants[0].amount, 75);
  // A new player gets an id of its own, past the stored ones.
  RawGameClient fresh(again->port());
  ASSERT_TRUE(fresh.Join("user-new"));
  p::CreatePlayerRequest create;
  create.set_nickname("Newcomer");
  fresh.Request(p::Command::CreatePlayer, create);
  const auto made = fresh.NextMessage().Body<p::ExtendedPlayer>();
  ASSERT_TRUE(made && made->get_primary_player());
  EXPECT_GT(made->get_primary_player()->get_public_player()->get_short_player()->get_player_id(),
            keeperId + kPlayers - 4);
  again->Stop();
  std::filesystem::remove_all(dir);
}

TEST(ServerStoreTest, AFileThatIsNoStoreRefusesTheStartNamingIt) {
  const auto dir = TempFolder("server_store_bad");
  const std::string file = (dir / "not_a_store.db").string();
  std::ofstream(file) << "this is a text file, not a database, and it is long enough to be read as a header";
  ServerOptions options;
  options.store = file;
  GameServer server(options);
  try {
    server.Start({0, -1});
    FAIL() << "started on a text file";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

TEST(ServerStoreTest, ARecordTheStoreCannotReadIsNoPlayer) {
  ServerPlayer player;
  player.id = 9;
  player.nickname = "Round";
  player.consumables = {{"potion", 3}};
  player.client_profile = {1, 2, 3};
  const std::string text = ServerStore::PlayerText(player);
  const auto back = ServerStore::PlayerFromText(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->nickname, "Round");
  EXPECT_EQ(back->consumables, player.consumables);
  EXPECT_EQ(back->client_profile, player.client_profile);
  for (const char* bad : {"", "[]", "{\"id\":1}", "{\"id\":\"x\"}", "not json"}) {
    EXPECT_FALSE(ServerStore::PlayerFromText(bad)) << bad;
  }
}

}  // namespace
}  // namespace riposte::game_server
