// The fight farm: plays set-ups of the shipped data over many seeds, headless, both sides under
// the fight AI, through the game rules as the runner does, and prints one row a case: the
// player's win rate with its 95 % interval, rounds, knock-outs, length, hits and their share by
// move, criticals and the damage of an unblocked hit.
//
//   riposte_balance [--assets DIR] [--seeds N] [--first-seed S] [CASE ...]
//
// A case is one argument: a set-up key of the definitions (group|entry|set-up) or "mirror",
// followed by settings:
//   level=N       the player's level (default 1)
//   items=A+B     the player wears exactly these products ("none": nothing); default the
//                 profile's, in a mirror none
//   vs-level=N    a mirror's level (default the player's)
//   vs-items=A+B  a mirror's items (default none)
//   name=TEXT     the row's name
// A mirror is the player's own fighter on the other side (the ladder's first rung for rounds and
// clock), so a row compares one loadout or level with another on the same body.
// Without cases it plays the shipped report: every shipped set-up at its level and every
// product's stat against the bare mirror. The farm plays offline, its saves in a home in memory
// (/dev/shm where there is one), and prints its rows, one as each case ends, and nothing else.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/input_replay.h"
#include "app/rules_fight.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "fight/controller/fight_records.h"
#include "fight/loadout/fighter_loadout.h"
#include "content/moves/move_data.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte::app {
namespace {

constexpr const char* kMirrorBase = "campaign|ladder|l1";
// The profile the player's side fights under when the AI plays it.
constexpr const char* kMirrorControl = "auto";

struct Side {
  std::optional<int> level;
  std::optional<std::vector<std::string>> items;  // none: as the rules made them
};

struct Case {
  std::string name;
  std::string key;
  bool mirror = false;
  Side player;
  Side opponent;  // a mirror's
};

struct Totals {
  std::string sides;  // the two sides' stats
  int fights = 0, won = 0, lost = 0, draws = 0, rounds = 0, knockOuts = 0;
  long long ticks = 0;
  int hits[2] = {0, 0}, blocked[2] = {0, 0}, criticals[2] = {0, 0};
  double damage[2] = {0.0, 0.0};
  std::map<std::string, int> byMove[2];
  std::string error;
};

std::vector<std::string> SplitOn(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

bool ParseCase(const std::string& text, Case& c, std::string& error) {
  std::vector<std::string> words = SplitOn(text, ' ');
  if (words.empty()) {
    error = "an empty case";
    return false;
  }
  c.name = text;
  c.mirror = words[0] == "mirror";
  c.key = c.mirror ? kMirrorBase : words[0];
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::size_t eq = words[i].find('=');
    if (eq == std::string::npos) {
      error = "\"" + words[i] + "\" in case \"" + text + "\" is not NAME=VALUE";
      return false;
    }
    const std::string name = words[i].substr(0, eq);
    const std::string value = words[i].substr(eq + 1);
    auto number = [&](std::optional<int>& into) {
      char* end = nullptr;
      const long v = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || v < 0 || v > 1000) {
        error = name + "=" + value + " in case \"" + text + "\" is not a level";
        return false;
      }
      into = static_cast<int>(v);
      return true;
    };
    auto items = [&](std::optional<std::vector<std::string>>& into) {
      into = value == "none" ? std::vector<std::string>{} : SplitOn(value, '+');
      return true;
    };
    bool ok = true;
    if (name == "level") {
      ok = number(c.player.level);
    } else if (name == "items") {
      ok = items(c.player.items);
    } else if (name == "vs-level" && c.mirror) {
      ok = number(c.opponent.level);
    } else if (name == "vs-items" && c.mirror) {
      ok = items(c.opponent.items);
    } else if (name == "name") {
      c.name = value;
    } else {
      error = "unknown setting \"" + name + "\" in case \"" + text + "\"";
      return false;
    }
    if (!ok) return false;
  }
  // A mirror starts from the bare fighter on both sides.
  if (c.mirror && !c.player.items) c.player.items = std::vector<std::string>{};
  if (c.mirror && !c.opponent.items) c.opponent.items = std::vector<std::string>{};
  if (c.mirror && !c.opponent.level) c.opponent.level = c.player.level;
  return true;
}

