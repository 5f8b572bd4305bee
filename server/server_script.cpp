/*
 * Turns the lines of a server script into ScriptCommand values and points at the exact line and
 * column when one can't be read. Text goes through ReadOne, which checks the raw bytes, splits the
 * line into words and hands them to ReadCommand; that picks a reader by the first word, and the
 * reader fills the matching part of the command. The readers share one Line, whose cursor moves
 * forward as words are taken, so the order of the calls is the grammar. A bad word throws a
 * Failure, which ReadOne catches and stores as the result's error. Reading several lines or
 * clauses is all or nothing: the first error drops the commands gathered before it.
 */
#include "server/server_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "server/player_book.h"

namespace riposte::game_server {

namespace {

// The text is a view into the line being read, so a Word must not outlive that line; what a
// command keeps is copied into a std::string. Columns start at 1 and count bytes.
struct Word {
  std::string_view text;
  int column = 0;
};

// Thrown by Line::Fail and caught in ReadOne, so readers can give up at any depth without passing
// an error back through each call.
struct Failure {
  ScriptError error;
};

// Read in both directions: ReadFault goes from name to kind and FaultKindName from kind to name,
// so names and kinds must both stay unique. The size is written out: a new row needs a larger
// count, and a count that is too large would leave a row with an empty name.
constexpr std::array<std::pair<std::string_view, FaultKind>, 12> kFaultNames{{
    {"delay", FaultKind::Delay},
    {"drop", FaultKind::Drop},
    {"duplicate", FaultKind::Duplicate},
    {"reorder", FaultKind::Reorder},
    {"error", FaultKind::Error},
    {"corrupt", FaultKind::Corrupt},
    {"cut", FaultKind::Cut},
    {"split", FaultKind::Split},
    {"close-after", FaultKind::CloseAfter},
    {"close-inside", FaultKind::CloseInside},
    {"silent-handshake", FaultKind::SilentHandshake},
    {"refuse", FaultKind::Refuse},
}};

// A cursor over the words of one line. Reading moves next_ forward and there is no way back, so a
// reader that must look before it decides uses Peek or Accept.
class Line {
 public:
  // Splits on spaces and tabs, and a run of them counts as one gap. "at 50 drop" gives words at
  // columns 1, 4 and 7. A tab is one column wide, since columns are byte offsets plus one.
  Line(std::string_view text, int number) : text_(text), number_(number) {
    std::size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
      // Trailing blanks end here; without this check they would add an empty word at the end of
      // the line.
      if (i >= text.size()) break;
      const std::size_t start = i;
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
      words_.push_back({text.substr(start, i - start), static_cast<int>(start) + 1});
    }
  }

  // Being noreturn, it lets callers go on as if the check had passed. Column 0 is passed by the
  // checks on list sizes, which blame no single word.
  [[noreturn]] void Fail(int column, std::string message) const {
    throw Failure{{number_, column, std::move(message)}};
  }
  // One past the last byte, the place to point at when a word is missing.
  int EndColumn() const { return static_cast<int>(text_.size()) + 1; }

  bool AtEnd() const { return next_ >= words_.size(); }
  const Word* Peek() const { return AtEnd() ? nullptr : &words_[next_]; }
  // The argument names the thing wanted and ends up in the message, as in "expected the delay".
  Word Take(std::string_view what) {
    if (AtEnd()) Fail(EndColumn(), "expected " + std::string(what));
    return words_[next_++];
  }
  // The rest of the line from the next word on, as written.
  Word Rest(std::string_view what) {
    // Starts at the next word and keeps the blanks between and after the words: "hi  there" stays
    // with both spaces. At least one word must be left.
    const Word first = Take(what);
    // Marks all words as used, so the End check that follows passes.
    next_ = words_.size();
    return {text_.substr(static_cast<std::size_t>(first.column - 1)), first.column};
  }
  // Both bounds are inclusive, and the error names the value and the range.
  std::int64_t Number(std::string_view what, std::int64_t low, std::int64_t high) {
    const Word w = Take(what);
    std::int64_t value = 0;
    // from_chars takes plain decimal digits with an optional minus; a leading plus is refused.
    const auto [end, error] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), value);
    // The whole word must be used up, so "12x" fails although 12 was read. A value too large for
    // 64 bits also lands here and is reported as not being a number.
    if (error != std::errc() || end != w.text.data() + w.text.size()) {
      Fail(w.column, std::string(what) + " must be a number, not '" + std::string(w.text) + "'");
    }
    if (value < low || value > high) {
      Fail(w.column, std::string(what) + " " + std::to_string(value) + " is outside [" +
                         std::to_string(low) + ", " + std::to_string(high) + "]");
    }
    return value;
  }
  // Moves on only if the word matches exactly, case included. That makes a chain of Accept calls
  // work as a choice between optional keywords.
  bool Accept(std::string_view word) {
    if (AtEnd() || words_[next_].text != word) return false;
    ++next_;
    return true;
  }
  // Does two jobs: after a command it refuses leftover words, and as the last branch of an option
  // loop it reports an unknown option. In those loops a word is known to be left, so it throws
  // there and the loop can't spin on the same word.
  void End() const {
    if (!AtEnd()) {
      Fail(words_[next_].column, "unexpected '" + std::string(words_[next_].text) + "'");
    }
  }

 private:
  std::string_view text_;
  int number_;
  std::vector<Word> words_;
  std::size_t next_ = 0;
};

