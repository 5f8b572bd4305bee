#pragma once
// The game server's script: one command per line, read from a file, the console or a test. Faults
// use the same words on the command line (--faults, clauses separated by ';').
//
//   fault KIND [VALUE] [on COMMAND] [times N] [chance PERCENT]
//   clear faults
//   player USER NICKNAME [dan N] [gems N] [cheater] [medal SEASON START_MS PLACE]...
//                                 season medals in the player's public stats (at most 64)
//   link USER NICKNAME            a second player the user may switch to
//   restart IN_MS                 RestartNotice to every logged-in client
//   kick [USER]                   Kicked (another session) to one user or all
//   ban USER MS                   Kicked with a ban of MS (-1: no end)
//   update USER [dan N]           PlayerUpdated and ShortPlayerUpdated of the user's player (at dan N)
//   clock SHIFT_MS                shifts the server clock
//   drop                          closes every connection
//   list ok | empty | status CODE | body TEXT | close
//   chunk STATUS [times N]        the back office's answer to the next N journal chunks (1
//                                 without times; "ok" confirms, and answers once none is left)
//   pack NAME GEMS [currency NAME AMOUNT] [item NAME COUNT]... [gives CURRENCY AMOUNT]...
//                                 a pack BuyPack sells (for gems or the currency), its items and
//                                 the currencies it adds
//   start [KEY VALUE]...          the start form's reply: the ok status and a body of these
//                                 members as texts (none: an empty body)
//   start raw TEXT                the start form's reply as it stands
//   at MS COMMAND...              runs the command MS after it was read
//
// The raid model (times after a battle's start are on the server clock):
//   raid boss ID hp HP [cooldown S] [skip S GEMS] [time MS] [members N] [factor F]
//   raid place BOSS LAST [rating R] [gems G] [loot NAME]   reward of places up to LAST
//   raid participant BOSS NICKNAME        a scripted player in every battle against the boss
//   raid wait MS                          the matcher's wait before it starts a battle
//   raid round BOSS NICKNAME AFTER DAMAGE the participant finishes a round (RaidRoundFinished)
//   raid leave BOSS NICKNAME AFTER        the participant leaves (RaidPlayerUpdated)
//   raid start BOSS NICKNAME AFTER        the participant begins a round (RaidPlayerUpdated)
//   raid presence BOSS NICKNAME AFTER online|offline   its presence (ShortPlayerUpdated)
//   raid notice BOSS AFTER                RaidBattleNotice
//   raid end BOSS AFTER                   the battle finishes (RaidBattleUpdated)
//
// The clan model (USER is a player made by a player line, or * for every online player in no
// clan; its pushes go to every online member):
//   clan create ID NAME [level N] [request] [rating N] [icon CODE]   a clan (free unless request)
//   clan member ID USER [role R] [rating N]   the user's player in the clan (role 4 by default)
//   clan permission KEY LEVEL              the level a key needs
//   clan rolelevel ROLE LEVEL              the level of a role
//   clan price GEMS                        what founding a clan costs
//   clan join ID USER                      the player joins (ClanMemberJoined)
//   clan leave USER                        the player leaves (ClanMemberLeft)
//   clan kick USER [by USER]               the player is kicked (ClanMemberKicked)
//   clan role USER ROLE [by USER]          the role changes (ClanRoleChanged)
//   clan leader USER                       the player leads the clan (ClanLeaderChanged)
//   clan rating USER RATING                the member's rating (ClanMemberRatingChanged)
//
// Clan raids and chat of scripted members (USER as above; give "at MS" for scripted times):
//   clanraid open USER BOSS                the user opens a raid of its clan (ClanRaidCreated)
//   clanraid join USER BOSS                the user joins its clan's raid against the boss
//   clanraid leave USER | start USER | disband USER   the user's raid (ClanRaidUpdated, Removed)
//   chat CHANNEL USER TEXT...              a chat line (1 common, 2 raid battle, 3 clan)
//   mute USER CHANNEL MS                   mutes the user for MS (-1: for good, 0: lifts it)
//
// The league model (USER as above; the league holds every entry given):
//   league id ID [season S] [ends MS]      the current league: id, season, end MS after now
//   league player USER RATING [prev P]     the user's entry (* every online user not named)
//   league previous ID [season S]          the previous season's league GetLeague answers
//   league push                            League to every client
//   season start [gain N]                  SeasonStarted with a currency delta of N
//   season finish [dan N] [changed] [loot CONTAINER] [gems G]   SeasonFinished: the current
//                                          league, the new dan, a reward of the container and gems
//   season clan ID RATING [previous]       a row of the (previous) season's clans leaderboard;
//                                          equal ratings are ties, rows stay in script order
// GetSeasonLeaderboard answers the current league's entries (players) and the clan rows of the
// season asked for; the previous season's players are the entries "league previous" kept.
//
// Errors name the line and the column of the word at fault.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riposte::game_server {

enum class FaultKind {
  Delay,            // VALUE ms before the answer goes
  Drop,             // no answer
  Duplicate,        // the answer twice
  Reorder,          // the answer held back until the next one has gone
  Error,            // status VALUE instead of the answer
  Corrupt,          // the body's bytes inverted
  Cut,              // the body cut to half its length
  Split,            // the frame written VALUE bytes at a time
  CloseAfter,       // the connection closed once VALUE more frames have gone
  CloseInside,      // the connection closed halfway through the answer's frame
  SilentHandshake,  // the handshake never answered
  Refuse,           // a new connection closed at once
};

std::string_view FaultKindName(FaultKind kind);

struct FaultRule {
  FaultKind kind = FaultKind::Drop;
  std::int64_t value = 0;
  std::string command;  // empty: every command
  int times = -1;       // -1: no limit
  int chance = 100;     // percent per answer, drawn from the server's seeded generator
};