ShopItemPtr FindProduct(const std::string& id) {
  for (const ShopItemPtr& product : ShopCatalog::Instance().Products()) {
    if (product && product->Id == id) return product;
  }
  return nullptr;
}

// Wears exactly the named products, each in its category's slot.
bool Wear(FighterLoadout& loadout, const std::vector<std::string>& ids, std::string& error) {
  loadout.RestoreSlots(SlotRecord{});
  for (const std::string& id : ids) {
    const ShopItemPtr product = FindProduct(id);
    if (!product) {
      error = "no product \"" + id + "\"";
      return false;
    }
    ShopItemPtr worn = product->NewInstance();
    loadout.SetSlotItem(product->GetSlotKey(), worn);
    if (loadout.GetSlotItem(product->GetSlotKey(), {}) != worn) {
      error = "product \"" + id + "\" (category " + product->GetSlotKey() + ") fits no slot";
      return false;
    }
  }
  return true;
}

bool Apply(FighterLoadout& loadout, const Side& side, std::string& error) {
  if (side.level) loadout.level = *side.level;
  if (side.items && !Wear(loadout, *side.items, error)) return false;
  loadout.RefreshItems();
  loadout.RefreshStats();
  loadout.ResetHealth();
  return true;
}

// Changes the rules' loadouts of each fight as the case asks; counts nothing itself.
class CaseHook : public TickedControlHook {
 public:
  explicit CaseHook(const Case& c) : case_(c) {}
  void BeginTick(int32_t) override {}
  void RunControl(Fighter&, const std::function<void()>& own) override { own(); }
  void PrepareLoadouts(LoadoutPtr& player, std::vector<LoadoutPtr>& opponents) override {
    std::string error;
    if (!player || !Apply(*player, case_.player, error)) return Fail(error.empty() ? "no player" : error);
    if (!case_.mirror) return Describe(player, opponents);
    LoadoutPtr mirror = player->Clone();
    mirror->isPlayer = false;
    mirror->definitionId = "mirror";
    // The same fight AI as the player's side under automatic control, so only the case differs.
    mirror->controlKind = 2;
    mirror->controlProfile = nullptr;
    mirror->controlProfileName = kMirrorControl;
    if (!Apply(*mirror, case_.opponent, error)) return Fail(error);
    opponents.assign(1, mirror);
    Describe(player, opponents);
  }
  // The two sides' fight stats, as the first fight of the case had them.
  std::string described;
  void Describe(const LoadoutPtr& player, const std::vector<LoadoutPtr>& opponents) {
    if (!described.empty()) return;
    auto one = [](const char* side, const FighterLoadout& l) {
      const std::string who = l.definitionId.empty() ? "profile" : l.definitionId;
      std::string text = std::string("  ") + side + " " + who + ": level " + std::to_string(l.level) +
                         ", health " + std::to_string(static_cast<int>(l.maxHealth));
      for (const char* stat : {"power", "defence", "guard", "luck", "level"}) {
        int32_t value = 0;
        if (l.TryGetStatValue(stat, value)) text += std::string(", ") + stat + " " + std::to_string(value);
      }
      std::string items;
      for (const ShopItemPtr& item : l.GetItems()) {
        if (item) items += (items.empty() ? "" : "+") + item->Id;
      }
      return text + ", items " + (items.empty() ? "none" : items) + "\n";
    };
    if (player) described += one("player  ", *player);
    if (!opponents.empty() && opponents.front()) described += one("opponent", *opponents.front());
  }

 private:
  const Case& case_;
};

