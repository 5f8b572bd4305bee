/*
 * Keeps players, clans and pending grants in SQLite tables: a player or a clan is a row with one
 * JSON text, a grant a row of plain columns. Saving turns objects into text and binds it to
 * prepared statements; loading goes the other way and checks sizes and types before it hands an
 * object back. SQL failures throw std::runtime_error, while a stored row that cannot be read gives
 * none or is skipped, so one bad row does not stop the rest. Players are saved row by row, clans
 * and grants as whole tables together with their next id in meta. The constructor opens the one
 * connection these steps share, and saves that belong together go between Begin and Commit.
 */
#include "server/server_store.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

#include "protocol/player_messages.h"
#include "protocol/protocol_serializer.h"

namespace riposte::game_server {
namespace {

using nlohmann::json;

// What one record may hold: a stored file is outside input.
constexpr std::size_t kMaxListEntries = 4096;

// One prepared query, finalized when it leaves scope. There is no reset, so an object serves a
// single run: loops that insert make a new one for each row. Parameters count from 1 in Bind,
// columns from 0 in Int and Text.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    // When preparing fails SQLite leaves the statement null, so throwing here, which skips the
    // destructor, leaks nothing.
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("the store cannot run its query: ") + sqlite3_errmsg(db));
    }
  }
  // Must run before the connection closes: sqlite3_close refuses while a statement is still open.
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& Bind(int at, std::int64_t value) {
    sqlite3_bind_int64(statement_, at, value);
    return *this;
  }
  Statement& Bind(int at, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary such as the result of dump()
    // may be bound. The length is passed because a string_view need not end in a zero.
    sqlite3_bind_text(statement_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // True means a row is ready to read, false that the query has finished. An insert or delete
  // gives false on success; anything else, such as a broken constraint or a lock held past the
  // busy timeout, throws.
  bool Step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
      throw std::runtime_error(std::string("the store failed: ") + sqlite3_errmsg(sqlite3_db_handle(statement_)));
    }
    return false;
  }
  std::int64_t Int(int column) { return sqlite3_column_int64(statement_, column); }
  // The column's text; none beyond the record bound.
  std::optional<std::string> Text(int column) {
    // The text is asked for before its size, because that call may convert the value and the size
    // must be that of the converted text. An SQL NULL comes back as an empty string, not as none.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    if (size < 0 || static_cast<std::size_t>(size) > ServerStore::kMaxRecordBytes) return std::nullopt;
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// JSON text must be valid UTF-8, which raw profile and loot bytes need not be, so they are stored
// as two lowercase digits a byte. Byte 175 gives 175 >> 4 = 10 and 175 & 15 = 15, written "af".
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

// Reverses Hex: "af" gives 10 * 16 + 15 = 175. An odd length or a character other than 0-9 and
// a-f, capitals included, gives none; empty text gives an empty vector, which is not a failure.
std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = digit(text[i]);
    const int low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return out;
}

// Writes each pair as a two-element array, so order and repeated names survive, which an object
// keyed by name would not keep. Starting from json::array() makes an empty list "[]" and not null,
// which ItemsOf would refuse.
json Items(const std::vector<std::pair<std::string, std::int32_t>>& items) {
  json list = json::array();
  for (const auto& [name, count] : items) list.push_back({name, count});
  return list;
}

// Throws on a wrong shape or an oversized list; PlayerFromText catches that and refuses the whole
// record. Elements after the first two of an item are ignored.
std::vector<std::pair<std::string, std::int32_t>> ItemsOf(const json& list) {
  std::vector<std::pair<std::string, std::int32_t>> items;
  if (!list.is_array() || list.size() > kMaxListEntries) throw std::runtime_error("a list");
  for (const json& item : list) items.emplace_back(item.at(0).get<std::string>(), item.at(1).get<std::int32_t>());
  return items;
}

}  // namespace

ServerStore::ServerStore(const std::string& path) : path_(path) {
  // SQLITE_OPEN_NOFOLLOW refuses a path that is a symbolic link.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr) !=
      SQLITE_OK) {
    // A failed open usually still leaves a handle that holds the message and has to be closed, so
    // the text is copied first. The handle is null only when SQLite could not allocate it.
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("the store " + (path.empty() ? std::string("(temporary)") : path) + " cannot be opened: " + why);
  }
  sqlite3_busy_timeout(db_, 2000);
  try {
    Run("PRAGMA journal_mode=WAL");
    Run("PRAGMA synchronous=NORMAL");
    Run("CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, user TEXT NOT NULL, linked INTEGER NOT NULL, "
        "record TEXT NOT NULL)");
    // Serves the lookup in PlayerIdOf and the delete in SavePlayer. It is not unique because
    // players without a user share the empty name; SavePlayer keeps the one-per-user rule instead.
    Run("CREATE INDEX IF NOT EXISTS players_by_user ON players (user, linked)");
    Run("CREATE TABLE IF NOT EXISTS clans (id INTEGER PRIMARY KEY, record TEXT NOT NULL)");
    Run("CREATE TABLE IF NOT EXISTS grants (id INTEGER PRIMARY KEY, user TEXT NOT NULL, name TEXT NOT NULL, "
        "target TEXT NOT NULL, amount INTEGER NOT NULL)");
    Run("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
  } catch (const std::runtime_error& e) {
    // A constructor that throws never reaches the destructor, so the connection has to be closed
    // here.
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("the store " + path + ": " + e.what());
  }
}