// One day, 86,400,000 ms. It is 64-bit because readers scale it: 400 days is 34,560,000,000 ms,
// beyond 32 bits.
constexpr std::int64_t kMaxMs = 24LL * 3600 * 1000;

// Words a JSON text holds as they stand.
bool PlainWord(std::string_view text) {
  // The accepted characters include no quote, backslash or blank, so the word needs no escaping
  // between JSON quotes. Keep it that way when adding characters.
  if (text.empty() || text.size() > 64) return false;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '.' || c == '-';
    if (!plain) return false;
  }
  return true;
}

// Limits the length, 64 bytes at most, but not the characters. Text that must go unescaped into
// JSON needs PlainWord as well.
std::string Name(Line& line, std::string_view what) {
  const Word w = line.Take(what);
  if (w.text.size() > 64) line.Fail(w.column, std::string(what) + " longer than 64 bytes");
  return std::string(w.text);
}

// Reads the kind, then the number some kinds need, then options in any order; a repeated option
// overwrites the earlier one. "fault delay 200 on login times 3 chance 50" gives value 200,
// command "login", times 3 and chance 50.
void ReadFault(Line& line, ScriptCommand& command) {
  command.kind = ScriptCommand::Kind::Fault;
  const Word kind = line.Take("a fault kind");
  bool known = false;
  for (const auto& [name, value] : kFaultNames) {
    if (kind.text == name) {
      command.fault.kind = value;
      known = true;
    }
  }
  if (!known) line.Fail(kind.column, "unknown fault kind '" + std::string(kind.text) + "'");
  // The number must be read before the options, as it stands right after the kind. Kinds without
  // one take nothing here, so in "drop 5" the 5 reaches the option loop and is refused as
  // unexpected.
  switch (command.fault.kind) {
    case FaultKind::Delay:
      command.fault.value = line.Number("the delay", 0, kMaxMs);
      break;
    case FaultKind::Error:
      command.fault.value = line.Number("the status", 1, INT32_MAX);
      break;
    case FaultKind::Split:
      command.fault.value = line.Number("the piece size", 1, 65536);
      break;
    case FaultKind::CloseAfter:
      command.fault.value = line.Number("the frame count", 0, 1000000);
      break;
    default:
      break;
  }
  while (!line.AtEnd()) {
    if (line.Accept("on")) {
      const Word w = line.Take("a command name or *");
      if (w.text.size() > 64) line.Fail(w.column, "command name longer than 64 bytes");
      // A star is stored as an empty string, so the star itself doesn't reach the code that uses
      // the command.
      command.fault.command = w.text == "*" ? std::string() : std::string(w.text);
    } else if (line.Accept("times")) {
      command.fault.times = static_cast<int>(line.Number("the count", 1, 1000000));
    } else if (line.Accept("chance")) {
      command.fault.chance = static_cast<int>(line.Number("the chance", 0, 100));
    } else {
      line.End();
    }
  }
}

float Factor(Line& line) {
  const Word w = line.Take("the factor");
  float value = 0.0f;
  // The fixed format has no exponent: "1e1" stops after the 1 and fails the whole-word check
  // below.
  const auto [end, error] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), value,
                                            std::chars_format::fixed);
  // Written as a negated comparison because from_chars also accepts "nan", for which value < 0
  // would be false. Infinity falls to the upper bound.
  if (error != std::errc() || end != w.text.data() + w.text.size() || !(value >= 0.0f) ||
      value > 10.0f) {
    line.Fail(w.column, "the factor must be a number from 0 to 10, not '" + std::string(w.text) + "'");
  }
  return value;
}