enum class ListAnswer { Ok, Empty, Status, Body, Close };

struct RaidLine {
  enum class What { Boss, Place, Participant, Wait, Round, Leave, Notice, End, Start, Presence };
  What what = What::Boss;
  std::int32_t boss = 0;
  // Boss.
  std::int32_t hp = 0;
  std::int32_t cooldown_s = 0;
  std::int32_t skip_step_s = 0;
  std::int32_t skip_gems = 0;
  std::int64_t time_ms = 3600000;
  std::int32_t members = 10;
  float factor = 0.0f;
  // Place.
  std::int32_t last_place = 0;
  std::int32_t rating = 0;
  std::int32_t gems = 0;
  std::string loot;
  // Participant and timed pushes; Wait keeps its time in after_ms.
  std::string nickname;
  std::int64_t after_ms = 0;
  std::int32_t damage = 0;
};

struct ClanLine {
  enum class What { Create, Member, Permission, RoleLevel, Price, Join, Leave, Kick, Role, Leader, Rating };
  What what = What::Create;
  std::int64_t clan = 0;
  std::string name;  // Create: the clan's name; Permission: the key
  std::int32_t level = 1;
  bool by_request = false;
  std::int32_t rating_to_join = 0;
  std::string icon;
  std::string user;
  std::string by;  // the initiator's user; empty: the clan's leader
  std::int32_t role = 4;
  std::int32_t value = 0;  // Member, Rating: the rating; Permission, RoleLevel: the level; Price
};

struct ClanRaidLine {
  enum class What { Open, Join, Leave, Start, Disband };
  What what = What::Open;
  std::string user;
  std::int32_t boss = 0;
};

struct ChatLine {
  bool mute = false;
  std::int32_t channel = 3;
  std::string user;
  std::string text;
  std::int64_t ms = 0;  // Mute: its length
};

// A pack the server sells: its gem price, or its price in one server currency, and the
// consumables its loot gives.
struct PackLine {
  std::string name;
  std::int32_t gems = 0;
  std::string currency;
  std::int32_t currencyAmount = 0;
  std::vector<std::pair<std::string, std::int32_t>> items;
  // Currencies the pack adds to the buyer's ("gives").
  std::vector<std::pair<std::string, std::int32_t>> gives;
  static constexpr std::size_t kMaxItems = 16;
};

struct LeagueLine {
  enum class What { Id, Player, Previous, Push, SeasonStart, SeasonFinish, SeasonClan };
  What what = What::Id;
  std::int64_t id = 0;
  std::int32_t season = 1;
  std::int64_t ends_ms = 0;
  std::string user;
  std::int32_t rating = 0;
  std::int32_t prev_day_place = 0;
  std::int32_t value = 0;  // SeasonStart: the gain; SeasonFinish: the dan (0: unchanged)
  bool changed = false;
  // SeasonFinish: the reward's loot (none without a container or gems); SeasonClan: the row's
  // clan is `id`, its rating `rating`, and `previous` picks the previous season.
  std::string container;
  std::int32_t gems = 0;
  bool previous = false;
};

struct ScriptCommand {
  enum class Kind {
    Fault,
    ClearFaults,
    Player,
    Link,
    Restart,
    Kick,
    Ban,
    Update,
    Clock,
    Drop,
    List,
    Raid,
    Pack,
    Clan,
    ClanRaid,
    Chat,
    Chunk,
    Start,
    League,
    Quest,
    Backup,
    News
  };
  Kind kind = Kind::Drop;
  std::int64_t after_ms = 0;  // "at MS"
  FaultRule fault;
  std::string user;
  std::string text;
  std::int64_t number = 0;
  std::int32_t dan = 1;
  std::int32_t gems = 100;
  bool cheater = false;
  // "medal SEASON START_MS PLACE" of a player line, in the line's order.
  struct Medal {
    std::int32_t season = 0;
    std::int64_t start_ms = 0;
    std::int32_t place = 0;
  };
  std::vector<Medal> medals;
  static constexpr std::size_t kMaxMedals = 64;
  ListAnswer list = ListAnswer::Ok;
  RaidLine raid;
  PackLine pack;
  ClanLine clan;
  ClanRaidLine clan_raid;
  ChatLine chat;
  // "quest USER ID PROGRESS": the quest's id (number holds the progress added).
  std::int32_t quest_id = 0;
  LeagueLine league;
  // "backup none" or "backup FILE version V level N time T [digest D]": the held backup, its
  // file read when the line runs; "news NAME FILE": a news file (user holds the name, text the file).
  struct BackupLine {
    bool none = false;
    std::string version;
    std::int32_t level = 0;
    std::int64_t time = 0;
    std::string digest;
  } backup;

  // A start reply's body holds at most this many members.
  static constexpr std::size_t kMaxStartMembers = 32;
};

struct ScriptError {
  int line = 0;
  int column = 0;
  std::string message;
  // "LINE:COLUMN: message"
  std::string Text() const;
};

struct ScriptResult {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;  // the first one; no command is kept then
};

class ScriptReader {
 public:
  static constexpr std::size_t kMaxLineBytes = 512;
  static constexpr std::size_t kMaxLines = 4096;
  static constexpr std::size_t kMaxScriptBytes = 256 * 1024;

  // A whole script (a file's text): every line, or the first error.
  static ScriptResult ReadText(std::string_view text);
  // One line; no command for a blank line or a comment (#).
  static ScriptResult ReadLine(std::string_view line, int number = 1);
  // Fault clauses separated by ';', each the words after "fault".
  static ScriptResult ReadFaults(std::string_view clauses);
};

}  // namespace riposte::game_server