ServerStore::~ServerStore() { sqlite3_close(db_); }

// For fixed SQL without values; values go through Statement. Result rows are dropped. SQLite
// allocates the error text, so it is copied and then released with sqlite3_free before the throw.
void ServerStore::Run(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error ? error : "unknown";
    sqlite3_free(error);
    throw std::runtime_error(why);
  }
}

// SQLite does not nest transactions, so a second Begin before Commit throws. Outside a transaction
// each statement commits by itself, and the delete that starts SaveClans or SaveGrants could then
// last without the inserts after it.
void ServerStore::Begin() { Run("BEGIN"); }
void ServerStore::Commit() { Run("COMMIT"); }

// None means the key was never written, which callers can tell apart from a stored 0.
std::optional<std::int64_t> ServerStore::Meta(const char* key) {
  Statement q(db_, "SELECT value FROM meta WHERE key = ?");
  q.Bind(1, std::string_view(key));
  if (!q.Step()) return std::nullopt;
  return q.Int(0);
}

void ServerStore::SetMeta(const char* key, std::int64_t value) {
  Statement q(db_, "INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  q.Bind(1, std::string_view(key)).Bind(2, value).Step();
}

// The member names here and in PlayerFromText must change together: the reader demands each one,
// so a newly added name makes records written earlier unreadable unless the reader allows for its
// absence.
std::string ServerStore::PlayerText(const ServerPlayer& p) {
  json mutes = json::array();
  // Channels are numbers and JSON object keys are texts, so mutes are stored as [channel, until]
  // pairs.
  for (const auto& [channel, until] : p.mutes) mutes.push_back({channel, until});
  json vars = json::object();
  for (const auto& [key, value] : p.vars) vars[key] = value;
  json quests = json::array();
  for (const ServerQuest& q : p.quests) {
    quests.push_back({{"id", q.id}, {"cur", q.cur}, {"max", q.max}, {"finish", q.finishMs}, {"renew", q.lastRenewMs},
                      {"coins", q.coins}, {"gems", q.gems}, {"rating", q.rating}, {"items", Items(q.items)}});
  }
  json packs = json::array();
  for (const auto& [id, loot] : p.pack_requests) {
    // A request without loot keeps its id, with empty text in place of the bytes.
    packs.push_back({id, loot ? Hex(protocol::ProtocolSerializer::Serialize(*loot)) : std::string()});
  }
  const json record = {{"id", p.id},
                       {"nickname", p.nickname},
                       {"dan", p.dan},
                       {"gems", p.gems},
                       {"permissions", p.permissions},
                       {"tutorial", p.tutorial},
                       {"battle", p.last_battle_id},
                       {"clan", p.clan_id},
                       {"rating", p.rating},
                       {"mutes", mutes},
                       {"vars", vars},
                       {"profile", Hex(p.client_profile)},
                       {"currencies", Items(p.currencies)},
                       {"consumables", Items(p.consumables)},
                       {"quests", quests},
                       {"next_quest", p.nextQuest},
                       {"video_views", p.video_views},
                       {"packs", packs}};
  return record.dump();
}

// Gives a complete player or none: a half-read one could be saved back over the stored record.
// Counts are checked before the entries are copied, against the same limits PlayerBook declares
// where it has one.
std::optional<ServerPlayer> ServerStore::PlayerFromText(std::string_view text) {
  if (text.size() > kMaxRecordBytes) return std::nullopt;
  // The false turns off parse exceptions; broken text gives a discarded value, which the is_object
  // test then refuses.
  const json record = json::parse(text, nullptr, false);
  if (!record.is_object()) return std::nullopt;
  try {
    ServerPlayer p;
    p.id = record.at("id").get<std::int64_t>();
    p.nickname = record.at("nickname").get<std::string>();
    p.dan = record.at("dan").get<std::int32_t>();
    p.gems = record.at("gems").get<std::int32_t>();
    p.permissions = record.at("permissions").get<std::int32_t>();
    p.tutorial = record.at("tutorial").get<std::int64_t>();
    p.last_battle_id = record.at("battle").get<std::int64_t>();
    p.clan_id = record.at("clan").get<std::int64_t>();
    p.rating = record.at("rating").get<std::int32_t>();
    const json& mutes = record.at("mutes");
    if (!mutes.is_array() || mutes.size() > kMaxListEntries) return std::nullopt;
    for (const json& mute : mutes) p.mutes[mute.at(0).get<std::int32_t>()] = mute.at(1).get<std::int64_t>();
    const json& vars = record.at("vars");
    if (!vars.is_object() || vars.size() > PlayerBook::kMaxVars) return std::nullopt;
    for (const auto& [key, value] : vars.items()) p.vars[key] = value.get<std::string>();
    const auto profile = FromHex(record.at("profile").get<std::string>());
    if (!profile) return std::nullopt;
    p.client_profile = *profile;
    p.currencies = ItemsOf(record.at("currencies"));
    p.consumables = ItemsOf(record.at("consumables"));
    const json& quests = record.at("quests");
    if (!quests.is_array() || quests.size() > kMaxListEntries) return std::nullopt;
    for (const json& q : quests) {
      ServerQuest quest;
      quest.id = q.at("id").get<std::int32_t>();
      quest.cur = q.at("cur").get<std::int32_t>();
      quest.max = q.at("max").get<std::int32_t>();
      quest.finishMs = q.at("finish").get<std::int64_t>();
      quest.lastRenewMs = q.at("renew").get<std::int64_t>();
      quest.coins = q.at("coins").get<std::int32_t>();
      quest.gems = q.at("gems").get<std::int32_t>();
      quest.rating = q.at("rating").get<std::int32_t>();
      quest.items = ItemsOf(q.at("items"));
      p.quests.push_back(std::move(quest));
    }
    p.nextQuest = record.at("next_quest").get<std::size_t>();
    const json& views = record.at("video_views");
    if (!views.is_array() || views.size() > PlayerBook::kMaxVideoViews) return std::nullopt;
    p.video_views = views.get<std::vector<std::int64_t>>();
    const json& packs = record.at("packs");
    if (!packs.is_array() || packs.size() > PlayerBook::kMaxPackRequests) return std::nullopt;
    for (const json& pack : packs) {
      const auto bytes = FromHex(pack.at(1).get<std::string>());
      if (!bytes) return std::nullopt;
      p.pack_requests.emplace_back(pack.at(0).get<std::string>(),
                                   protocol::ProtocolSerializer::Deserialize<protocol::Loot>(*bytes));
    }
    return p;
  } catch (const std::exception&) {
    // A member missing or of another type, or a loot that does not decode.
    return std::nullopt;
  }
}

// Reads only the first match. SavePlayer leaves at most one row for a named user and linked value,
// so no order is needed.
std::optional<std::int64_t> ServerStore::PlayerIdOf(std::string_view user, bool linked) {
  Statement q(db_, "SELECT id FROM players WHERE user = ? AND linked = ?");
  q.Bind(1, user).Bind(2, std::int64_t{linked ? 1 : 0});
  if (!q.Step()) return std::nullopt;
  return q.Int(0);
}

std::optional<ServerStore::StoredPlayer> ServerStore::LoadPlayer(std::int64_t id) {
  Statement q(db_, "SELECT user, linked, record FROM players WHERE id = ?");
  q.Bind(1, id);
  if (!q.Step()) return std::nullopt;
  const std::optional<std::string> user = q.Text(0);
  const std::optional<std::string> text = q.Text(2);
  if (!user || !text) return std::nullopt;
  std::optional<ServerPlayer> player = PlayerFromText(*text);
  // The id is stored both as the row's key and inside the record; a row where the two differ is
  // treated as not stored.
  if (!player || player->id != id) return std::nullopt;
  return StoredPlayer{std::move(*player), *user, q.Int(1) != 0};
}

// The delete comes first and spares the player's own row, which the upsert then rewrites. If "ann"
// owns player 7 and player 9 is saved as her own, row 7 goes and row 9 stays; her linked player is
// untouched. Rows with an empty user are exempt, so many players without a user can be stored side
// by side.
void ServerStore::SavePlayer(const ServerPlayer& player, std::string_view user, bool linked) {
  // A user holds one own and one linked player: a newer one takes the place.
  Statement clear(db_, "DELETE FROM players WHERE user = ? AND linked = ? AND id != ? AND user != ''");
  clear.Bind(1, user).Bind(2, std::int64_t{linked ? 1 : 0}).Bind(3, player.id).Step();
  Statement q(db_,
              "INSERT INTO players (id, user, linked, record) VALUES (?, ?, ?, ?) ON CONFLICT(id) DO UPDATE SET "
              "user = excluded.user, linked = excluded.linked, record = excluded.record");
  q.Bind(1, player.id).Bind(2, user).Bind(3, std::int64_t{linked ? 1 : 0}).Bind(4, PlayerText(player)).Step();
}

std::int64_t ServerStore::LargestPlayerId() {
  // MAX over an empty table is NULL, which COALESCE turns into 0.
  Statement q(db_, "SELECT COALESCE(MAX(id), 0) FROM players");
  return q.Step() ? q.Int(0) : 0;
}

// Clearing the table first removes clans that are no longer in the map. The id lives only in the
// key column, and the next id goes to meta because the remaining rows cannot tell it once the
// newest clan is gone.
void ServerStore::SaveClans(const std::map<std::int64_t, ServerClan>& clans, std::int64_t next_id) {
  Run("DELETE FROM clans");
  for (const auto& [id, clan] : clans) {
    json members = json::array();
    for (const ServerClanMember& m : clan.members) members.push_back({m.player_id, m.role});
    const json record = {{"name", clan.name},       {"level", clan.level},         {"description", clan.description},
                         {"icon", clan.icon},       {"join_type", clan.join_type}, {"rating_to_join", clan.rating_to_join},
                         {"members", members}};
    Statement q(db_, "INSERT INTO clans (id, record) VALUES (?, ?)");
    q.Bind(1, id).Bind(2, record.dump()).Step();
  }
  SetMeta("next_clan", next_id);
}

std::map<std::int64_t, ServerClan> ServerStore::LoadClans(std::int64_t& next_id) {
  std::map<std::int64_t, ServerClan> clans;
  Statement q(db_, "SELECT id, record FROM clans");
  // Only clans that were accepted count toward the limit; skipped rows do not use it up.
  while (q.Step() && clans.size() < ClanModel::kMaxClans) {
    const std::optional<std::string> text = q.Text(1);
    if (!text) continue;
    const json record = json::parse(*text, nullptr, false);
    if (!record.is_object()) continue;
    try {
      ServerClan clan;
      clan.id = q.Int(0);
      clan.name = record.at("name").get<std::string>();
      clan.level = record.at("level").get<std::int32_t>();
      clan.description = record.at("description").get<std::string>();
      clan.icon = record.at("icon").get<std::string>();
      clan.join_type = record.at("join_type").get<std::int32_t>();
      clan.rating_to_join = record.at("rating_to_join").get<std::int32_t>();
      const json& members = record.at("members");
      if (!members.is_array() || members.size() > ClanModel::kMaxMembers) continue;
      for (const json& m : members) clan.members.push_back({m.at(0).get<std::int64_t>(), m.at(1).get<std::int32_t>()});
      // Reached only when every member was read, so a failure earlier leaves no partial clan in
      // the map.
      clans[clan.id] = std::move(clan);
    } catch (const std::exception&) {
      continue;  // a clan the store cannot read is left out
    }
  }
  // SaveClans writes the counter even for an empty map, so it comes back without any clan rows.
  // Only a store that never saved it leaves the caller's value alone.
  if (const auto next = Meta("next_clan")) next_id = *next;
  return clans;
}

// Flattens the map into one row per grant with the user repeated in each. The grant id is the
// table's key, so it must be unique across users; a repeated one makes Step throw.
void ServerStore::SaveGrants(const std::map<std::string, std::vector<PendingGrant>, std::less<>>& grants,
                             std::int64_t next_id) {
  Run("DELETE FROM grants");
  for (const auto& [user, list] : grants) {
    for (const PendingGrant& g : list) {
      Statement q(db_, "INSERT INTO grants (id, user, name, target, amount) VALUES (?, ?, ?, ?, ?)");
      q.Bind(1, g.id).Bind(2, user).Bind(3, g.name).Bind(4, g.target).Bind(5, g.amount).Step();
    }
  }
  SetMeta("next_grant", next_id);
}

std::map<std::string, std::vector<PendingGrant>, std::less<>> ServerStore::LoadGrants(std::int64_t& next_id) {
  std::map<std::string, std::vector<PendingGrant>, std::less<>> grants;
  // Ordering by id makes the result repeatable and decides which grants survive the limit below: a
  // user's lowest ids.
  Statement q(db_, "SELECT id, user, name, target, amount FROM grants ORDER BY id");
  while (q.Step()) {
    const auto user = q.Text(1);
    const auto name = q.Text(2);
    const auto target = q.Text(3);
    if (!user || !name || !target) continue;
    auto& list = grants[*user];
    // A row over the limit is left out of the result but stays in the table until the next
    // SaveGrants replaces everything with the map it is given.
    if (list.size() >= GrantBook::kMaxPerUser) continue;
    list.push_back({q.Int(0), *name, *target, q.Int(4)});
  }
  if (const auto next = Meta("next_grant")) next_id = *next;
  return grants;
}

}  // namespace riposte::game_server