// The cast loses nothing as long as the bounds passed in fit 32 bits, so keep low and high within
// INT32_MIN and INT32_MAX.
std::int32_t Int32(Line& line, std::string_view what, std::int64_t low, std::int64_t high) {
  return static_cast<std::int32_t>(line.Number(what, low, high));
}

// The first word picks the layout of the rest. Layouts without an option loop leave leftover words
// to the End call in ReadCommand.
void ReadClan(Line& line, ClanLine& clan) {
  using W = ClanLine::What;
  const Word what = line.Take("a clan line");
  const auto id = [&] { clan.clan = line.Number("the clan id", 1, INT32_MAX); };
  // An optional "by" and a user at the end of a line; without it clan.by is left as it was.
  const auto by = [&] {
    if (line.Accept("by")) clan.by = Name(line, "the initiator's user");
  };
  if (what.text == "create") {
    clan.what = W::Create;
    id();
    clan.name = Name(line, "the clan's name");
    while (!line.AtEnd()) {
      if (line.Accept("level")) {
        clan.level = Int32(line, "the level", 1, 1000);
      } else if (line.Accept("request")) {
        clan.by_request = true;
      } else if (line.Accept("rating")) {
        clan.rating_to_join = Int32(line, "the rating to join", 0, INT32_MAX);
      } else if (line.Accept("icon")) {
        clan.icon = Name(line, "the icon code");
      } else {
        line.End();
      }
    }
  } else if (what.text == "member") {
    clan.what = W::Member;
    id();
    clan.user = Name(line, "the member's user");
    while (!line.AtEnd()) {
      if (line.Accept("role")) {
        clan.role = Int32(line, "the role", 1, 4);
      } else if (line.Accept("rating")) {
        // A member's rating goes into the shared value field, as it does for the "rating" line
        // below.
        clan.value = Int32(line, "the rating", 0, INT32_MAX);
      } else {
        line.End();
      }
    }
  } else if (what.text == "permission" || what.text == "rolelevel") {
    // Both lines end in a level from -1000 to 1000 but differ in what it belongs to: "permission"
    // puts a key in name, "rolelevel" puts a role from 1 to 4 in role.
    clan.what = what.text == "permission" ? W::Permission : W::RoleLevel;
    if (clan.what == W::Permission) {
      clan.name = Name(line, "the permission key");
    } else {
      clan.role = Int32(line, "the role", 1, 4);
    }
    clan.value = Int32(line, "the level", -1000, 1000);
  } else if (what.text == "price") {
    clan.what = W::Price;
    clan.value = Int32(line, "the gem price", 0, INT32_MAX);
  } else if (what.text == "join") {
    clan.what = W::Join;
    id();
    clan.user = Name(line, "the joining user");
  } else if (what.text == "leave" || what.text == "kick" || what.text == "leader") {
    clan.what = what.text == "leave" ? W::Leave : what.text == "kick" ? W::Kick : W::Leader;
    clan.user = Name(line, "the member's user");
    // "leave" and "leader" take no initiator, so a "by" after them is refused as an unexpected
    // word.
    if (clan.what == W::Kick) by();
  } else if (what.text == "role") {
    clan.what = W::Role;
    clan.user = Name(line, "the member's user");
    clan.role = Int32(line, "the role", 1, 4);
    by();
  } else if (what.text == "rating") {
    clan.what = W::Rating;
    clan.user = Name(line, "the member's user");
    clan.value = Int32(line, "the rating", 0, INT32_MAX);
  } else {
    line.Fail(what.column, "unknown clan line '" + std::string(what.text) + "'");
  }
}

void ReadClanRaid(Line& line, ClanRaidLine& raid) {
  using W = ClanRaidLine::What;
  const Word what = line.Take("open, join, leave, start or disband");
  if (what.text == "open" || what.text == "join") {
    raid.what = what.text == "open" ? W::Open : W::Join;
  } else if (what.text == "leave") {
    raid.what = W::Leave;
  } else if (what.text == "start") {
    raid.what = W::Start;
  } else if (what.text == "disband") {
    raid.what = W::Disband;
  } else {
    line.Fail(what.column, "unknown clan raid line '" + std::string(what.text) + "'");
  }
  raid.user = Name(line, "the member's user");
  // Just "open" and "join" name a boss; a number after the other words is refused by ReadCommand.
  if (raid.what == W::Open || raid.what == W::Join) raid.boss = Int32(line, "the boss id", 1, INT32_MAX);
}

