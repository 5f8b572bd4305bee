/*
 * Builds a FightData from the children of an XML root in one forward walk, so items must stand
 * above the fighters that equip them, and fighters and arenas above the set-ups that name them.
 * The helpers parse and check attributes; a failed check either just logs, or also adds a line to
 * the refused list of the FightData passed along. The walk goes on after a refusal, so one read
 * can gather several lines. The players map shares its loadouts with the fighters map, so a fight
 * that changes its player has to take it through ClonePlayer.
 */
#include "fight/setup/fight_data_reader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "content/items/item_definition.h"
#include "content/items/shop_item.h"
#include "content/rules/rule_state.h"
#include "data/game_constants.h"
#include "device/file_utils.h"
#include "fight/loadout/loadout_sources.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

namespace n_fight_data = fight_data_names;

// A missing attribute gives the fallback silently, a malformed one gives it with a log line. The
// value != value test is true only for NaN, which would make every later comparison false.
float FloatOf(pugi::xml_node node, const char* name, float fallback) {
  auto attribute = node.attribute(name);
  if (!attribute) return fallback;
  float value = fallback;
  if (!ParseUtils::TryParseFloat(attribute.value(), value) || value != value) {
    Log::ErrorFormat("fight data: {0} of {1} is not a number", name,
                     node.attribute(n_fight_data::kId).value());
    return fallback;
  }
  return value;
}

int IntOf(pugi::xml_node node, const char* name, int fallback) {
  float value = FloatOf(node, name, static_cast<float>(fallback));
  // The negated test also turns away infinity before the cast, which is undefined for a float that
  // an int cannot hold. Within the range the fraction is cut off toward zero: 2.9 gives 2.
  if (!(value > -1e9f && value < 1e9f)) return fallback;
  return static_cast<int>(value);
}


// Each equip child puts a new instance of the named item into its slot.
void Equip(pugi::xml_node node, const FightData& data, FighterLoadout& loadout) {
  size_t count = 0;
  for (pugi::xml_node equip : node.children(n_fight_data::kEquip)) {
    // Counted before the lookup, so unknown items use up the limit too. The 17th equip child ends
    // the loop, and what the first 16 put on stays.
    if (++count > FightDataReader::kMaxEquipped) {
      Log::ErrorFormat("fight data: fighter {0} equips more than {1} items", loadout.definitionId,
                       FightDataReader::kMaxEquipped);
      break;
    }
    std::string_view name = equip.attribute(n_fight_data::kItem).value();
    auto item = data.items.find(name);
    if (item == data.items.end()) {
      Log::ErrorFormat("fight data: fighter {0} equips an unknown item {1}", loadout.definitionId, name);
      continue;
    }
    // The slot comes from the catalogue item; the equip element gives no more than its name.
    loadout.SetSlotItem(item->second->GetSlotKey(), item->second->NewInstance());
  }
}

// Logs and records one line, for example: setup s1: rounds "0" is not a number above 0 and at most
// 99. It removes nothing, so the caller has to drop the entry itself.
void Refuse(FightData& data, std::string_view element, std::string_view id, const char* name,
            pugi::xml_node node, std::string_view why) {
  std::string line = std::string(element) + " " + std::string(id) + ": " + name + " \"" +
                     node.attribute(name).value() + "\" " + std::string(why);
  Log::ErrorFormat("fight data: {0}", line);
  data.refused.push_back(std::move(line));
}

// A value the fight needs in (low, high]; anything else (not finite too) is refused.
bool InRange(FightData& data, pugi::xml_node node, const char* name, float fallback, float low, float high,
             float& value) {
  value = fallback;
  pugi::xml_attribute attribute = node.attribute(name);
  // An absent attribute is accepted with the fallback, which is not held against the bounds. After
  // a false return value may hold the rejected number, so callers must not go on with it.
  if (!attribute) return true;
  if (!ParseUtils::TryParseFloat(attribute.value(), value) || !std::isfinite(value) || !(value > low) ||
      !(value <= high)) {
    Refuse(data, node.name(), node.attribute(n_fight_data::kId).value(), name, node,
           "is not a number above " + engine::FormatInt(static_cast<int64_t>(low)) +
               " and at most " + engine::FormatInt(static_cast<int64_t>(high)));
    return false;
  }
  return true;
}

// A catalogue item with its stats and the perks of its perk children; null (refused) when a
// stat is outside the fight's bounds.
ShopItemPtr ReadItem(FightData& data, pugi::xml_node node) {
  std::vector<std::string> statNames;
  for (const StatDescriptor& d : LoadoutSources::Get().statDescriptors()) statNames.push_back(d.name);
  // Every stat is checked before the item is built, so a refused item never reaches the catalogue.
  // Absent stats are skipped, and both bounds are inclusive: 0 and 1000 pass, 1000.5 does not.
  for (const std::string& name : statNames) {
    pugi::xml_attribute attribute = node.attribute(name.c_str());
    if (!attribute) continue;
    float value = 0.0f;
    if (!ParseUtils::TryParseFloat(attribute.value(), value) || !std::isfinite(value) ||
        value < FightDataReader::kMinStat || value > FightDataReader::kMaxStat) {
      Refuse(data, node.name(), node.attribute(n_fight_data::kId).value(), name.c_str(), node,
             "is not a number from " +
                 engine::FormatInt(static_cast<int64_t>(FightDataReader::kMinStat)) + " to " +
                 engine::FormatInt(static_cast<int64_t>(FightDataReader::kMaxStat)));
      return nullptr;
    }
  }
  auto item = std::make_shared<ShopItem>(node);
  item->LoadFightValues(node, statNames);
  return item;
}