Totals Play(const Case& c, int firstSeed, int seeds) {
  Totals t;
  const auto& profile = GameData::Profile();
  if (!profile || !profile->GetLoadout()) {
    t.error = "no profile";
    return t;
  }
  const int level = c.player.level.value_or(1);
  for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
    // The entry's level gate reads the profile's level; the hook sets the fight's.
    profile->GetLoadout()->level = level;
    profile->AddEnergy(profile->GetMaxEnergy());
    CaseHook hook(c);
    std::string error;
    std::optional<RulesFight> played =
        PlayRulesFight(c.key, seed, error, &hook, nullptr, 0, false, false, kDefaultResultHoldFrames, false);
    if (!played) {
      t.error = error;
      return t;
    }
    if (t.sides.empty()) t.sides = hook.described;
    const PlayedFight& p = played->fight;
    ++t.fights;
    if (p.playerWon) {
      ++t.won;
    } else if (p.winner.empty()) {
      ++t.draws;
    } else {
      ++t.lost;
    }
    t.rounds += p.rounds;
    t.knockOuts += p.tally.knockOuts;
    t.ticks += p.ticks;
    for (int side = 0; side < 2; ++side) {
      const FightTally::Side& s = p.tally.sides[side];
      t.hits[side] += s.hits;
      t.blocked[side] += s.blocked;
      t.criticals[side] += s.criticals;
      t.damage[side] += s.damage;
      for (const FightTally::MoveHits& m : s.byMove) {
        if (m.move != nullptr) t.byMove[side][m.move->name()] += m.hits;
      }
      if (s.otherMoveHits > 0) t.byMove[side]["(other)"] += s.otherMoveHits;
    }
  }
  return t;
}

// Wilson's 95 % interval of a share.
void Interval(int k, int n, double& low, double& high) {
  if (n <= 0) {
    low = 0.0;
    high = 1.0;
    return;
  }
  const double z = 1.959964;
  const double p = static_cast<double>(k) / n;
  const double d = 1.0 + z * z / n;
  const double centre = (p + z * z / (2.0 * n)) / d;
  const double half = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / d;
  low = std::max(0.0, centre - half);
  high = std::min(1.0, centre + half);
}

std::string Pct(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", 100.0 * share);
  return text;
}

// "punch 61.0% kick 24.0% special 15.0%" of one side's hits.
std::string Shares(const std::map<std::string, int>& byMove, int hits) {
  std::string text;
  for (const auto& [move, count] : byMove) {
    if (!text.empty()) text += ' ';
    text += move + " " + Pct(hits > 0 ? static_cast<double>(count) / hits : 0.0) + "%";
  }
  return text.empty() ? "-" : text;
}

void PrintRow(const Case& c, const Totals& t) {
  if (!t.error.empty()) {
    std::printf("case %s: %s\n", c.name.c_str(), t.error.c_str());
    return;
  }
  double low = 0.0, high = 0.0;
  Interval(t.won, t.fights, low, high);
  const int rounds = std::max(t.rounds, 1);
  const int fights = std::max(t.fights, 1);
  auto perHit = [&](int side) {
    const int unblocked = t.hits[side] - t.blocked[side];
    return unblocked > 0 ? t.damage[side] / unblocked : 0.0;
  };
  auto critShare = [&](int side) {
    const int unblocked = t.hits[side] - t.blocked[side];
    return unblocked > 0 ? static_cast<double>(t.criticals[side]) / unblocked : 0.0;
  };
  std::printf("case %s\n%s", c.name.c_str(), t.sides.c_str());
  std::printf("  fights %d won %d lost %d draws %d win %s%% [%s%%, %s%%]\n", t.fights, t.won, t.lost, t.draws,
              Pct(static_cast<double>(t.won) / fights).c_str(), Pct(low).c_str(), Pct(high).c_str());
  std::printf("  rounds %.2f a fight, knock-outs %s%%, length %.0f ticks\n", static_cast<double>(t.rounds) / fights,
              Pct(static_cast<double>(t.knockOuts) / rounds).c_str(), static_cast<double>(t.ticks) / fights);
  for (int side = 0; side < 2; ++side) {
    std::printf("  %s hits %d blocked %d criticals %s%% damage a hit %.1f moves %s\n",
                side == 0 ? "player  " : "opponent", t.hits[side], t.blocked[side], Pct(critShare(side)).c_str(),
                perHit(side), Shares(t.byMove[side], t.hits[side]).c_str());
  }
  std::fflush(stdout);
}