// Serves two verbs, "league" and "season". Each branch tests the flag too, so a word of one verb
// is unknown under the other: "season push" fails.
void ReadLeague(Line& line, bool season, LeagueLine& league) {
  using W = LeagueLine::What;
  const Word what = line.Take(season ? "start, finish or clan" : "id, player, previous or push");
  if (season && what.text == "start") {
    league.what = W::SeasonStart;
    // The gain, the dan of "finish" and nothing else here share league.value, so read it together
    // with league.what.
    if (line.Accept("gain")) league.value = Int32(line, "the gain", -1000000, 1000000);
  } else if (season && what.text == "finish") {
    league.what = W::SeasonFinish;
    while (!line.AtEnd()) {
      if (line.Accept("dan")) {
        league.value = Int32(line, "the dan", 0, 99);
      } else if (line.Accept("changed")) {
        league.changed = true;
      } else if (line.Accept("loot")) {
        league.container = Name(line, "the loot container");
      } else if (line.Accept("gems")) {
        league.gems = Int32(line, "the gems", 0, 1000000);
      } else {
        line.End();
      }
    }
  } else if (season && what.text == "clan") {
    league.what = W::SeasonClan;
    league.id = line.Number("the clan id", 1, INT64_MAX / 2);
    league.rating = Int32(line, "the rating", INT32_MIN, INT32_MAX);
    // The result of Accept is the value itself: true if the word was there, false if not.
    league.previous = line.Accept("previous");
  } else if (!season && (what.text == "id" || what.text == "previous")) {
    league.what = what.text == "id" ? W::Id : W::Previous;
    league.id = line.Number("the league id", 0, INT64_MAX / 2);
    while (!line.AtEnd()) {
      if (line.Accept("season")) {
        league.season = Int32(line, "the season", 0, INT32_MAX);
      } else if (league.what == W::Id && line.Accept("ends")) {
        // Testing the kind first keeps "ends" from being consumed on a "previous" line, where it
        // then falls through to End and is refused.
        league.ends_ms = line.Number("the time to the end", 0, 400 * kMaxMs);
      } else {
        line.End();
      }
    }
  } else if (!season && what.text == "player") {
    league.what = W::Player;
    league.user = Name(line, "the player's user");
    // The lower bound is -1, not 0, so a rating of -1 is valid input here.
    league.rating = Int32(line, "the rating", -1, INT32_MAX);
    if (line.Accept("prev")) league.prev_day_place = Int32(line, "the place of the day before", 0, INT32_MAX);
  } else if (!season && what.text == "push") {
    league.what = W::Push;
  } else {
    line.Fail(what.column, "unknown league line '" + std::string(what.text) + "'");
  }
  line.End();
}

// Both verbs give a Chat command, told apart by the mute flag. The word order differs: a mute is
// user, channel, length, while a chat line is channel, user, text.
void ReadChat(Line& line, ChatLine& chat, bool mute) {
  chat.mute = mute;
  if (mute) {
    chat.user = Name(line, "the muted user");
    chat.channel = Int32(line, "the channel", 1, 3);
    // Accepts -1 besides lengths from 0 to 365 days.
    chat.ms = line.Number("the mute's length", -1, 365 * kMaxMs);
    return;
  }
  chat.channel = Int32(line, "the channel", 1, 3);
  chat.user = Name(line, "the sender's user");
  // Must come last, since Rest uses up the line. The text keeps its inner spacing.
  chat.text = std::string(line.Rest("the line's text").text);
}

