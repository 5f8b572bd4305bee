/*
 * Plays fight set-ups headless and turns the outcome into a PlayedFight, a record or a line of
 * text. Each play goes through PlayWith, which reads the fight data, puts the fighters under input
 * or AI, refuses what cannot be played and runs the fight with the device clock fixed. An optional
 * control hook rides along: an InputRecorder keeps the inputs for RecordOf, an InputReplayer feeds
 * them back and CheckReplay then holds the end against the record. Without a hook an observer can
 * look at the state between ticks, which is how DescribeFightTicks works. A failed play gives
 * nullopt with the reason in `error`.
 */
#include "app/fight_play.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include <pugixml.hpp>

#include "app/input_replay.h"
#include "app/screen_fights.h"
#include "fight/body/body_file_check.h"
#include "fight/setup/fight_moves_check.h"
#include "fight/controller/headless_fight.h"
#include "fight/fight_checksum.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/number_format.h"

namespace riposte::app {
namespace {

// The data file is bounded before it is parsed.
constexpr std::uintmax_t kMaxFightDataBytes = 1u << 20;
// 2026-01-01 00:00:00 UTC: the device clock while a fight runs.
constexpr int64_t kFightClockTicks =
    engine::DeviceClock::kUnixEpochTicks + 1'767'225'600LL * engine::DeviceClock::kTicksPerSecond;
// Turns the seconds of a set-up's rounds into ticks in FightTickLimit.
constexpr int32_t kTicksPerSecond = 60;

// The device clock stands still for the fight and follows the system again after it.
class PinnedClock {
 public:
  // Two of these must not overlap: the destructor goes back to the system clock, not to an earlier
  // fixed time, so the first to end would release the clock for both. Copying is deleted for the
  // same reason.
  PinnedClock() { engine::DeviceClock::SetFixedUtcTicks(kFightClockTicks); }
  ~PinnedClock() { engine::DeviceClock::UseSystem(); }
  PinnedClock(const PinnedClock&) = delete;
  PinnedClock& operator=(const PinnedClock&) = delete;
};

// Goes through FormatChecksums so that a checksum in a message is spelled as in a checksum list;
// the list's closing line break is cut off to let it stand inside a sentence.
std::string Hex(uint64_t value) {
  std::string text = FormatChecksums({value});
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

// Call it once per result, after the fight: the checksums, moves and presses are moved out and the
// result no longer holds them. `left` and `rewards` keep their defaults here.
PlayedFight SummariseFight(const std::string& key, int32_t seed, HeadlessFightResult& result,
                           const FighterLoadout& player, const FighterLoadout& opponent) {
  PlayedFight fight;
  fight.setup = key;
  fight.seed = seed;
  // The profile's own fighter has no definition id: it is named by its side.
  if (result.winner) {
    fight.winner = !result.winner->definitionId.empty() ? result.winner->definitionId
                   : result.winner->isPlayer             ? std::string("player")
                                                         : std::string("opponent");
  }
  // Without a winner the fight is a draw: `winner` stays empty and this is false, so a false value
  // alone does not mean that the opponent won.
  fight.playerWon = result.winner && result.winner->isPlayer;
  fight.rounds = result.rounds;
  // Health is read from the loadouts the fight was run with, so these must be the same objects,
  // not fresh copies from the data.
  fight.playerHealth = player.GetHealth();
  fight.opponentHealth = opponent.GetHealth();
  fight.ticks = result.ticks;
  fight.checksum = result.lastChecksum;
  fight.checksums = std::move(result.checksums);
  fight.tally = result.tally;
  fight.playerMoves = std::move(result.playerMoves);
  fight.playerPresses = std::move(result.playerPresses);
  return fight;
}

std::unique_ptr<pugi::xml_document> LoadFightDocument(const std::string& assets_dir,
                                                      std::string& error) {
  const std::filesystem::path path =
      std::filesystem::path(assets_dir) / "data" / fight_data_names::kFile;
  std::error_code ec;
  // The error_code overload reports a missing file through `ec` instead of throwing, and the size
  // is known before a byte is read.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read the fight data " + path.string() + ": " + ec.message();
    return nullptr;
  }
  if (size > kMaxFightDataBytes) {
    error = "the fight data " + path.string() + " is larger than " +
            engine::FormatInt(kMaxFightDataBytes) + " bytes";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    error = "cannot read the fight data " + path.string();
    return nullptr;
  }
  auto doc = std::make_unique<pugi::xml_document>();
  const std::string bytes = text.str();
  // load_buffer parses its own copy of the text, so the document stays valid after `bytes` is
  // gone.
  auto parsed = doc->load_buffer(bytes.data(), bytes.size());
  if (!parsed) {
    error =
        "the fight data " + path.string() + " is not a readable document: " + parsed.description();
    return nullptr;
  }
  return doc;
}

// Example: 2 wins and 99 seconds give 4 rounds of 99 + 15 seconds, 4 * 114 * 60 = 27360 ticks,
// plus 30 seconds (1800) for the fight as a whole: 29160. A count or time below 1 is taken as 1,
// so the limit is never under 3720.
int32_t FightTickLimit(const FightSetup& setup) {
  const int64_t wins = setup.roundCount < 1 ? 1 : setup.roundCount;
  const int64_t seconds = setup.roundSeconds < 1 ? 1 : setup.roundSeconds;
  // Each side one short of the wins, the deciding round, and one drawn round more.
  const int64_t rounds = 2 * wins;
  const int64_t ticks = rounds * (seconds + 15) * kTicksPerSecond + 30 * kTicksPerSecond;
  // The cap is the same number as FightInputLimits::kMaxTicks; keep the two together, or a fight
  // could run longer than a record may say.
  return ticks > 100'000'000 ? 100'000'000 : static_cast<int32_t>(ticks);
}

namespace {

// observe, when given, sees the state after each tick but the last (before the next one).
std::optional<PlayedFight> PlayWith(
    pugi::xml_node root, const std::string& key, int32_t seed, std::string& error,
    int32_t tick_limit, TickedControlHook* hook,
    const std::function<void(const FightController&, int32_t)>& observe = {},
    bool keep_checksums = true) {
  // Read anew on every call, so the changes a fight makes to its opponents' loadouts do not reach
  // the next one. If anything was refused nothing is played, and only the first reason is
  // reported.
  auto data = std::make_optional(FightDataReader::Read(root));
  if (!data->refused.empty()) {
    error = std::string("the fight data ") + fight_data_names::kFile + " is refused: " + data->refused.front();
    return std::nullopt;
  }
  FightSetupPtr setup = data->FindSetup(key);
  if (!setup) {
    error = "no fight set-up \"" + key + "\" in the fight data";
    return std::nullopt;
  }
  LoadoutPtr player = FightDataReader::ClonePlayer(*data, key);
  // Only a hook can put the player under input; a play without one is AI against AI. The opponents
  // are under the AI in either case.
  if (hook && hook->PutsPlayerUnderInput()) {
    PutUnderInput(player);
  } else {
    PutUnderAi(player);
  }
  std::vector<LoadoutPtr> opponents;
  for (const auto& opponent : setup->opponents) {
    PutUnderAi(opponent);
    opponents.push_back(opponent);
  }
  if (!player || opponents.empty()) {
    error = "the fight set-up \"" + key + "\" has no player or no opponent";
    return std::nullopt;
  }
  // The hook learns of the player's final loadout once its control is chosen and before any
  // control step runs.
  if (hook) hook->PlayerControlSettled(*player);
  // Borrowed pointers for the checks below, player first; `player` and `opponents` keep the
  // loadouts alive. The three checks come before the run so that bad data ends in a message naming
  // the set-up instead of a fight that starts with it.
  std::vector<const FighterLoadout*> fighters{player.get()};
  for (const LoadoutPtr& opponent : opponents) fighters.push_back(opponent.get());
  if (const auto body = UnreadableBodyFile(fighters)) {
    error = "the fight \"" + key + "\" cannot be played: its body file " + *body + " cannot be read";
    return std::nullopt;
  }
  if (const auto value = UnplayableBodyValue(fighters)) {
    error = "the fight \"" + key + "\" cannot be played: " + *value;
    return std::nullopt;
  }
  if (const auto moves = UnplayableMoves(fighters)) {
    error = "the fight \"" + key + "\" cannot be played: " + *moves;
    return std::nullopt;
  }

  HeadlessFightOptions options;
  options.seed = seed;
  // A limit of 0 or less means the set-up's own limit.
  options.maxTicks = tick_limit > 0 ? tick_limit : FightTickLimit(*setup);
  options.keepChecksums = keep_checksums;
  HeadlessFightResult result;
  {
    // The block ends the pinned clock and the installed hook as soon as the run is over, the hook
    // first, since locals go in reverse order.
    PinnedClock clock;
    std::optional<ScopedControlHook> scope;
    if (hook) {
      scope.emplace(hook);
      // Control steps taken while the fight is being set up belong to tick -1, so the hook must be
      // told before RunHeadlessFight starts. From then on the input callback announces each tick.
      hook->BeginTick(-1);
      options.input = [hook](FightController&, int32_t tick) { hook->BeginTick(tick); };
    } else if (observe) {
      // The callback comes before a tick is run, so at tick 5 the controller still shows the state
      // after tick 4. At tick 0 there is no earlier tick to show. With a hook given, this branch
      // is not taken and `observe` is not called.
      options.input = [&observe](FightController& controller, int32_t tick) {
        if (tick > 0) observe(controller, tick - 1);
      };
    }
    result = RunHeadlessFight(setup, player, opponents, options);
  }
  // Asked before `finished`: a replay that went astray may also fail to end, and the hook's reason
  // says more than the tick count.
  if (hook && !hook->error().empty()) {
    error = "the fight \"" + key + "\" (seed " + engine::FormatInt(seed) + "): " + hook->error();
    return std::nullopt;
  }
  if (!result.finished) {
    error = "the fight \"" + key + "\" (seed " + engine::FormatInt(seed) +
            ") had not ended after " + engine::FormatInt(result.ticks) + " ticks; stopped";
    return std::nullopt;
  }
  // A set-up may have several opponents, but the summary carries the health of the first one only.
  return SummariseFight(key, seed, result, *player, *opponents.front());
}

}  // namespace

std::optional<PlayedFight> PlayFightWith(pugi::xml_node root, const std::string& key, int32_t seed,
                                         std::string& error, int32_t tick_limit,
                                         TickedControlHook* hook) {
  return PlayWith(root, key, seed, error, tick_limit, hook);
}

// Example: first 10 and last 12 give three texts and a limit of 14 ticks; the state after tick 12
// is seen when tick 13 asks for its input. Being stopped at that limit is the usual end here, so
// the result and `error` of PlayWith are dropped. Expects `first` not above `last`.
std::vector<std::string> DescribeFightTicks(pugi::xml_node root, const std::string& key,
                                            int32_t seed, int32_t first, int32_t last) {
  std::vector<std::string> states(static_cast<size_t>(last - first + 1));
  std::string error;
  // Two ticks past the last one: the state after a tick is seen before the next.
  PlayWith(root, key, seed, error, last + 2, nullptr,
           [&](const FightController& controller, int32_t tick) {
             if (tick >= first && tick <= last) {
               states[static_cast<size_t>(tick - first)] = DescribeFightState(controller);
             }
           });
  return states;
}

std::string CompareFightStates(const std::string& left, const std::string& right) {
  // Both descriptions list the same fields in the same order while the fighters are the same.
  auto lines = [](const std::string& text) {
    std::vector<std::string_view> out;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      // Views into the caller's strings, which outlive them; no line is copied until the output is
      // built.
      out.emplace_back(text.data() + at, end - at);
      // Stepping past the break means that a closing line break adds no empty last line: "a\nb\n"
      // gives two lines, not three.
      at = end + 1;
    }
    return out;
  };
  const auto a = lines(left);
  const auto b = lines(right);
  std::string out;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // Lines are paired by position, so a line present in one text only shifts all that follow.
    // Past the end of the shorter text "-" stands in for the missing line.
    const std::string_view x = i < a.size() ? a[i] : std::string_view("-");
    const std::string_view y = i < b.size() ? b[i] : std::string_view("-");
    out += x == y ? "  " : "* ";
    out += x;
    if (x != y) {
      out += "  |  ";
      out += y;
    }
    out += '\n';
  }
  return out;
}