// An AI fighter's control profile must be one of the constants' (when they are loaded): with an
// unknown one the fighter would only stand there.
bool KnownControl(FightData& data, pugi::xml_node node, const FighterLoadout& loadout) {
  // Control kind 1 takes input instead of a profile, and an empty name asks for none, so neither
  // has anything to look up.
  if (loadout.controlKind == 1 || loadout.controlProfileName.empty()) return true;
  if (GameConstants::aiParameters().empty()) return true;
  if (GameConstants::FindControlProfile(loadout.controlProfileName) != nullptr) return true;
  Refuse(data, node.name(), loadout.definitionId, n_fight_data::kControlName, node,
         "names no control profile of the constants");
  return false;
}

// A computer side's hits and the hits it takes are weighed by its level rule: without one in force
// for its level no hit of the fight would deal damage, and the fight could only time out.
bool Ruled(FightData& data, std::string_view setupId, const FighterLoadout& opponent) {
  for (const LevelRule& rule : opponent.levelRules) {
    // The level must match exactly: an opponent of level 3 with rules for 2 and 4 only is refused.
    // A matching rule that is inactive does not count, but a later active one for the same level
    // does.
    if (rule.level == opponent.level && !RuleState::IsRuleInactive(rule)) return true;
  }
  std::string line = std::string(n_fight_data::kFighter) + " " + opponent.definitionId +
                     ": no levelRule for its level " + engine::FormatInt(opponent.level) +
                     ", no hit of setup " + std::string(setupId) + " would deal damage";
  Log::ErrorFormat("fight data: {0}", line);
  data.refused.push_back(std::move(line));
  return false;
}

}  // namespace

FightSetupPtr FightData::FindSetup(const std::string& id) const {
  // Linear search in document order; an unknown id gives null.
  for (const auto& setup : setups) {
    if (setup->id == id) return setup;
  }
  return nullptr;
}