void ReadRaid(Line& line, RaidLine& raid) {
  using W = RaidLine::What;
  const Word what = line.Take("boss, place, participant, wait, round, leave, notice or end");
  // Shared by the lines that name a boss; "wait" is the one that doesn't.
  const auto boss = [&] { raid.boss = Int32(line, "the boss id", 1, INT32_MAX); };
  if (what.text == "boss") {
    raid.what = W::Boss;
    boss();
    // The health is required, so this isn't part of the option loop. Peek lets the error point at
    // the word found instead, or just past the end when the line stops early.
    if (!line.Accept("hp")) {
      const Word* next = line.Peek();
      line.Fail(next != nullptr ? next->column : line.EndColumn(), "expected 'hp'");
    }
    raid.hp = Int32(line, "the health", 1, INT32_MAX);
    while (!line.AtEnd()) {
      if (line.Accept("cooldown")) {
        // Cool-down and skip step are in seconds, up to a day, whereas the time limit below is in
        // milliseconds.
        raid.cooldown_s = Int32(line, "the cool-down", 0, 86400);
      } else if (line.Accept("skip")) {
        // This option takes two numbers, the step and its price: "skip 60 5" sets skip_step_s to
        // 60 and skip_gems to 5.
        raid.skip_step_s = Int32(line, "the skip step", 0, 86400);
        raid.skip_gems = Int32(line, "the gems per step", 0, 1000000);
      } else if (line.Accept("time")) {
        raid.time_ms = line.Number("the time limit", 1, 30 * kMaxMs);
      } else if (line.Accept("members")) {
        raid.members = Int32(line, "the member count", 1, 200);
      } else if (line.Accept("factor")) {
        raid.factor = Factor(line);
      } else {
        line.End();
      }
    }
  } else if (what.text == "place") {
    raid.what = W::Place;
    boss();
    raid.last_place = Int32(line, "the last place", 1, 200);
    while (!line.AtEnd()) {
      if (line.Accept("rating")) {
        raid.rating = Int32(line, "the rating", 0, 1000000);
      } else if (line.Accept("gems")) {
        raid.gems = Int32(line, "the gems", 0, 1000000);
      } else if (line.Accept("loot")) {
        raid.loot = Name(line, "a loot container name");
      } else {
        line.End();
      }
    }
  } else if (what.text == "participant" || what.text == "round" || what.text == "leave" || what.text == "start" ||
             what.text == "presence") {
    // These five lines begin alike with a boss and a nickname. What follows depends on the kind:
    // nothing for a participant, a time for the others, then a damage for a round or a state for a
    // presence.
    raid.what = what.text == "participant" ? W::Participant
                : what.text == "round"     ? W::Round
                : what.text == "start"     ? W::Start
                : what.text == "presence"  ? W::Presence
                                           : W::Leave;
    boss();
    const Word nick = line.Take("a nickname");
    // Nicknames follow the player book's own rule here, not the looser length check in Name.
    if (!PlayerBook::IsValidNickname(nick.text)) {
      line.Fail(nick.column, "a nickname is 3 to 16 letters, digits or '_'");
    }
    raid.nickname = std::string(nick.text);
    if (raid.what != W::Participant) raid.after_ms = line.Number("the time after the start", 0, 30 * kMaxMs);
    if (raid.what == W::Round) raid.damage = Int32(line, "the damage", 0, INT32_MAX);
    if (raid.what == W::Presence) {
      // The damage field carries the presence: 1 offline, 0 online.
      if (line.Accept("offline")) {
        raid.damage = 1;
      } else if (line.Accept("online")) {
        raid.damage = 0;
      } else {
        line.End();
      }
    }
  } else if (what.text == "notice" || what.text == "end") {
    raid.what = what.text == "notice" ? W::Notice : W::End;
    boss();
    raid.after_ms = line.Number("the time after the start", 0, 30 * kMaxMs);
  } else if (what.text == "wait") {
    raid.what = W::Wait;
    // The wait reuses after_ms, so that field is a length here and a time after the start on the
    // other lines. It is limited to one day rather than 30.
    raid.after_ms = line.Number("the wait", 0, kMaxMs);
  } else {
    line.Fail(what.column, "unknown raid line '" + std::string(what.text) + "'");
  }
}

