#pragma once
// What the game server keeps past a restart, in one SQLite file: the players (their records,
// uploaded profiles among them, and whose user they are), the clans and the pending grants. The
// server writes a player when its user's last connection closes and everything at each flush
// and at its stop; a restarted server on the same file finds them again. Loop thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/clan_model.h"
#include "server/grant_pages.h"
#include "server/player_book.h"

struct sqlite3;

namespace riposte::game_server {

class ServerStore {
 public:
  // A stored record larger than this is not read (the file is outside input too).
  static constexpr std::size_t kMaxRecordBytes = 1024 * 1024;

  // Opens the file, making it and its tables when missing; an empty path opens a temporary
  // database that is gone when the store closes. Throws std::runtime_error naming the file.
  explicit ServerStore(const std::string& path);
  ~ServerStore();
  ServerStore(const ServerStore&) = delete;
  ServerStore& operator=(const ServerStore&) = delete;

  // The user's own (or linked) player's id; none when it holds none.
  std::optional<std::int64_t> PlayerIdOf(std::string_view user, bool linked);
  // The player of that id and the user it belongs to ("" for none), none when not stored.
  struct StoredPlayer {
    ServerPlayer player;
    std::string user;
    bool linked = false;
  };
  std::optional<StoredPlayer> LoadPlayer(std::int64_t id);
  void SavePlayer(const ServerPlayer& player, std::string_view user, bool linked);
  std::int64_t LargestPlayerId();

  void SaveClans(const std::map<std::int64_t, ServerClan>& clans, std::int64_t next_id);
  // The stored clans; next_id is left as it is without any.
  std::map<std::int64_t, ServerClan> LoadClans(std::int64_t& next_id);

  void SaveGrants(const std::map<std::string, std::vector<PendingGrant>, std::less<>>& grants, std::int64_t next_id);
  std::map<std::string, std::vector<PendingGrant>, std::less<>> LoadGrants(std::int64_t& next_id);

  // Several saves in one transaction.
  void Begin();
  void Commit();

  // The record's text and back; a text that is not one gives none.
  static std::string PlayerText(const ServerPlayer& player);
  static std::optional<ServerPlayer> PlayerFromText(std::string_view text);

 private:
  void Run(const char* sql);
  std::optional<std::int64_t> Meta(const char* key);
  void SetMeta(const char* key, std::int64_t value);

  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace riposte::game_server