std::optional<PlayedFight> PlayFight(pugi::xml_node root, const std::string& key, int32_t seed,
                                     std::string& error, int32_t tick_limit, FightInputs* record,
                                     bool keep_checksums) {
  if (!record) return PlayWith(root, key, seed, error, tick_limit, nullptr, {}, keep_checksums);
  // The recorder is itself the hook, so it must live through the whole play. `*record` is written
  // only after a finished fight; on failure the caller's record keeps what it held.
  InputRecorder recorder;
  auto fight = PlayWith(root, key, seed, error, tick_limit, &recorder, {}, keep_checksums);
  if (!fight) return fight;
  *record = RecordOf(recorder, key, seed, *fight);
  return fight;
}

FightInputs RecordOf(InputRecorder& recorder, const std::string& key, int32_t seed, const PlayedFight& fight) {
  // Takes the inputs out of the recorder, so call this once per fight. The recorder supplies the
  // steps, presses and checks; the set-up, seed and end are filled in from outside.
  FightInputs record = std::move(recorder.inputs());
  record.setup = key;
  record.seed = seed;
  record.ticks = fight.ticks;
  record.checksum = fight.checksum;
  return record;
}

// The play is an argument of CheckReplay and so has run to its end before the check begins. The
// record's own tick count is not used as the limit: a replay that runs longer must be able to show
// it.
std::optional<PlayedFight> ReplayFight(pugi::xml_node root, const FightInputs& record,
                                       std::string& error) {
  InputReplayer replayer(record);
  return CheckReplay(replayer, PlayWith(root, record.setup, record.seed, error, 0, &replayer), record, error);
}