// Reads one command from the cursor to the end of the line. The strings it keeps are copies, so
// the command may outlive the line's text.
void ReadCommand(Line& line, ScriptCommand& command) {
  using K = ScriptCommand::Kind;
  const Word verb = line.Take("a command");
  if (verb.text == "at") {
    // The lower bound of 1 below is what makes this test work: a time of 0 would look like no "at"
    // at all. It also stops the recursion after one extra level.
    if (command.after_ms != 0) line.Fail(verb.column, "'at' given twice");
    command.after_ms = line.Number("the time", 1, kMaxMs);
    // Reads the real command into the same object, so "at 500 drop" gives a Drop with after_ms
    // 500. The inner call also checks the end of the line.
    ReadCommand(line, command);
    return;
  }
  if (verb.text == "fault") {
    ReadFault(line, command);
  } else if (verb.text == "clear") {
    const Word what = line.Take("'faults'");
    if (what.text != "faults") line.Fail(what.column, "expected 'faults'");
    command.kind = K::ClearFaults;
  } else if (verb.text == "player") {
    command.kind = K::Player;
    command.user = Name(line, "a user id");
    command.text = Name(line, "a nickname");
    while (!line.AtEnd()) {
      if (line.Accept("dan")) {
        command.dan = static_cast<std::int32_t>(line.Number("the dan", 0, 1000));
      } else if (line.Accept("gems")) {
        command.gems = static_cast<std::int32_t>(line.Number("the gems", 0, INT32_MAX));
      } else if (line.Accept("cheater")) {
        command.cheater = true;
      } else if (line.Accept("medal")) {
        // Checked before the medal's three numbers are read, so a full list fails whatever follows
        // the word.
        if (command.medals.size() >= ScriptCommand::kMaxMedals) line.Fail(0, "more than 64 medals");
        ScriptCommand::Medal medal;
        medal.season = Int32(line, "the medal's season", 0, INT32_MAX);
        medal.start_ms = line.Number("the season's start", 0, INT64_MAX / 2);
        medal.place = Int32(line, "the medal's place", 1, INT32_MAX);
        command.medals.push_back(medal);
      } else {
        line.End();
      }
    }
  } else if (verb.text == "link") {
    command.kind = K::Link;
    command.user = Name(line, "a user id");
    command.text = Name(line, "a nickname");
  } else if (verb.text == "restart") {
    command.kind = K::Restart;
    // May be negative, up to one day either way.
    command.number = line.Number("the time to the restart", -kMaxMs, kMaxMs);
  } else if (verb.text == "kick") {
    command.kind = K::Kick;
    // The user is optional; a bare "kick" leaves it empty.
    if (!line.AtEnd()) command.user = Name(line, "a user id");
  } else if (verb.text == "ban") {
    command.kind = K::Ban;
    command.user = Name(line, "a user id");
    command.number = line.Number("the ban length", -1, INT64_MAX / 2);
  } else if (verb.text == "update") {
    command.kind = K::Update;
    command.user = Name(line, "a user id");
    // number: the new dan (0 keeps it).
    if (line.Accept("dan")) command.number = line.Number("the dan", 1, 1000);
  } else if (verb.text == "clock") {
    command.kind = K::Clock;
    // 100 years of 365 days either way, about 3.15 trillion ms, well inside 64 bits.
    command.number = line.Number("the shift", -100 * kMaxMs * 365, 100 * kMaxMs * 365);
  } else if (verb.text == "drop") {
    command.kind = K::Drop;
  } else if (verb.text == "list") {
    command.kind = K::List;
    const Word how = line.Take("ok, empty, status, body or close");
    if (how.text == "ok") {
      command.list = ListAnswer::Ok;
    } else if (how.text == "empty") {
      command.list = ListAnswer::Empty;
    } else if (how.text == "close") {
      command.list = ListAnswer::Close;
    } else if (how.text == "status") {
      command.list = ListAnswer::Status;
      command.number = line.Number("the status", 100, 599);
    } else if (how.text == "body") {
      command.list = ListAnswer::Body;
      // The body is taken as written, blanks included, with no check of its form.
      command.text = std::string(line.Rest("the body").text);
    } else {
      line.Fail(how.column, "unknown list answer '" + std::string(how.text) + "'");
    }
  } else if (verb.text == "chunk") {
    command.kind = K::Chunk;
    const Word status = line.Take("a status word");
    // The word goes into the answer's JSON as it stands.
    const bool plain = !status.text.empty() && status.text.size() <= 64 &&
                       std::all_of(status.text.begin(), status.text.end(), [](char c) {
                         return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
                       });
    if (!plain) line.Fail(status.column, "a status word is letters, digits or '_'");
    command.text = std::string(status.text);
    // Set before the option is looked for, so a chunk line without "times" counts once.
    command.number = 1;
    if (line.Accept("times")) command.number = line.Number("the count", 1, 1000);
    line.End();
  } else if (verb.text == "pack") {
    command.kind = K::Pack;
    command.pack.name = Name(line, "a pack name");
    command.pack.gems = static_cast<std::int32_t>(line.Number("the gem price", 0, INT32_MAX));
    while (!line.AtEnd()) {
      if (line.Accept("currency")) {
        command.pack.currency = Name(line, "a currency name");
        command.pack.currencyAmount = static_cast<std::int32_t>(line.Number("the currency price", 1, INT32_MAX));
      } else if (line.Accept("item")) {
        std::string name = Name(line, "an item name");
        const auto count = static_cast<std::int32_t>(line.Number("the item count", 1, 1000000));
        // The limit applies to entries, not to the sum of their counts. Naming the same item twice
        // adds two entries, as nothing merges them.
        if (command.pack.items.size() >= PackLine::kMaxItems) line.Fail(0, "too many items in one pack");
        command.pack.items.emplace_back(std::move(name), count);
      } else if (line.Accept("gives")) {
        std::string name = Name(line, "a currency name");
        const auto amount = static_cast<std::int32_t>(line.Number("the amount", 1, 1000000));
        if (command.pack.gives.size() >= PackLine::kMaxItems) line.Fail(0, "too many currencies in one pack");
        command.pack.gives.emplace_back(std::move(name), amount);
      } else {
        line.End();
      }
    }
  } else if (verb.text == "start") {
    command.kind = K::Start;
    // "raw" has a meaning just as the first word after "start", and what follows becomes the reply
    // unchecked. Otherwise the words are read in pairs.
    if (line.Accept("raw")) {
      command.text = std::string(line.Rest("the reply").text);
    } else {
      std::string members;
      std::size_t count = 0;
      while (!line.AtEnd()) {
        const Word key = line.Take("a member name");
        if (!PlainWord(key.text)) line.Fail(key.column, "a member name is letters, digits, '_', '.' or '-'");
        const Word value = line.Take("the member's value");
        if (!PlainWord(value.text)) line.Fail(value.column, "a member value is letters, digits, '_', '.' or '-'");
        // Counts first and compares after, so exactly kMaxStartMembers pairs still pass.
        if (++count > ScriptCommand::kMaxStartMembers) line.Fail(key.column, "too many members in one reply");
        if (!members.empty()) members += ',';
        // Both parts passed PlainWord, which is why no escaping is needed. Values are written as
        // strings, digits too: "level 5" becomes "level":"5".
        members += "\"" + std::string(key.text) + "\":\"" + std::string(value.text) + "\"";
      }
      // A bare "start" is valid and gives a reply with an empty data object.
      command.text = "{\"status\":\"ok\",\"data\":{" + members + "}}";
    }
  } else if (verb.text == "backup") {
    command.kind = K::Backup;
    if (line.Accept("none")) {
      command.backup.none = true;
    } else {
      // The file is a single word, so a path with blanks can't be given. Version, level and time
      // must follow in this order; the digest is optional.
      command.text = std::string(line.Take("the backup file").text);
      if (!line.Accept("version")) line.Fail(line.EndColumn(), "expected 'version'");
      const Word version = line.Take("the backup's version");
      if (!PlainWord(version.text)) line.Fail(version.column, "a version is letters, digits, '_', '.' or '-'");
      command.backup.version = std::string(version.text);
      if (!line.Accept("level")) line.Fail(line.EndColumn(), "expected 'level'");
      command.backup.level = static_cast<std::int32_t>(line.Number("the level", 0, 100000));
      if (!line.Accept("time")) line.Fail(line.EndColumn(), "expected 'time'");
      command.backup.time = line.Number("the time", 0, 1LL << 40);
      if (line.Accept("digest")) {
        const Word digest = line.Take("the digest");
        if (!PlainWord(digest.text)) line.Fail(digest.column, "a digest is letters and digits");
        command.backup.digest = std::string(digest.text);
      }
    }
    line.End();
  } else if (verb.text == "news") {
    command.kind = K::News;
    const Word name = line.Take("the news file's name");
    if (!PlainWord(name.text)) line.Fail(name.column, "a news name is letters, digits, '_', '.' or '-'");
    // The name is stored in the user field and the file in text, so News commands must be read
    // with that in mind.
    command.user = std::string(name.text);
    command.text = std::string(line.Take("the file").text);
    line.End();
  } else if (verb.text == "league" || verb.text == "season") {
    command.kind = K::League;
    ReadLeague(line, verb.text == "season", command.league);
  } else if (verb.text == "raid") {
    command.kind = K::Raid;
    ReadRaid(line, command.raid);
  } else if (verb.text == "clan") {
    command.kind = K::Clan;
    ReadClan(line, command.clan);
  } else if (verb.text == "clanraid") {
    command.kind = K::ClanRaid;
    ReadClanRaid(line, command.clan_raid);
  } else if (verb.text == "chat" || verb.text == "mute") {
    command.kind = K::Chat;
    ReadChat(line, command.chat, verb.text == "mute");
  } else if (verb.text == "quest") {
    command.kind = K::Quest;
    command.user = Name(line, "a user id");
    command.quest_id = static_cast<std::int32_t>(line.Number("a quest id", 1, INT32_MAX));
    // At least 1, so a quest line can't lower or repeat the progress.
    command.number = line.Number("the progress added", 1, INT32_MAX);
  } else {
    line.Fail(verb.column, "unknown command '" + std::string(verb.text) + "'");
  }
  // Catches leftover words for the verbs that don't check them on their own: "drop now" fails with
  // "unexpected 'now'" at column 6.
  line.End();
}

