/*
 * Turns parsed XML content tables into typed structures and answers lookups on them. A parser
 * usually finds its table element, checks the children it cannot do without, then fills a new
 * table through small attribute readers that supply a fallback for what is missing. A failed check
 * is logged and mostly gives back null or nothing instead of a half-filled table. Texts and icon
 * paths pass through the hooks of the current DataHosts while a table is parsed, so hooks set
 * later do not change what is already stored. Quest goals and item payloads are copied into
 * documents the results own, but a raid preset keeps a handle into the caller's document.
 */
#include "data/content_tables.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "data/color_utils.h"
#include "data/content_names.h"
#include "data/data_hosts.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/ascii.h"
#include "platform/engine/device_clock.h"

namespace riposte {
namespace {

namespace nc = names::content;

// Looked up at each use and not cached here, so a parse works with the hooks of whichever host is
// current at that moment.
const ContentTableHooks& CurrentHooks() { return DataHosts::Current().contentTables; }

// A missing attribute reads as the empty text, so callers that test for empty treat absent and
// empty alike.
std::string Text(pugi::xml_node element, const char* attribute) {
  return XmlUtils::GetString(element.attribute(attribute), "");
}
int Int(pugi::xml_node element, const char* attribute, int fallback) {
  return XmlUtils::GetInt(element.attribute(attribute), fallback);
}
uint32_t UInt(pugi::xml_node element, const char* attribute, uint32_t fallback) {
  return XmlUtils::GetUInt(element.attribute(attribute), fallback);
}
float Float(pugi::xml_node element, const char* attribute, float fallback) {
  return XmlUtils::GetFloat(element.attribute(attribute), fallback);
}
bool Bool(pugi::xml_node element, const char* attribute, bool fallback) {
  return XmlUtils::ParseBool(element.attribute(attribute), fallback);
}
// Compares the exact text, case included, unlike Bool, which leaves the reading to ParseBool. For
// a missing attribute pugixml's value() is an empty string and not null, so the view can be built
// without a check first.
bool FlagLiteral(pugi::xml_node element) {
  return std::string_view(element.attribute(nc::FlagAttribute).value()) == nc::FlagLiteral;
}
// Reads and resolves in one step. Use Text instead where the raw text must be kept, as for quest
// descriptions, which are localized only when they are asked for.
std::string Mapped(pugi::xml_node element, const char* attribute) {
  return CurrentHooks().Resolve(Text(element, attribute));
}
// Child loops also yield comments and text nodes when the document was parsed with them, so the
// parsers filter with this before they read attributes.
bool IsEntry(pugi::xml_node node) { return node.type() == pugi::node_element; }
bool Named(pugi::xml_node node, const char* name) {
  return IsEntry(node) && std::string_view(node.name()) == name;
}
// substr cuts the count to what is there, so a text shorter than the prefix compares unequal
// instead of reading past its end.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The table element, or null (logged) when it is absent.
pugi::xml_node TableElement(pugi::xml_node root, const char* name) {
  pugi::xml_node table = root.child(name);
  if (!table) Log::Error(fmt::format("Content table <{}> is missing", name));
  return table;
}
// A required child; null (logged) when missing.
pugi::xml_node Required(pugi::xml_node parent, const char* name, const char* table) {
  pugi::xml_node child = parent.child(name);
  if (!child) Log::Error(fmt::format("Content table <{}>: <{}> is missing", table, name));
  return child;
}

// A linear search in list order: of entries with the same id the first one wins. The pointer leads
// into the vector, so it holds only until that vector is changed or destroyed.
template <class T, class Id>
const T* FirstById(const std::vector<T>& list, Id id) {
  for (const T& entry : list) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

// Seconds since 1970 of a date-time attribute taken as local time; 0 without one.
int64_t LocalSeconds(pugi::xml_node element, const char* attribute) {
  const std::optional<DateTime> value = XmlUtils::GetParsedValue(element.attribute(attribute));
  if (!value) return 0;
  // Ticks become whole seconds since 1970, still on the local clock; the return below moves them
  // to UTC. With a local offset of two hours, 1970-01-02 00:00 gives 86400 here and 86400 - 7200 =
  // 79200 as the result. The offset used is the one in force at the time of parsing.
  const int64_t seconds = (value->Ticks() - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
  // The data is written in local time and relies on this shift.
  return seconds - engine::DeviceClock::LocalUtcOffsetSeconds(engine::DeviceClock::UtcNowTicks());
}

// Tells a nested group from a plain entry inside a container; three name prefixes count as groups.
bool IsGroupName(std::string_view name) {
  return StartsWith(name, nc::LootPlainGroupPrefix) || StartsWith(name, nc::LootNamedGroupPrefix) ||
         StartsWith(name, nc::LootThirdGroupPrefix);
}
bool IsItemName(std::string_view name) {
  return StartsWith(name, nc::LootItemPrefixes[0]) || StartsWith(name, nc::LootItemPrefixes[1]);
}

}  // namespace

// ---- Hooks ----

std::string ContentTableHooks::Resolve(const std::string& text) const {
  // The empty text never reaches the hook, so a hook need not handle it. Without a hook the text
  // comes back unchanged, which lets tables be parsed with no host set up.
  if (text.empty()) return text;
  return resolve ? resolve(text) : text;
}
std::string ContentTableHooks::ResolveSecond(const std::string& text) const {
  if (text.empty()) return text;
  return resolveSecond ? resolveSecond(text) : text;
}
std::string ContentTableHooks::IconPath(const std::string& name) const {
  return iconPath ? iconPath(name) : name;
}
std::string ContentTableHooks::CapitalizeAfterMarker(const std::string& text) const {
  return capitalizeAfterMarker ? capitalizeAfterMarker(text) : text;
}
std::string ContentTableHooks::ReplaceNameRefs(const std::string& text) const {
  return replaceNameRefs ? replaceNameRefs(text) : text;
}
// With a hook the whole job is handed over. Without one the key itself serves as the text and its
// numbered marks are filled in: "{0} of {1}" with the arguments 3 and 5 becomes "3 of 5". Marks
// without an argument stay as they are.
std::string ContentTableHooks::Localize(const std::string& key,
                                        const std::vector<std::string>& args) const {
  if (localize) return localize(key, args);
  std::string out = key;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Doubled braces stand for literal ones in a format string, so index 0 gives the mark {0}.
    const std::string mark = fmt::format("{{{}}}", i);
    // The search goes on behind the inserted argument. Were it to start over, an argument that
    // contains its own mark would be replaced for ever.
    for (std::size_t at = out.find(mark); at != std::string::npos;
         at = out.find(mark, at + args[i].size())) {
      out.replace(at, mark.size(), args[i]);
    }
  }
  return out;
}

const ContentTableHooks& ContentTableParsers::Hooks() { return CurrentHooks(); }

// Guards the recursive and copying parsers against oversized documents: it visits the nodes below
// root depth first and stops at the first breach of either limit. It has to run before a parser to
// be of use, since the parsers do not call it themselves.
bool ContentTableParsers::WithinBounds(const pugi::xml_node& root, std::string_view name) {
  std::size_t nodes = 0;
  int depth = 0;
  // Walks the node links: neither the stack nor the heap grows with the document.
  for (pugi::xml_node node = root;;) {
    // The root counts as the first node and has depth 0, so exactly kMaxNodes nodes and a depth of
    // exactly kMaxDepth still pass.
    if (++nodes > kMaxNodes || depth > kMaxDepth) {
      Log::Error(fmt::format("Content table '{}' is larger or deeper than allowed", name));
      return false;
    }
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      ++depth;
      continue;
    }
    // At a leaf, climbs until a node has a next sibling. Testing for root first keeps the walk
    // inside the subtree: siblings of root itself are never entered.
    while (node != root && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    // Back at the root with nothing left to visit. A root without children, or a null one, ends
    // here on the first round.
    if (node == root) return true;
    node = node.next_sibling();
  }
}

// Each value starts from the default that OnlineSettings gives it. A missing child is a null node
// whose attribute is null too, so the chain needs no checks and the default stays.
OnlineSettings OnlineSettings::Read(pugi::xml_node element) {
  OnlineSettings settings;
  for (int i = 0; i < kFieldCount; ++i) {
    settings.values[i] = XmlUtils::GetInt(
        element.child(nc::TimingChildren[i]).attribute(nc::ValueAttribute), settings.values[i]);
  }
  return settings;
}

// ---- Season and leagues ----

const LeagueDef* SeasonTable::FindLeague(int dan) const {
  for (const LeagueDef& league : leagues) {
    if (league.number == dan) return &league;
  }
  return nullptr;
}

// A tier's key is the last place it covers, and the first tier that reaches the place is taken.
// With keys 1, 3 and 10, place 2 gets the tier of key 3 and place 11 gets none. This needs tiers
// in ascending key order; the parser keeps document order and does not sort.
const PlaceReward* SeasonTable::FindTier(int place) const {
  // Must come before the cast below: as an unsigned number, -1 would be 4294967295 and not a place
  // at all.
  if (place <= 0) return nullptr;
  for (const PlaceReward& tier : tiers) {
    if (tier.key >= static_cast<uint32_t>(place)) return &tier;
  }
  return nullptr;
}

std::shared_ptr<SeasonTable> ContentTableParsers::ParseSeasonTable(pugi::xml_node root) {
  pugi::xml_node element = TableElement(root, nc::LeagueRoot);
  if (!element) return nullptr;
  pugi::xml_node text = Required(element, nc::SeasonTextElement, nc::LeagueRoot);
  pugi::xml_node tiers = Required(element, nc::TierListElement, nc::LeagueRoot);
  // Tested only after both lookups, so one parse logs both children when both are missing.
  if (!text || !tiers) return nullptr;
  auto table = std::make_shared<SeasonTable>();
  table->season = Int(element, nc::SeasonNumberAttribute, 0);
  table->seasonText = Text(text, nc::TextAttribute);
  table->refreshInterval = Int(element, nc::RefreshAttribute, 10000);
  for (pugi::xml_node node : tiers.children()) {
    if (!IsEntry(node)) continue;
    PlaceReward tier;
    tier.key = UInt(node, nc::KeyAttribute, 0);
    tier.title = Mapped(node, nc::TitleAttribute);
    tier.subtitle = Mapped(node, nc::TierSubtitleAttribute);
    tier.description = Mapped(node, nc::TierDescriptionAttribute);
    tier.icon = Mapped(node, nc::TierIconAttribute);
    tier.image = Mapped(node, nc::TierImageAttribute);
    tier.secondName = Mapped(node, nc::TierSecondImageAttribute);
    tier.colour = ColorUtils::ParseHex(Text(node, nc::ColourAttribute), 1.0f);
    // A repeated key overwrites the earlier tier in its old position instead of adding a second
    // one, so the order FindTier depends on is not disturbed.
    auto same = std::find_if(table->tiers.begin(), table->tiers.end(),
                             [&](const PlaceReward& t) { return t.key == tier.key; });
    if (same != table->tiers.end()) {
      *same = std::move(tier);
    } else {
      table->tiers.push_back(std::move(tier));
    }
  }
  // Leagues are direct children of the table element, mixed with its other parts, hence the filter
  // by name. Repeated numbers are all kept, and FindLeague then answers with the first.
  for (pugi::xml_node node : element.children()) {
    if (!Named(node, nc::LeagueElement)) continue;
    if (auto league = ParseLeague(node)) table->leagues.push_back(std::move(*league));
  }
  return table;
}

std::optional<LeagueDef> ContentTableParsers::ParseLeague(pugi::xml_node element) {
  if (!element) return std::nullopt;
  LeagueDef league;
  league.number = Int(element, nc::LeagueNumberAttribute, 0);
  league.value = Int(element, nc::LeagueValueAttribute, 0);
  league.promotionBound = Int(element, nc::PromotionAttribute, 1);
  league.flag = FlagLiteral(element);
  // Rewards, bounds and the extra part are optional: without them the league is still valid and
  // nothing is logged.
  if (pugi::xml_node rewards = element.child(nc::LeagueRewardList)) {
    for (pugi::xml_node node : rewards.children()) {
      if (!Named(node, nc::LeagueRewardElement)) continue;
      LeagueRewardDef reward;
      reward.key = Int(node, nc::KeyAttribute, -1);
      reward.text = Text(node, nc::TextAttribute);
      reward.flag = Bool(node, nc::FlagAttribute, false);
      // A later reward with the same key replaces the earlier one. Rewards without a readable key
      // share the key -1, so at most one of them remains.
      league.rewards[reward.key] = std::move(reward);
    }
  }
  // The optional is set whenever the element exists, even if its children are missing. A reader
  // can thus tell a league without bounds from one whose bounds are left at their defaults.
  if (pugi::xml_node bounds = element.child(nc::LeagueBoundsElement)) {
    LeagueBounds b;
    if (pugi::xml_node first = bounds.child(nc::LeagueBoundsFirst))
      b.first = Int(first, nc::ValueAttribute, 0);
    if (pugi::xml_node second = bounds.child(nc::LeagueBoundsSecond))
      b.second = Int(second, nc::ValueAttribute, 0);
    league.bounds = b;
  }
  if (pugi::xml_node extra = element.child(nc::LeagueExtraElement)) {
    league.extra = LeagueExtra{FlagLiteral(extra), Int(extra, nc::FirstAttribute, 0),
                               Int(extra, nc::SecondAttribute, 0)};
  }
  return league;
}

// ---- Clan settings ----

uint32_t ClanSettings::MemberLimit(const ClanSettings* table, uint32_t level) {
  if (table) {
    for (const ClanLevelDef& def : table->levels) {
      if (def.level == level) return def.memberLimit;
    }
  }
  return kDefaultMemberLimit;
}

// With bounds 3 (weight 0.5) and 10 (weight 0.2), place 3 gives 0.5, place 4 gives 0.2 and place
// 11 lies past the last bound and gives 0.
float ClanSettings::Coefficient(const ClanSettings* table, int position) {
  if (!table) return 0.0f;
  // A key is the last place of its tier: a place takes the first tier whose bound reaches it.
  // Places count from 1, so a lower one has a weight only where the table names it exactly.
  auto it = position < 1 ? table->coefficients.find(position) : table->coefficients.lower_bound(position);
  return it == table->coefficients.end() ? 0.0f : it->second.coefficient;
}

// Levels are compared, not names: a role holds each permission whose level is at or below its own.
// With role level 2, a permission of level 2 is granted and one of level 3 is not. An unlisted
// role or permission is refused.
bool ClanSettings::HasPermission(const ClanSettings* table, ClanRole role, std::string_view name) {
  if (!table) return false;
  auto permission = table->permissions.find(name);
  auto def = table->roles.find(role);
  if (permission == table->permissions.end() || def == table->roles.end()) return false;
  return def->second.level >= permission->second.level;
}

int ClanSettings::FoundingPrice(const ClanSettings* table) {
  return table ? table->foundingPrice : kDefaultFoundingPrice;
}

// Values must come in ranking order, best place first, because the index alone decides the weight.
int64_t ClanSettings::WeightedSum(const ClanSettings* table, const std::vector<int64_t>& values) {
  int64_t sum = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Index 0 is place 1. Each product loses its fraction before it is added: weights 1 and 0.5 on
    // the values 100 and 51 give 100 + 25 = 125, not 125.5. Adding first and rounding once would
    // give other totals.
    const double part = static_cast<double>(Coefficient(table, static_cast<int>(i + 1))) *
                        static_cast<double>(values[i]);
    // A part outside the 64-bit range has no integer value to add.
    if (std::isfinite(part) && std::fabs(part) < 9.0e18) sum += static_cast<int64_t>(part);
  }
  return sum;
}

// All or nothing: a missing section, a bad weight or a repeated position or permission refuses the
// whole table. Callers then fall back to the null-table answers of the ClanSettings queries.
std::shared_ptr<ClanSettings> ContentTableParsers::ParseClanTable(pugi::xml_node root) {
  pugi::xml_node element = TableElement(root, nc::ClanRoot);
  if (!element) return nullptr;
  const char* t = nc::ClanRoot;
  pugi::xml_node founding = Required(element, nc::ClanFoundingElement, t);
  pugi::xml_node shortText = Required(element, nc::ClanShortTextElement, t);
  pugi::xml_node longText = Required(element, nc::ClanLongTextElement, t);
  pugi::xml_node fourth = Required(element, nc::ClanFourthElement, t);
  pugi::xml_node levels = Required(element, nc::ClanLevelsElement, t);
  pugi::xml_node coefficients = Required(element, nc::ClanCoefficientsElement, t);
  pugi::xml_node roles = Required(element, nc::ClanRolesElement, t);
  pugi::xml_node permissions = Required(element, nc::ClanPermissionsElement, t);
  pugi::xml_node appearance = Required(element, nc::ClanAppearanceElement, t);
  // All nine sections are looked up before this test, so one run logs each one that is missing.
  // The lists inside the appearance section can be looked up only after it has passed.
  if (!founding || !shortText || !longText || !fourth || !levels || !coefficients || !roles ||
      !permissions || !appearance) {
    return nullptr;
  }
  pugi::xml_node firstList = Required(appearance, nc::ClanFirstListElement, t);
  pugi::xml_node secondList = Required(appearance, nc::ClanSecondListElement, t);
  pugi::xml_node colourList = Required(appearance, nc::ClanColourListElement, t);
  if (!firstList || !secondList || !colourList) return nullptr;

  auto table = std::make_shared<ClanSettings>();
  table->foundingPrice = Int(founding, nc::ClanPriceAttribute, 50);
  table->shortTextLimit = Int(shortText, nc::LimitAttribute, 20);
  table->longTextLimit = Int(longText, nc::LimitAttribute, 200);
  table->fourthLimit = Int(fourth, nc::ValueAttribute, 10);
  // Levels keep document order, and MemberLimit takes the first match, so for a repeated level the
  // earlier entry counts.
  for (pugi::xml_node node : levels.children()) {
    if (!IsEntry(node)) continue;
    table->levels.push_back({UInt(node, nc::ValueAttribute, 0),
                             UInt(node, nc::ClanSecondValueAttribute, 0),
                             UInt(node, nc::ClanMemberLimitAttribute, 0)});
  }
  for (pugi::xml_node node : coefficients.children()) {
    if (!IsEntry(node)) continue;
    // Float turns unreadable text into the fallback 0, which would pass the range check. The
    // attribute is therefore parsed a second time below, just to learn whether it was readable.
    ClanCoefficientDef def{Int(node, nc::KeyAttribute, 0), Float(node, nc::ValueAttribute, 0.0f)};
    // A weight is a share of a member's rating; a key is a place, counted from 1. A value that
    // reads as no number is refused too, not taken as 0.
    const pugi::xml_attribute value = node.attribute(nc::ValueAttribute);
    float read = 0.0f;
    const bool readable = !value || ParseUtils::TryParseFloat(std::string_view(value.value()), read);
    // A missing value is accepted and weighs 0; one that is present must parse. The range test is
    // written as a negation so that NaN, which fails both comparisons, is refused as well. 0 and 1
    // themselves are allowed.
    if (!readable || !(def.coefficient >= 0.0f && def.coefficient <= 1.0f) || def.position < 1) {
      Log::Error(fmt::format("{}: the coefficient {} of position {} is out of range (weights 0 to 1, positions from 1)",
                             nc::ClanSettingsTable, Text(node, nc::ValueAttribute), def.position));
      return nullptr;
    }
    // emplace leaves an existing key alone and reports false, so a repeated position is noticed
    // instead of quietly replacing the first.
    if (!table->coefficients.emplace(def.position, def).second) {
      Log::Error(fmt::format("Clan settings: position {} is listed twice", def.position));
      return nullptr;
    }
  }
  for (pugi::xml_node node : roles.children()) {
    if (!IsEntry(node)) continue;
    ClanRoleDef def;
    def.text = Text(node, nc::IdAttribute);
    def.value = UInt(node, nc::ValueAttribute, 0);
    def.level = Int(node, nc::LevelAttribute, 0);
    def.role = ClanRole::Novice;
    bool known = false;
    // The position in ClanRoleTexts decides the role: index 0 becomes enum value 1, index 3
    // becomes 4. The order of the texts and the values of ClanRole must change together.
    for (int i = 0; i < 4; ++i) {
      if (def.text == nc::ClanRoleTexts[i]) {
        def.role = static_cast<ClanRole>(i + 1);
        known = true;
      }
    }
    if (!known) Log::Error(fmt::format("Clan settings: unknown role '{}'", def.text));
    table->roles[def.role] = std::move(def);
  }
  for (pugi::xml_node node : permissions.children()) {
    if (!IsEntry(node)) continue;
    ClanPermissionDef def{Text(node, nc::IdAttribute), Int(node, nc::LevelAttribute, 0)};
    // A copy, because def is moved in the next call while the name is still needed as the key and
    // for the log line.
    const std::string name = def.name;
    if (!table->permissions.emplace(name, std::move(def)).second) {
      Log::Error(fmt::format("Clan settings: permission '{}' is listed twice", name));
      return nullptr;
    }
  }
  const ContentTableHooks& hooks = CurrentHooks();
  for (pugi::xml_node node : firstList.children()) {
    // Appearance texts go through ResolveSecond, a hook of its own, and not through the Resolve
    // that Mapped uses.
    if (IsEntry(node)) table->appearance.first.push_back(hooks.ResolveSecond(Text(node, nc::TextAttribute)));
  }
  for (pugi::xml_node node : secondList.children()) {
    // One entry feeds both lists, so the same index in second and third belongs to the same entry.
    // Adding to only one of them would shift all later pairs.
    if (!IsEntry(node)) continue;
    table->appearance.second.push_back(hooks.ResolveSecond(Text(node, nc::TextAttribute)));
    table->appearance.third.push_back(hooks.ResolveSecond(Text(node, nc::ClanSecondTextAttribute)));
  }
  for (pugi::xml_node node : colourList.children()) {
    if (!Named(node, nc::ClanColourPairElement)) continue;
    table->appearance.colours.push_back({ColorUtils::ParseHex(Text(node, nc::FirstAttribute), 1.0f),
                                         ColorUtils::ParseHex(Text(node, nc::SecondAttribute), 1.0f)});
  }
  return table;
}

// ---- Daily quests ----

const DailyQuestDef* DailyQuestTable::Find(int id) const {
  auto it = quests.find(id);
  return it == quests.end() ? nullptr : &it->second;
}

// Builds the text when asked, so it follows the hooks current at the call and not those at parse
// time. Argument 0 is the goal's count; some kinds add a second one. A description "Win {0}
// fights" with a count of 3 reads "Win 3 fights" when no localize hook is set.
std::string DailyQuestDef::GetDescription() const {
  const ContentTableHooks& hooks = CurrentHooks();
  const int kind = goal.kind;
  std::vector<std::string> args;
  // Kinds are numbered from 1 in the order of GoalKindNames. Kind 0, a goal not recognised, gets
  // no arguments, so marks in its text remain visible.
  if (kind >= 1 && kind <= 15) {
    args.push_back(fmt::format("{}", goal.count));
    if (kind == 9 || kind == 10) {
      // Read from the kept XML element, since only some goal kinds have these extra attributes and
      // DailyQuestGoal has no field filled with them.
      const int index = Int(goal.element, nc::QuestCategoryAttribute, -1);
      // An index outside 0 to 5 gives an empty argument instead of none, so the mark {1}
      // disappears from the text and the name array is not read out of range.
      args.push_back(index >= 0 && index < 6 ? hooks.Localize(nc::QuestCategoryNames[index], {})
                                             : std::string());
    } else if (kind == 11) {
      args.push_back(Text(goal.element, nc::QuestTextAAttribute));
    } else if (kind == 12 || kind == 13) {
      args.push_back(Text(goal.element, nc::QuestTextBAttribute));
    }
  }
  return hooks.Localize(description, args);
}

std::shared_ptr<DailyQuestTable> ContentTableParsers::ParseDailyQuestTable(pugi::xml_node root) {
  pugi::xml_node element = TableElement(root, nc::DailyQuestRoot);
  if (!element) return nullptr;
  auto table = std::make_shared<DailyQuestTable>();
  table->RenewIntervalSeconds = UInt(element, nc::DailySettingAttributes[0], 0);
  table->RefreshDelaySeconds = UInt(element, nc::DailySettingAttributes[1], 0);
  table->ForceGemsPerStep = Int(element, nc::DailySettingAttributes[2], 0);
  table->ForceStepSeconds = UInt(element, nc::DailySettingAttributes[3], 0);
  // One document holds the copies of all quests: a document of its own per quest costs a page.
  auto sources = std::make_shared<pugi::xml_document>();
  for (pugi::xml_node quest : element.children()) {
    if (!Named(quest, nc::QuestElement)) continue;
    DailyQuestDef def;
    def.id = Int(quest, nc::QuestNumberAttribute, 0);
    def.name = Text(quest, nc::IdAttribute);
    def.title = Mapped(quest, nc::TitleAttribute);
    def.description = Text(quest, nc::DescriptionAttribute);
    // An xml_node is a bare handle and does not keep its document alive. Sharing the document with
    // each quest keeps goal.element valid even when the table or the caller's document is gone.
    def.source = sources;
    const pugi::xml_node copy = sources->append_copy(quest);
    for (pugi::xml_node child : quest.children()) {
      if (!IsEntry(child)) continue;
      const std::string_view name = child.name();
      if (name == nc::QuestGoalElement) {
        // Taken from the copy and not from child, which belongs to the caller's document and may
        // not live as long as the quest.
        def.goal.element = copy.child(nc::QuestGoalElement);
        def.goal.target = Text(child, nc::QuestTargetAttribute);
        def.goal.count = Int(child, nc::CountAttribute, 0);
        def.goal.kind = 0;
        const std::string kind = Text(child, nc::KindAttribute);
        // Stores the index plus 1, so 0 is left to mean that no name matched. Names are compared
        // without regard to ASCII case.
        for (int i = 0; i < 15; ++i) {
          if (engine::EqualsIgnoreCaseAscii(kind, nc::GoalKindNames[i])) def.goal.kind = i + 1;
        }
      } else if (name == nc::QuestMarkerElement) {
        def.marker = Text(child, nc::TextAttribute);
      } else if (name == nc::QuestRewardList) {
        for (pugi::xml_node r : child.children()) {
          if (!IsEntry(r)) continue;
          DailyQuestRewardDef reward;
          reward.itemId = Text(r, nc::IdAttribute);
          reward.count = Int(r, nc::ValueAttribute, 0);
          const std::string kind = Text(r, nc::KindAttribute);
          // Reward kinds count from 0, unlike goal kinds. When no name matches, the kind keeps the
          // default of DailyQuestRewardDef.
          for (int i = 0; i < 4; ++i) {
            if (engine::EqualsIgnoreCaseAscii(kind, nc::RewardKindNames[i])) reward.kind = i;
          }
          def.rewards.push_back(std::move(reward));
        }
      }
    }
    // A later quest with the same number replaces the earlier one in the table.
    table->quests[def.id] = std::move(def);
  }
  return table;
}

// ---- Loot containers ----

LootGroup LootGroup::Read(pugi::xml_node element, int depth) {
  LootGroup group;
  // Stops the recursion before nested input can exhaust the stack. The group comes back empty but
  // is still added by its parent, so the siblings around it are read as usual.
  if (depth > kMaxDepth) {
    Log::Error("Loot group: nested deeper than allowed; the rest is dropped");
    return group;
  }
  for (pugi::xml_node child : element.children()) {
    if (!IsEntry(child)) continue;
    const std::string_view name = child.name();
    const std::string key = Text(child, nc::KeyAttribute);
    const int count = Int(child, nc::ValueAttribute, 0);
    const float weight = Float(child, nc::WeightAttribute, 0.0f);
    // An item needs a key and a count above 0; otherwise it is left out without a log line.
    if (IsItemName(name) && !key.empty() && count > 0) group.items.push_back({key, count, weight});
    // Special entries carry no key of their own: the prefix itself becomes the key, and the count
    // is taken unchecked, so 0 is possible here.
    if (StartsWith(name, nc::LootSpecialPrefix))
      group.items.push_back({nc::LootSpecialPrefix, count, weight});
    if (StartsWith(name, nc::LootPlainGroupPrefix)) {
      LootGroup sub = Read(child, depth + 1);
      sub.weight = weight;
      group.groups.push_back(std::move(sub));
    }
    if (StartsWith(name, nc::LootNamedGroupPrefix)) {
      LootGroup sub = Read(child, depth + 1);
      sub.weight = weight;
      sub.name = Text(child, nc::NameAttribute);
      group.groups.push_back(std::move(sub));
    }
  }
  return group;
}

// Does the whole parsing of one container, so ParseLootContainerTable only has to construct it in
// place. Children are sorted into groups and items, and groups are looked for only when the
// container is marked as grouped.
LootContainerDef::LootContainerDef(pugi::xml_node element) {
  const ContentTableHooks& hooks = CurrentHooks();
  id = Text(element, nc::IdAttribute);
  imageName = Text(element, nc::LootImageAttribute);
  iconName = Text(element, nc::LootIconAttribute);
  text = Text(element, nc::TextAttribute);
  grouped = Bool(element, nc::LootGroupedAttribute, false);
  // Paths are built only from a name that is present. GetImagePath relies on this: an empty path
  // means no image, where a bare prefix would look like a usable path.
  if (!imageName.empty()) {
    smallImagePath = nc::SmallImagePrefix + imageName;
    largeImagePath = nc::LargeImagePrefix + imageName;
  }
  if (!iconName.empty()) {
    iconText = nc::IconTextPrefix + iconName;
    iconPath = hooks.IconPath(iconName);
  }
  int children = 0;
  for (pugi::xml_node child : element.children()) {
    // Counted before the element test, so a comment or text node kept by the parser counts as a
    // child too.
    ++children;
    if (!IsEntry(child)) continue;
    const std::string_view name = child.name();
    if (grouped && IsGroupName(name)) {
      bool allGroups = true;
      // A group made up of nothing but groups serves as a wrapper: its subgroups go straight into
      // the container with their own weights, and the wrapper's weight is not used. An empty
      // wrapper adds nothing.
      for (pugi::xml_node sub : child.children()) {
        if (!IsEntry(sub)) continue;
        if (!IsGroupName(sub.name())) {
          allGroups = false;
          break;
        }
        LootGroup group = LootGroup::Read(sub, 1);
        group.weight = Float(sub, nc::WeightAttribute, 0.0f);
        groups.push_back(std::move(group));
      }
      if (!allGroups) {
        LootGroup self = LootGroup::Read(child, 1);
        self.weight = Float(child, nc::WeightAttribute, 0.0f);
        groups.push_back(std::move(self));
      }
      continue;
    }
    const std::string key = Text(child, nc::KeyAttribute);
    const int count = Int(child, nc::ValueAttribute, 0);
    if (IsItemName(name) && !key.empty() && count > 0) items.emplace_back(key, count);
  }
  // True only when the sole child is also a valid item. One item next to an entry with count 0
  // leaves a single item but two children, so the result is false.
  singleItem = children == 1 && items.size() == 1;
}

// Falls back from the image to the icon. The large form uses the icon path from the hook, the
// small one the icon text, so the two sizes may differ in kind. Empty when the container names
// neither an image nor an icon.
std::string LootContainerDef::GetImagePath(bool large) const {
  if (large) {
    if (!largeImagePath.empty()) return largeImagePath;
    if (!iconPath.empty()) return iconPath;
  } else {
    if (!smallImagePath.empty()) return smallImagePath;
    if (!iconText.empty()) return iconText;
  }
  return std::string();
}

std::string LootContainerDef::ToText() const {
  return id + nc::LootTextSeparator + (singleItem ? "True" : "False");
}

const LootContainerDef* LootContainerTable::FindByName(std::string_view name) const {
  // Without this, an empty name would match the first container that lacks an id.
  if (name.empty()) return nullptr;
  return FirstById(containers, name);
}

std::shared_ptr<LootContainerTable> ContentTableParsers::ParseLootContainerTable(
    pugi::xml_node root) {
  pugi::xml_node element = TableElement(root, nc::LootRoot);
  if (!element) return nullptr;
  auto table = std::make_shared<LootContainerTable>();
  for (pugi::xml_node node : element.children()) {
    if (IsEntry(node)) table->containers.emplace_back(node);
  }
  return table;
}

// ---- Item index ----

const ItemIndexEntry* ItemIndexTable::FindConsumable(std::string_view id) const {
  return FirstById(items, id);
}
const ItemIndexCounter* ItemIndexTable::FindCurrency(std::string_view id) const {
  return FirstById(counters, id);
}
// Items come before counters: if both use the same id, only the item is reported. At most one of
// the two pointers is set, and both are null for an unknown id.
ItemIndexMatch ItemIndexTable::FindAny(std::string_view id) const {
  ItemIndexMatch match;
  match.item = FindConsumable(id);
  if (!match.item) match.counter = FindCurrency(id);
  return match;
}
const PackDef* ItemIndexTable::FindPack(std::string_view id) const { return FirstById(packs, id); }

std::shared_ptr<ItemIndexTable> ContentTableParsers::ParseItemIndex(pugi::xml_node root) {
  pugi::xml_node element = TableElement(root, nc::ItemIndexRoot);
  if (!element) return nullptr;
  pugi::xml_node entries = Required(element, nc::EntriesElement, nc::ItemIndexRoot);
  pugi::xml_node packs = Required(element, nc::PackListElement, nc::ItemIndexRoot);
  if (!entries || !packs) return nullptr;
  const ContentTableHooks& hooks = CurrentHooks();
  auto table = std::make_shared<ItemIndexTable>();
  auto payloads = std::make_shared<pugi::xml_document>();  // one for all, as for the quests
  for (pugi::xml_node node : entries.children()) {
    if (!IsEntry(node)) continue;
    const std::string_view name = node.name();
    if (name == nc::ItemEntryElement) {
      pugi::xml_node payload = node.child(nc::PayloadElement);
      // One item without a payload refuses the whole index, unlike most missing values here, which
      // just take a fallback.
      if (!payload) {
        Log::Error(fmt::format("Item index: item '{}' has no payload", Text(node, nc::IdAttribute)));
        return nullptr;
      }
      ItemIndexEntry entry;
      entry.id = Text(node, nc::IdAttribute);
      // The unresolved text is kept beside the resolved title, so the original key stays available
      // after the hook has run.
      entry.titleText = Text(node, nc::TitleAttribute);
      entry.title = hooks.Resolve(entry.titleText);
      entry.payload = payloads;
      // The shared document collects the payload copies side by side, so the handle returned here
      // is the way to this item's own payload. Searching the document by name would find the first
      // item's.
      entry.payloadRoot = payloads->append_copy(payload);
      entry.type = Text(node, nc::TypeAttribute);
      entry.value = Float(node, nc::ValueAttribute, 0.0f);
      entry.number = Int(node, nc::NumberAttribute, 0);
      entry.second = Text(node, nc::SecondAttribute);
      entry.description = Text(node, nc::DescriptionAttribute);
      entry.count = UInt(node, nc::CountAttribute, 0);
      entry.third = hooks.CapitalizeAfterMarker(Text(node, nc::ThirdAttribute));
      table->items.push_back(std::move(entry));
    } else if (name == nc::CounterEntryElement) {
      ItemIndexCounter counter;
      counter.id = Text(node, nc::IdAttribute);
      counter.titleText = Text(node, nc::TitleAttribute);
      counter.title = hooks.Resolve(counter.titleText);
      counter.kind = Text(node, nc::KindAttribute);
      counter.description = Text(node, nc::DescriptionAttribute);
      table->counters.push_back(std::move(counter));
      // Runs during the parse with the caller's node. Counters are handed on one by one in
      // document order, before the table as a whole is known to be accepted.
      if (hooks.upsertCounter) hooks.upsertCounter(node);
    }
  }
  for (pugi::xml_node node : packs.children()) {
    if (!Named(node, nc::PackElement)) continue;
    PackDef pack;
    pack.id = Text(node, nc::IdAttribute);
    pack.title = Mapped(node, nc::TitleAttribute);
    const std::string subtitle = Text(node, nc::TierSubtitleAttribute);
    // An empty subtitle takes the title, which is already resolved and so must not go through the
    // hook again.
    pack.subtitle = subtitle.empty() ? pack.title : hooks.Resolve(subtitle);
    pack.marker = Text(node, nc::MarkerAttribute);
    for (int i = 0; i < 3; ++i) pack.values[i] = Int(node, nc::PackIntAttributes[i], 0);
    // A missing limit reads as the largest int, not as 0, which would look like a limit of
    // nothing. The same holds for maxLevel below, which together with a minLevel of 0 leaves the
    // level range open.
    pack.limit = Int(node, nc::PackLimitAttribute, INT_MAX);
    pack.firstFlag = Bool(node, nc::PackFlagAttributes[0], false);
    pack.description = hooks.ReplaceNameRefs(Text(node, nc::DescriptionAttribute));
    const std::string shortText = Text(node, nc::ShortTextAttribute);
    // The fallback is the description after its name references were replaced. A short text given
    // in the table is used as written.
    pack.shortDescription = shortText.empty() ? pack.description : shortText;
    pack.secondFlag = Bool(node, nc::PackFlagAttributes[1], false);
    pack.reference = Text(node, nc::ReferenceAttribute);
    // Start and end become UTC seconds; 0 means that the pack gives no such date.
    pack.startTime = LocalSeconds(node, nc::StartAttribute);
    pack.endTime = LocalSeconds(node, nc::EndAttribute);
    pack.thirdFlag = Bool(node, nc::PackFlagAttributes[2], false);
    pack.fourthFlag = Bool(node, nc::PackFlagAttributes[3], false);
    pack.style = Text(node, nc::StyleAttribute);
    if (pack.style.empty()) pack.style = nc::DefaultPackStyle;
    for (pugi::xml_node content : node.children()) {
      // Comments carry no content.
      if (!IsEntry(content)) continue;
      if (Named(content, nc::PackCostElement)) {
        // Prices past the limit are dropped without a log line. The continue stands outside this
        // test, so a dropped price is not taken for part of the pack's contents.
        if (pack.currencyPrices.size() < PackDef::kMaxCurrencyPrices) {
          pack.currencyPrices.emplace_back(Text(content, nc::IdAttribute), Int(content, nc::ValueAttribute, 0));
        }
        continue;
      }
      // Any element that is not a price counts as content, whatever its name, in document order
      // and with repeats kept.
      pack.contents.emplace_back(Text(content, nc::IdAttribute), Int(content, nc::ValueAttribute, 0));
    }
    pack.lastFlag = Bool(node, nc::LastFlagAttribute, false);
    pack.price = Int(node, nc::PackPriceAttribute, 0);
    pack.record = Text(node, nc::PackRecordAttribute);
    pack.minLevel = Int(node, nc::PackMinLevelAttribute, 0);
    pack.maxLevel = Int(node, nc::PackMaxLevelAttribute, INT_MAX);
    pack.itemDialog = Bool(node, nc::PackItemDialogAttribute, false);
    pack.showLoot = Bool(node, nc::PackShowLootAttribute, false);
    table->packs.push_back(std::move(pack));
  }
  return table;
}

// ---- Value map, name set ----

const ValueMapEntry* ValueMapTable::Find(std::string_view id) const {
  auto it = entries.find(id);
  return it == entries.end() ? nullptr : &it->second;
}

std::shared_ptr<ValueMapTable> ContentTableParsers::ParseValueMap(pugi::xml_node root) {
  pugi::xml_node element = TableElement(root, nc::AchievementRoot);
  if (!element) return nullptr;
  auto table = std::make_shared<ValueMapTable>();
  for (pugi::xml_node node : element.children()) {
    if (!Named(node, nc::ValueMapElement)) continue;
    ValueMapEntry entry{Text(node, nc::IdAttribute), Int(node, nc::FirstAttribute, 0),
                        Int(node, nc::SecondAttribute, 0)};
    // The key is copied out first, so it does not depend on the entry that is moved away in the
    // next line. A later entry with the same id replaces the earlier one.
    const std::string id = entry.id;
    table->entries[id] = std::move(entry);
  }
  return table;
}

std::shared_ptr<NameSet> ContentTableParsers::ParseNameSet(pugi::xml_node root) {
  pugi::xml_node element = TableElement(root, nc::ExcludedRoot);
  if (!element) return nullptr;
  auto set = std::make_shared<NameSet>();
  for (pugi::xml_node node : element.children()) {
    if (Named(node, nc::NameSetElement)) set->Add(Text(node, nc::IdAttribute));
  }
  return set;
}

// ---- Raid preset and ratio ----

int RaidPreset::Value(std::string_view name, int fallback) const {
  auto it = values.find(name);
  return it == values.end() ? fallback : it->second;
}

std::optional<RaidPreset> ContentTableParsers::ParseRaidPreset(pugi::xml_node element) {
  if (!element) return std::nullopt;
  RaidPreset preset;
  for (const char* name : nc::RaidPresetValueNames) {
    // Only attributes that are present are stored. Value can then tell a missing one from a 0 and
    // answer it with the caller's own fallback.
    if (element.attribute(name)) preset.values[name] = Int(element, name, 0);
  }
  const ContentTableHooks& hooks = CurrentHooks();
  // Without the hook the loadout keeps its default, and the rest of the preset is still read.
  if (hooks.buildRaidLoadout) {
    preset.loadout = hooks.buildRaidLoadout(element, Text(element, nc::TemplateAttribute));
  }
  preset.kind = Text(element, nc::KindAttribute);
  preset.number = Int(element, nc::RaidPresetNumberAttribute, 0);
  // A handle and not a copy: the document the element came from must live as long as this field is
  // used.
  preset.element = element;
  return preset;
}

std::optional<RaidRatioSetting> ContentTableParsers::ParseRaidRatio(pugi::xml_node section) {
  pugi::xml_node ratio = section.child(nc::RaidRatioElement);
  if (!ratio) {
    Log::Error("Content settings: the raid ratio is missing");
    return std::nullopt;
  }
  return RaidRatioSetting{Float(ratio, nc::FactorAttribute, 0.0f), Int(ratio, nc::BaseAttribute, 0)};
}

// This section is optional, so its absence is not logged, while a table that is present but
// unusable is logged and left out. Nothing returned covers both cases.
std::optional<RaidHurrySetting> ContentTableParsers::ParseRaidHurry(pugi::xml_node section) {
  pugi::xml_node hurry = section.child(nc::RaidHurryElement);
  if (!hurry) return std::nullopt;
  RaidHurrySetting setting;
  setting.step = Float(hurry, nc::StepAttribute, setting.step);
  // Written as a negation so that NaN is refused along with 0 and negative steps.
  if (!(setting.step > 0.0f)) {
    Log::Error("Content settings: the raid hurry step is not above 0; the table is left out");
    return std::nullopt;
  }
  // Drops the angles a new setting starts with; otherwise the ones read here would be added behind
  // them.
  setting.angles.clear();
  for (pugi::xml_node turn : hurry.children(nc::RaidTurnElement)) {
    // Checked before adding, so exactly kMaxTurns turns are accepted and the next one refuses the
    // table.
    if (setting.angles.size() >= RaidHurrySetting::kMaxTurns) {
      Log::Error("Content settings: the raid hurry table has too many turns; it is left out");
      return std::nullopt;
    }
    setting.angles.push_back(Float(turn, nc::AngleAttribute, 0.0f));
  }
  if (setting.angles.empty()) {
    Log::Error("Content settings: the raid hurry table has no turn; it is left out");
    return std::nullopt;
  }
  return setting;
}

// ---- Language tables ----

std::optional<LanguageTextTable> ContentTableParsers::ParseLanguageTable(pugi::xml_node root,
                                                                         std::string name) {
  LanguageTextTable table;
  table.name = std::move(name);
  // child() on a null node gives a null node, so a missing root element and a missing list both
  // end in the test below.
  pugi::xml_node list = root.child(nc::TextTableRoot).child(nc::TextEntryList);
  if (!list) {
    Log::Error(fmt::format("Language table '{}' has no entry list; it stays empty", table.name));
    return table;
  }
  std::size_t count = 0;
  for (pugi::xml_node entry : list.children()) {
    if (!IsEntry(entry)) continue;
    // Counts elements, not distinct keys, so repeated keys use up the limit too. Exactly
    // kMaxEntries entries still pass.
    if (++count > LanguageTextTable::kMaxEntries) {
      Log::Error(fmt::format("Language table '{}' holds more than {} texts; it is refused",
                             table.name, LanguageTextTable::kMaxEntries));
      return std::nullopt;
    }
    std::string key = Text(entry, nc::KeyAttribute);
    // A view into the document's memory. The length is checked first, and the text is copied only
    // when it is stored.
    std::string_view text = entry.child_value();
    // Both limits are in bytes, not characters: in UTF-8 a letter outside ASCII takes two or more.
    if (key.size() > LanguageTextTable::kMaxKeyBytes ||
        text.size() > LanguageTextTable::kMaxTextBytes) {
      Log::Error(fmt::format("Language table '{}': text {} is too long; the table is refused",
                             table.name, count));
      return std::nullopt;
    }
    // A repeated key keeps the last text.
    table.entries[std::move(key)] = std::string(text);
  }
  return table;
}

// ---- Perk table ----

bool PerkTable::LoadDocument(const pugi::xml_document& document) {
  pugi::xml_node root = document.child(nc::PerkRoot);
  if (!root) return false;
  for (pugi::xml_node e : root.children()) {
    if (e.type() != pugi::node_element) continue;
    const std::string_view kind = e.name();
    if (kind == nc::PerkElement) {
      const std::string mode = XmlUtils::GetString(e.attribute(nc::ModeAttribute), "");
      Entry entry;
      entry.reported = mode == nc::ReportedMode;
      // Reported implies flagged: the reported mode sets both, the secondary mode only this one,
      // and other modes neither.
      entry.flagged = entry.reported || mode == nc::SecondaryMode;
      entry.perkId = XmlUtils::GetInt(e.attribute(nc::LimitAttribute), INT_MAX);
      entry.text = XmlUtils::GetString(e.attribute(nc::TextAttribute), "");
      entries_[Text(e, nc::NameAttribute)] = std::move(entry);
    } else if (kind == nc::PerkIdsElement) {
      for (pugi::xml_node id : e.children()) {
        // An id without a name could not be looked up and would land under the empty key, so it is
        // passed over.
        if (id.type() != pugi::node_element || !id.attribute(nc::NameAttribute)) continue;
        numbers_[Text(id, nc::NameAttribute)] = XmlUtils::GetUInt(id.attribute(nc::IdAttribute), 0);
      }
    } else {
      Log::Error(fmt::format("Perk table: unexpected element <{}>", kind));
    }
  }
  return true;
}

// The document lives only for this call. That is enough because LoadDocument copies the strings
// and numbers out and keeps no node. On a parse error the entries loaded before stay untouched.
bool PerkTable::LoadText(std::string_view text) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_comments)) {
    Log::Error("Perk table: the document does not parse");
    return false;
  }
  return LoadDocument(document);
}

const PerkTable::Entry* PerkTable::Find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

bool PerkTable::IsReported(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry && entry->reported;
}
bool PerkTable::IsFlagged(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry && entry->flagged;
}
// Gives 0 for an unknown name but INT_MAX for a known perk without the attribute, so the two cases
// can be told apart.
int PerkTable::GetPerkId(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry ? entry->perkId : 0;
}
std::string PerkTable::GetText(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry ? entry->text : std::string();
}
// Numbers come from the separate id list and not from the perk entries, so a name may have one
// without the other. 0 stands for an unknown name as well as for an id that is missing or
// unreadable.
uint32_t PerkTable::GetNumber(std::string_view name) const {
  auto it = numbers_.find(name);
  return it == numbers_.end() ? 0 : it->second;
}

}  // namespace riposte