FightData FightDataReader::Read(pugi::xml_node root) {
  FightData data;
  size_t entries = 0;
  for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    // Every element counts, also those of an unknown name or without id; text and comments were
    // passed over above. The 257th ends the walk, and what was read before it is kept.
    if (++entries > kMaxEntries) {
      Log::ErrorFormat("fight data: more than {0} entries, the rest is ignored", kMaxEntries);
      break;
    }
    std::string id = node.attribute(n_fight_data::kId).value();
    std::string_view element = node.name();
    if (id.empty()) {
      Log::ErrorFormat("fight data: a {0} without id is skipped", element);
      continue;
    }
    if (element == n_fight_data::kItem) {
      // For items the first definition wins, while a repeated arena or fighter id further down
      // replaces the earlier entry.
      if (data.items.count(id) != 0) {
        Log::ErrorFormat("fight data: item {0} is defined twice, the first one stays", id);
        continue;
      }
      ShopItemPtr item = ReadItem(data, node);
      if (!item) continue;
      data.items[id] = std::move(item);
    } else if (element == n_fight_data::kArena) {
      FightArena arena;
      arena.left = FloatOf(node, n_fight_data::kLeft, arena.left);
      arena.right = FloatOf(node, n_fight_data::kRight, arena.right);
      arena.playerStart =
          Point3(FloatOf(node, n_fight_data::kPlayerX, arena.playerStart.x), 0.0f, 0.0f);
      arena.opponentStart =
          Point3(FloatOf(node, n_fight_data::kOpponentX, arena.opponentStart.x), 0.0f, 0.0f);
      // Equal edges are dropped as well, such as 5 and 5. This is logged without a refused line,
      // but a set-up that names the arena is refused below because the lookup finds nothing.
      if (!(arena.left < arena.right)) {
        Log::ErrorFormat("fight data: arena {0} has no width, skipped", id);
        continue;
      }
      data.arenas[id] = arena;
    } else if (element == n_fight_data::kFighter) {
      std::string body = node.attribute(n_fight_data::kBody).value();
      if (!FileUtils::IsPlainDataFileName(body)) {
        Log::ErrorFormat("fight data: fighter {0} names a body file outside the bodies folder", id);
        continue;
      }
      auto loadout = std::make_shared<FighterLoadout>();
      loadout->definitionId = id;
      loadout->bodyFile = body;
      // Anything but 1 becomes 2, so a stray 7 gives a computer fighter. The two flags set from it
      // below are always opposites.
      loadout->controlKind = IntOf(node, n_fight_data::kControl, 2) == 1 ? 1 : 2;
      loadout->controlProfileName = node.attribute(n_fight_data::kControlName).value();
      loadout->isPlayer = node.attribute(n_fight_data::kPlayer).as_bool(false);
      loadout->inputControl = loadout->controlKind == 1;
      loadout->autoControl = loadout->controlKind != 1;
      if (!KnownControl(data, node, *loadout)) continue;
      float maxHealth = 100.0f;
      if (!InRange(data, node, n_fight_data::kMaxHealth, 100.0f, 0.0f, 1.0e8f, maxHealth)) continue;
      loadout->maxHealthBase = static_cast<int>(maxHealth);
      // A health of 0.5 passes the range check and truncates to a base of 0; the floor of 1 keeps
      // maxHealth above zero.
      loadout->maxHealth = static_cast<float>(loadout->maxHealthBase < 1 ? 1 : loadout->maxHealthBase);
      loadout->ResetHealth();
      if (pugi::xml_attribute team = node.attribute(n_fight_data::kTeam);
          team && *team.value() != '\0') {
        loadout->team = std::make_shared<LoadoutTeamRecord>(team.value());
      }
      loadout->levelRules = LevelRule::ReadList(node);
      Equip(node, data, *loadout);
      loadout->RefreshItems();
      loadout->RefreshStats();
      data.fighters[id] = loadout;
    } else if (element == n_fight_data::kSetup) {
      auto player =
          data.fighters.find(std::string_view(node.attribute(n_fight_data::kPlayer).value()));
      if (player == data.fighters.end()) {
        Refuse(data, element, id, n_fight_data::kPlayer, node,
               "names no fighter of the fight data");
        continue;
      }
      auto setup = std::make_shared<FightSetup>();
      setup->id = id;
      setup->keyText = id;
      setup->SetKind(IntOf(node, n_fight_data::kKind, 0));
      float rounds = 2.0f, seconds = 60.0f, heal = FightSetup::kFullRoundHeal;
      // Each variable is passed twice, by value as the fallback and by reference as the result, so
      // its initial value is the default. The chain stops at the first bad attribute, so a set-up
      // gets one refused line here at most.
      if (!InRange(data, node, n_fight_data::kRounds, rounds, 0.0f, kMaxRounds, rounds) ||
          !InRange(data, node, n_fight_data::kSeconds, seconds, 0.0f, kMaxRoundSeconds, seconds) ||
          !InRange(data, node, n_fight_data::kRoundHeal, heal, 0.0f, FightSetup::kFullRoundHeal,
                   heal)) {
        continue;
      }
      setup->roundCount = static_cast<int32_t>(rounds);
      setup->roundSeconds = static_cast<int32_t>(seconds);
      setup->roundHeal = heal;
      std::string_view names = node.attribute(n_fight_data::kOpponents).value();
      bool ok = true;
      // Splits at commas without trimming: "a,b" gives a, then b, then an empty rest that ends the
      // loop. "a, b" looks up " b" with its space. A trailing comma is harmless, but a leading one
      // yields an empty name, which no fighter can have.
      while (!names.empty() && ok) {
        auto comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
        auto opponent = data.fighters.find(name);
        if (opponent == data.fighters.end()) {
          std::string line = std::string(element) + " " + id + ": opponents \"" +
                             node.attribute(n_fight_data::kOpponents).value() +
                             "\" names an unknown fighter \"" + std::string(name) + "\"";
          Log::ErrorFormat("fight data: {0}", line);
          data.refused.push_back(std::move(line));
          ok = false;
        } else if (setup->opponents.size() >= kMaxOpponents) {
          Log::ErrorFormat("fight data: set-up {0} has more than {1} opponents", id, kMaxOpponents);
          ok = false;
        } else {
          setup->AddOpponent(opponent->second);
        }
      }
      // Covers an absent or empty opponents attribute too, which leaves ok true but the list
      // empty.
      if (!ok || setup->opponents.empty()) continue;
      std::string arenaName = node.attribute(n_fight_data::kArena).value();
      auto arena = data.arenas.find(arenaName);
      // Entries without id were skipped, so an empty arena name never matches; it leaves hasArena
      // as it was and the set-up is still accepted.
      if (arena != data.arenas.end()) {
        setup->arena = arena->second;
        setup->hasArena = true;
      } else if (!arenaName.empty()) {
        Refuse(data, element, id, n_fight_data::kArena, node, "names no arena of the fight data");
        continue;
      }
      // Stops at the first opponent without a rule in force, so one line is recorded per set-up.
      // The player is not checked.
      if (!std::all_of(setup->opponents.begin(), setup->opponents.end(),
                       [&](const LoadoutPtr& opponent) { return Ruled(data, id, *opponent); })) {
        continue;
      }
      setup->arenaTextA = arenaName;
      // Stored only after every check has passed, so a refused set-up leaves no player entry
      // behind.
      data.players[id] = player->second;
      data.setups.push_back(setup);
    }
  }
  return data;
}

LoadoutPtr FightDataReader::ClonePlayer(const FightData& data, const std::string& setupId) {
  // Copies the player's loadout alone; an id without an accepted set-up gives null.
  auto it = data.players.find(setupId);
  return it == data.players.end() ? nullptr : it->second->Clone();
}

}  // namespace riposte