// Gives one command, an error, or neither when the line is blank or a comment.
ScriptResult ReadOne(std::string_view text, int number) {
  ScriptResult result;
  // Measured before a trailing carriage return is removed, so that byte counts too.
  if (text.size() > ScriptReader::kMaxLineBytes) {
    result.error =
        ScriptError{number, static_cast<int>(ScriptReader::kMaxLineBytes) + 1,
                    "line longer than " + std::to_string(ScriptReader::kMaxLineBytes) + " bytes"};
    return result;
  }
  // Lets text with CRLF line ends through; a carriage return elsewhere is refused below.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast matters for bytes from 0x80 up, as in UTF-8 text: where char is signed they would
    // be negative and look like control characters.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 && c != '\t') {
      result.error = ScriptError{number, static_cast<int>(i) + 1, "control character in line"};
      return result;
    }
  }
  Line line(text, number);
  const Word* first = line.Peek();
  // A '#' starts a comment just as the first character of the first word; later in the line it is
  // ordinary text.
  if (first == nullptr || first->text.front() == '#') return result;
  try {
    ScriptCommand command;
    ReadCommand(line, command);
    // Reached after the whole line was read, so a half-filled command doesn't get into the result.
    result.commands.push_back(std::move(command));
  } catch (const Failure& f) {
    result.error = f.error;
  }
  return result;
}

}  // namespace