std::optional<PlayedFight> CheckReplay(InputReplayer& replayer, std::optional<PlayedFight> fight,
                                       const FightInputs& record, std::string& error) {
  if (!fight) return fight;
  // Finish has to come before the error is read, as it is what turns recorded steps that were not
  // reached into an error. A fight that failed outright has returned above with its own reason.
  replayer.Finish();
  if (!replayer.error().empty()) {
    error = replayer.error();
    return std::nullopt;
  }
  // The last resort, for a replay in which the replayer noticed nothing but whose end differs.
  if (fight->ticks != record.ticks || fight->checksum != record.checksum) {
    error = "the replay left its record: it ended after " + engine::FormatInt(fight->ticks) +
            " ticks with checksum " + Hex(fight->checksum) + ", the record after " +
            engine::FormatInt(record.ticks) + " with " + Hex(record.checksum);
    return std::nullopt;
  }
  return fight;
}

std::optional<FightInputs> LoadFightInputs(const std::string& path, std::string& error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read the record " + path + ": " + ec.message();
    return std::nullopt;
  }
  // A file of exactly kMaxBytes (33554432 bytes) still passes.
  if (size > FightInputLimits::kMaxBytes) {
    error = "the record " + path + " is larger than " +
            engine::FormatInt(static_cast<int64_t>(FightInputLimits::kMaxBytes)) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    error = "cannot read the record " + path;
    return std::nullopt;
  }
  auto inputs = ReadFightInputs(text.str(), error);
  // The reader has left its line and reason in `error`; the right side is built from it before the
  // assignment replaces it.
  if (!inputs) error = "the record " + path + " is not readable: " + error;
  return inputs;
}