// The shipped report: the set-ups at the least level their group asks for, then each product
// with fight stats against the bare mirror, the best loadout and the levels.
std::vector<std::string> ShippedCases() {
  std::vector<std::string> cases = {
      "campaign|first|f1", "campaign|first|f2", "campaign|ladder|l1", "campaign|ladder|l2",
      "trials|tower|climb level=5", "trials|sparring|s1 level=5",
  };
  for (const ShopItemPtr& product : ShopCatalog::Instance().Products()) {
    if (!product || product->GetSlotKey().empty()) continue;
    bool fights = false;
    for (const char* stat : {"power", "defence", "guard", "luck"}) {
      int32_t value = 0;
      if (product->Stats.Apply(stat, value, false, false) && value != 0) fights = true;
    }
    if (fights) cases.push_back("mirror items=" + product->Id + " name=item:" + product->Id);
  }
  cases.push_back("mirror items=none name=mirror:bare");
  cases.push_back("mirror items=spear+shield+helm+boots name=best-loadout");
  cases.push_back("mirror level=5 vs-level=1 items=none name=level:5-vs-1");
  return cases;
}

int Main(int argc, char** argv) {
  std::string assets;
  int seeds = 20;
  int firstSeed = 1;
  std::vector<std::string> texts;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs %s\n", a.c_str(), what);
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (a == "--assets") {
      auto v = value("a folder");
      if (!v) return 2;
      assets = *v;
    } else if (a == "--seeds" || a == "--first-seed") {
      auto v = value("a number");
      if (!v) return 2;
      char* end = nullptr;
      const long n = std::strtol(v->c_str(), &end, 10);
      if (*end != '\0' || n < 1 || n > 100000) {
        std::fprintf(stderr, "%s %s is not a number from 1 to 100000\n", a.c_str(), v->c_str());
        return 2;
      }
      (a == "--seeds" ? seeds : firstSeed) = static_cast<int>(n);
    } else if (a == "--help") {
      std::printf("riposte_balance [--assets DIR] [--seeds N] [--first-seed S] [CASE ...]\n");
      return 0;
    } else {
      texts.push_back(a);
    }
  }
  // The saves go to a home in memory where there is one: the profile is saved after each fight,
  // and a disk's durable writes would cost the farm more than its fights.
  std::error_code no_memory;
  const std::filesystem::path memory = "/dev/shm";
  const std::filesystem::path home =
      (std::filesystem::is_directory(memory, no_memory) ? memory : std::filesystem::temp_directory_path()) /
      ("riposte_balance_" + std::to_string(::getpid()));
  std::filesystem::remove_all(home);
  int code = 0;
  {
    RunnerOptions options;
    options.home_dir = home.string();
    if (!assets.empty()) options.assets_dir = assets;
    options.paced = false;
    options.log_level = "error";
    RunnerBoot boot(options);
    // Offline: no probe of the network and no backup of the farm's progress waits on an answer.
    engine::EngineSettings::Current().internet_reachability = engine::NetworkReachability::NotReachable;
    boot.Start();
    std::string error;
    if (!boot.RunStartup(error)) {
      std::fprintf(stderr, "the start-up failed: %s\n", error.c_str());
      code = 1;
    } else {
      if (texts.empty()) texts = ShippedCases();
      std::vector<Case> cases;
      for (const std::string& text : texts) {
        Case c;
        if (!ParseCase(text, c, error)) {
          std::fprintf(stderr, "%s\n", error.c_str());
          code = 2;
          break;
        }
        cases.push_back(c);
      }
      std::printf("seeds %d from %d\n", seeds, firstSeed);
      for (std::size_t i = 0; code == 0 && i < cases.size(); ++i) {
        const Totals t = Play(cases[i], firstSeed, seeds);
        PrintRow(cases[i], t);
        if (!t.error.empty()) code = 1;
      }
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return code;
}

}  // namespace
}  // namespace riposte::app

int main(int argc, char** argv) { return riposte::app::Main(argc, argv); }