// The view points at a string literal from the table and stays valid for the whole run. A value
// not in the table gives "?".
std::string_view FaultKindName(FaultKind kind) {
  for (const auto& [name, value] : kFaultNames) {
    if (value == kind) return name;
  }
  return "?";
}

// For a third line holding "fault delay" this gives "3:12: expected the delay", column 12 being
// one past its 11 bytes.
std::string ScriptError::Text() const {
  return std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

// Expects a single line: a line feed inside it is refused as a control character, apart from
// nothing being split here.
ScriptResult ScriptReader::ReadLine(std::string_view line, int number) {
  return ReadOne(line, number);
}

ScriptResult ScriptReader::ReadText(std::string_view text) {
  ScriptResult result;
  if (text.size() > kMaxScriptBytes) {
    result.error =
        ScriptError{1, 1, "script larger than " + std::to_string(kMaxScriptBytes) + " bytes"};
    return result;
  }
  std::size_t start = 0;
  int number = 0;
  // A final line feed adds no extra line, and an empty text gives an empty result without an
  // error.
  while (start < text.size()) {
    ++number;
    // Blank and comment lines count towards the limit as well, since they also count in the line
    // numbers.
    if (static_cast<std::size_t>(number) > kMaxLines) {
      result.commands.clear();
      result.error = ScriptError{number, 1, "more than " + std::to_string(kMaxLines) + " lines"};
      return result;
    }
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ScriptResult one = ReadOne(text.substr(start, end - start), number);
    if (one.error) {
      // Empties the list so that a caller can't run the first part of a script that failed further
      // on.
      result.commands.clear();
      result.error = one.error;
      return result;
    }
    for (auto& c : one.commands) result.commands.push_back(std::move(c));
    start = end + 1;
  }
  return result;
}

// Reads clauses divided by ';', each written like a fault line without its first word: "drop;delay
// 200" gives two commands. Errors carry line number 1.
ScriptResult ScriptReader::ReadFaults(std::string_view clauses) {
  ScriptResult result;
  if (clauses.size() > kMaxLineBytes * 8) {
    result.error =
        ScriptError{1, 1, "fault list longer than " + std::to_string(kMaxLineBytes * 8) + " bytes"};
    return result;
  }
  std::size_t start = 0;
  // Uses <= because a list ending in ';' leaves an empty clause at the very end; the step past end
  // then stops the loop.
  while (start <= clauses.size()) {
    std::size_t end = clauses.find(';', start);
    if (end == std::string_view::npos) end = clauses.size();
    const std::string_view clause = clauses.substr(start, end - start);
    // Empty and blank clauses are skipped, so doubled or trailing separators do no harm.
    if (clause.find_first_not_of(" \t") != std::string_view::npos) {
      // Columns count from the start of the whole list.
      const std::string line = "fault " + std::string(clause);
      ScriptResult one = ReadOne(line, 1);
      if (one.error) {
        // Takes off the six bytes of "fault " put in front; a column within them becomes the
        // clause's first. In "drop;delay x" the x is at column 13 of the built line: 13 - 6 + 5,
        // the clause's start, gives 12, its place in the list.
        const int column = one.error->column > 6 ? one.error->column - 6 : 1;
        one.error->column = column + static_cast<int>(start);
        result.commands.clear();
        result.error = one.error;
        return result;
      }
      for (auto& c : one.commands) result.commands.push_back(std::move(c));
    }
    start = end + 1;
  }
  return result;
}

}  // namespace riposte::game_server