namespace {
// Health as a person reads it: whole points, and a fighter still standing never shows 0.
std::string HealthText(float health) {
  // 0.3 would round to 0 and read as a beaten fighter, so it shows as 1; 0 itself goes to the
  // plain format.
  if (health > 0.0f && health < 0.5f) return "1";
  return engine::FormatNumber(static_cast<double>(health), "F0");
}
}  // namespace

// The optional parts bring their own spaces and commas, so the line reads on when one is absent.
// An empty winner is written as a draw.
std::string DescribeFight(const PlayedFight& fight) {
  return "fight " + fight.setup + " seed " + engine::FormatInt(fight.seed) + ": winner " +
         (fight.winner.empty() ? std::string("none (draw)") : fight.winner) +
         (fight.left ? std::string(" (side 1 left the fight)") : std::string()) + " in " +
         engine::FormatInt(fight.rounds) + (fight.rounds == 1 ? " round" : " rounds") + ", health " +
         HealthText(fight.playerHealth) + " / " + HealthText(fight.opponentHealth) + ", " +
         engine::FormatInt(fight.ticks) +
         " ticks, " + (fight.rewards.empty() ? std::string() : "rewards " + fight.rewards + ", ") +
         "checksum " + Hex(fight.checksum);
}

}  // namespace riposte::app
