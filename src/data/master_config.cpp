// The master configuration document: ConfigLoader::Load and the records its list loaders
// build.
#include <cmath>

#include <fmt/format.h>

#include "data/config_error.h"
#include "data/config_loader.h"
#include "data/config_names.h"
#include "data/config_sections.h"
#include "data/display_settings.h"
#include "data/health_bar_config.h"
#include "data/vibration_presets.h"
#include "data/xml_ext.h"
#include "data/xml_names.h"
#include "data/xml_first_match.h"
#include "data/internal/xml_walk.h"
#include "data/xml_utils.h"
#include "device/device_info.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

namespace nm = names::master;

// Index i stands for level i + 1, which Parse returns, so the order of these names fixes the level
// numbers.
constexpr const char* kLevelNames[3] = {nm::QualityLevel1, nm::QualityLevel2, nm::QualityLevel3};

// A function-local static is built on first use, so it can be asked for during start-up of other
// statics. The name is empty until SetCurrent is called.
std::string& CurrentLevelName() {
  static std::string name;
  return name;
}

// What element.attribute(name) answers, walked here rather than by the library's compare.
pugi::xml_attribute Attr(pugi::xml_node element, std::string_view name) {
  return xml_walk::Attribute(element, name);
}

// What XmlUtils::GetString gives, written into the string in place (no string made on the way).
void AssignString(std::string& out, pugi::xml_attribute attribute, std::string_view def = {}) {
  // The default stands in for a missing attribute only. One that is present but empty still
  // overwrites the string with empty text.
  if (attribute) {
    out.assign(attribute.value());
  } else {
    out.assign(def);
  }
}

}  // namespace

namespace {

// The knockdown section's children, in reading order.
enum KnockdownChild : std::size_t {
  // These values index both the name table below and the nodes found by it, so the two lists must
  // keep the same order.
  kStaggerThreshold, kStaggerDecay, kCollapseDelay, kCollapseItem, kCollapseStat, kCriticalRoll,
  kHeadRoll, kCollapseImpulse, kKnockdownChildCount
};
constexpr xml_first_match::NameTable<kKnockdownChildCount> kKnockdownChildNames(
    std::array<const char*, kKnockdownChildCount>{
        nm::sections::StaggerThresholdElement, nm::sections::StaggerDecayElement,
        nm::sections::CollapseDelayElement, nm::sections::CollapseItemElement,
        nm::sections::CollapseStatElement, nm::sections::CriticalRollElement,
        nm::sections::HeadRollElement, nm::sections::CollapseImpulseElement});

}  // namespace

// Fills the record field by field from the section's children. A missing child element throws,
// while a missing attribute on an existing child falls back to 0 or empty text. Fields read before
// a throw already hold their new values.
void KnockdownTuning::Load(pugi::xml_node section) {
  namespace sn = nm::sections;
  if (!section) {
    throw ConfigError(fmt::format("Configuration: section '{}' missing", nm::KnockdownElement));
  }
  // One walk finds every child; a missing one fails as RequireChild does, in reading order.
  const auto found = xml_first_match::Children(section, kKnockdownChildNames);
  // Looks the child up at the moment of the read, so the first missing element in reading order is
  // the one reported.
  auto need = [&](std::size_t i) {
    const pugi::xml_node child = found[i];
    return child ? child : RequireChild(section, kKnockdownChildNames.names[i].data());
  };
  auto value = [&](std::size_t i) {
    return XmlUtils::GetFloat(Attr(need(i), names::ValueAttribute), 0.0f);
  };
  staggerThreshold = value(kStaggerThreshold);
  staggerDecay = value(kStaggerDecay);
  collapseDelay = XmlUtils::GetInt(Attr(need(kCollapseDelay), sn::TicksAttribute), 0);
  AssignString(collapseItemId, Attr(need(kCollapseItem), names::IdAttribute));
  // The node is kept because two fields come from it: the key from its id and the number from its
  // value.
  pugi::xml_node stat = need(kCollapseStat);
  AssignString(collapseStatKey, Attr(stat, names::IdAttribute));
  collapseStatValue = XmlUtils::GetInt(Attr(stat, names::ValueAttribute), 0);
  pugi::xml_node critical = need(kCriticalRoll);
  criticalCoefficient = XmlUtils::GetFloat(Attr(critical, sn::FactorAttribute), 0.0f);
  AssignString(criticalStatKey, Attr(critical, names::StatAttribute));
  pugi::xml_node head = need(kHeadRoll);
  headCoefficient = XmlUtils::GetFloat(Attr(head, sn::FactorAttribute), 0.0f);
  AssignString(headStatKey, Attr(head, names::StatAttribute));
  pugi::xml_node impulse = need(kCollapseImpulse);
  // The attribute order gives the array order: x goes to index 0, y to 1 and z to 2. An axis left
  // out reads as 0.
  const char* axes[3] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i) collapseImpulse[i] = XmlUtils::GetFloat(Attr(impulse, axes[i]), 0.0f);
}

// Answers 1 to 3 by the place in kLevelNames, and 0 for an unknown name. The 0 is carried on in
// LevelEntry::level and is logged again if ApplyEntry meets it.
int LevelName::Parse(std::string_view name) {
  for (int i = 0; i < 3; ++i) {
    if (name == kLevelNames[i]) return i + 1;
  }
  Log::Error(fmt::format("Unknown quality level '{}'", name));
  return 0;
}

// Hands out a reference to the shared string, so a later SetCurrent changes what a holder of the
// reference sees.
const std::string& LevelName::Current() {
  return CurrentLevelName();
}
// Takes effect for later FilterEntries calls; entries that were already applied are not looked at
// again here.
void LevelName::SetCurrent(std::string name) {
  CurrentLevelName() = std::move(name);
}

// The order is the rank order: ToRank answers an index into this array, and the stepping functions
// below do arithmetic on it.
const char* const LevelName::kTexts[3] = {nm::LevelText0, nm::LevelText1, nm::LevelText2};

// Ranks are 0 to 2. Unknown text gets 3, one past the array, so callers must check the rank before
// using it as an index.
int LevelName::ToRank(std::string_view text) {
  for (int i = 0; i < 3; ++i) {
    if (text == kTexts[i]) return i;
  }
  return 3;
}

// Steps through the three texts and wraps: rank 0 gives 1, 1 gives 2, and 2 gives (2 + 1) % 3 = 0.
// Unknown text lands on rank 2.
std::string LevelName::NextOfThree(std::string_view text) {
  const int rank = ToRank(text);
  return kTexts[rank < 3 ? (rank + 1) % 3 : 2];
}

// Switches between ranks 0 and 1. Rank 2 and unknown text both go to rank 1, so the answer stays
// within the first two texts.
std::string LevelName::NextOfTwo(std::string_view text) {
  const int rank = ToRank(text);
  return kTexts[rank == 0 ? 1 : rank == 1 ? 0 : 1];
}

// The rank of highest limits the choice: rank 0 leaves a single text whatever current is, rank 1
// toggles between two, and rank 2 or unknown text cycles through all three. For example, current
// at rank 1 gives rank 0 when highest has rank 1, but rank 2 when highest has rank 2.
std::string LevelName::Select(std::string_view current, std::string_view highest) {
  switch (ToRank(highest)) {
    case 0:
      return kTexts[0];
    case 1:
      return NextOfTwo(current);
    default:
      return NextOfThree(current);
  }
}

bool LevelName::IsLower(std::string_view a, std::string_view b) { return ToRank(b) < ToRank(a); }

// Applies the entry when at least one of its quality names equals the current level name exactly.
// An entry without names therefore never applies.
void LevelName::FilterEntries(const LevelEntry& entry) {
  bool matches = false;
  for (const auto& name : entry.qualityNames) matches = matches || name == Current();
  if (matches) ApplyEntry(entry);
}

// Raises flags in the shared settings and does not lower them, so several matching entries add up:
// one of level 2 and one of level 3 set both flags. Level 1 is valid and changes nothing.
void LevelName::ApplyEntry(const LevelEntry& entry) {
  switch (entry.level) {
    case 1:
      break;
    case 2:
      MasterSettings::Current().LowDetail = true;
      break;
    case 3:
      MasterSettings::Current().LowestDetail = true;
      break;
    default:
      Log::Error(fmt::format("Level entry of unknown level {}", entry.level));
  }
}

// The level number comes from the element's own id, and the quality names from the ids of its
// child elements, whatever those children are called. The quality names are stored unchecked; they
// matter only when FilterEntries compares them.
LevelEntry::LevelEntry(pugi::xml_node element)
    : level(LevelName::Parse(Attr(element, names::IdAttribute).value())) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    qualityNames.emplace_back(Attr(child, names::IdAttribute).value());
  }
}

// One element can serve several names: a names text of "a|b" gives two names that share the one
// factor. The record's old content is replaced.
void NamedFactor::Load(NamedFactor& record, pugi::xml_node element) {
  record.factor = XmlUtils::GetFloat(Attr(element, names::ValueAttribute), 0.0f);
  record.names.clear();
  record.names = StringUtils::SplitAt(Attr(element, names::NamesAttribute).value(), '|');
}

// Exact comparison, so case and spaces count.
bool NamedValueGroup::Contains(std::string_view name) const {
  for (const std::string& entry : names) {
    if (entry == name) return true;
  }
  return false;
}

// The first group that holds the name decides. Without a match the first group's factor is the
// answer, so its place in the list makes it the default: with {a: 1.5} and {b: 2}, "b" gives 2 and
// "c" gives 1.5. An empty list gives 0.
float KeyedValueTable::GetValue(const std::vector<NamedValueGroup>& groups,
                                std::string_view name) {
  for (const NamedValueGroup& group : groups) {
    if (group.Contains(name)) return group.factor;
  }
  return groups.empty() ? 0.0f : groups.front().factor;
}

// The one settings object that the loaders and the level entries write to, built on first use and
// alive until the program ends.
MasterSettings& MasterSettings::Current() {
  static MasterSettings settings;
  return settings;
}

// Maps the id of a group to its position among the element children. An empty node leaves the
// index empty.
void MasterSettings::BuildGroupIndex(pugi::xml_node groups) {
  // The entries of the last index are filled again rather than freed and made anew: every load
  // builds it.
  auto previous = std::move(groupIndex);
  // A moved-from container is valid but its content is not specified, so it is cleared before
  // being filled.
  groupIndex.clear();
  int position = 0;
  for (pugi::xml_node group = groups.first_child(); group; group = group.next_sibling()) {
    if (group.type() != pugi::node_element) continue;
    if (pugi::xml_attribute name = Attr(group, XmlNames::kIdAttribute); name) {
      // Fresh entries are made once the old ones run out, as on the first load or when the new
      // list is longer than the last.
      if (previous.empty()) {
        groupIndex.emplace(name.value(), position);
      } else {
        // A name already indexed keeps its first place, as emplace leaves it.
        auto entry = previous.extract(previous.begin());
        entry.key().assign(name.value());
        entry.mapped() = position;
        groupIndex.insert(std::move(entry));
      }
    }
    // Counts elements without an id too, so positions follow the document: ids A, none, B give A =
    // 0 and B = 2.
    ++position;
  }
}

namespace {
std::function<void()>& GroupListHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

// Replaces the previous hook, as there is room for one. An empty function switches it off.
void MasterSettings::SetGroupListHook(std::function<void()> hook) { GroupListHook() = std::move(hook); }

void MasterSettings::RunGroupListHook() {
  // Calling an empty std::function throws, so an unset hook is skipped.
  if (GroupListHook()) GroupListHook()();
}

// Answers -1 for a name that is not indexed, so check the result before using it as an index.
int MasterSettings::GroupPosition(std::string_view name) const {
  const auto found = groupIndex.find(name);
  return found == groupIndex.end() ? -1 : found->second;
}

std::vector<LevelEntry>& ConfigLoader::levelEntriesRef() {
  static std::vector<LevelEntry> entries;
  return entries;
}

// The table is emptied before the checks, so a throw leaves it empty or holding just the records
// read so far.
void ConfigLoader::LoadFactorTable(std::vector<NamedFactor>& table, pugi::xml_node section) {
  table.clear();
  if (!section) throw ConfigError("Configuration: factor table section missing");
  for (pugi::xml_node child : section.children()) {
    // Stricter than LoadLevelEntries, which skips nodes that are not elements: stray text between
    // the records is an error here.
    if (child.type() != pugi::node_element) {
      throw ConfigError("Configuration: factor table holds a node that is not an element");
    }
    NamedFactor record;
    NamedFactor::Load(record, child);
    table.push_back(std::move(record));
  }
}

namespace {

// Bound of the list below: far past any data set, short of a runaway file.
constexpr size_t kMaxLevels = 10000;

// Collects the experience values in document order from children of the expected name; other
// children are passed over. An empty section gives an empty list rather than an error.
void LoadLevelThresholds(MasterSettings& g, pugi::xml_node section) {
  g.levelThresholds.clear();
  for (pugi::xml_node child : section.children(nm::ExperienceLevelElement)) {
    // Checked before the append, so exactly 10000 levels are accepted and the next one throws.
    if (g.levelThresholds.size() >= kMaxLevels) throw ConfigError("Configuration: too many experience levels");
    const int32_t experience = XmlUtils::GetInt(child.attribute(nm::ExperienceAttribute), 0);
    // A missing attribute reads as 0 and is therefore refused by the same test as a zero or
    // negative value.
    if (experience <= 0) {
      // The list size plus one is the number of the element being read: with two levels stored,
      // the message names level 3.
      throw ConfigError(fmt::format("Configuration: experience level {} needs an experience above 0",
                                    g.levelThresholds.size() + 1));
    }
    g.levelThresholds.push_back(experience);
  }
}

}  // namespace

// Only builds the entries. Their effect on the settings waits for ApplyLevelEntries, which
// compares them with the level name current at that time.
void ConfigLoader::LoadLevelEntries(pugi::xml_node section) {
  levelEntriesRef().clear();
  if (!section) throw ConfigError("Configuration: level entries section missing");
  for (pugi::xml_node child : section.children()) {
    if (child.type() == pugi::node_element) levelEntriesRef().emplace_back(child);
  }
}

// Goes through the entries in document order. It needs LoadLevelEntries to have run and the
// current level name to be set, or nothing matches as intended.
void ConfigLoader::ApplyLevelEntries() {
  for (const auto& entry : levelEntriesRef()) LevelName::FilterEntries(entry);
}

const std::vector<LevelEntry>& ConfigLoader::levelEntries() {
  return levelEntriesRef();
}

namespace {

namespace sn = nm::sections;

// The children of the master root that Load reads, in reading order: one walk finds each one's
// first child of its name, and every read below is by its place in this table.
constexpr xml_first_match::NameTable<84> kMasterChildren(std::array<const char*, 84>{
    nm::RecordDefaultsElement,  nm::LoadoutSettingsElement,
    nm::FadeListElement,        nm::SlowMotionElement,
    nm::FighterStatAElement,    nm::RulesTextAElement,
    nm::RulesTextBElement,      nm::NameListElement,
    nm::DefaultTextElement,     nm::RulesRecordElement,
    nm::FightTextElement,       nm::OfferFactorElement,
    nm::LimitsAElement,         nm::LimitsBElement,
    nm::LimitsCElement,         nm::FightParamsElement,
    nm::FightThresholdElement,  nm::DamageLevelElement,
    nm::BlockTableElement,      nm::CriticalElement,
    nm::FighterStatBElement,    nm::LevelScaleElement,
    nm::SetupFactorElement,     nm::OptionalStatElement,
    nm::RegenElement,           nm::SpareFloatElement,
    nm::ReminderElement,        nm::FactorTableElement,
    nm::TagListElement,         nm::ComboElement,
    nm::HudTableElement,        nm::RulesAElement,
    nm::KnockdownElement,       nm::RulesBElement,
    nm::RulesCElement,          nm::RulesDElement,
    nm::RulesEElement,          nm::RulesFElement,
    nm::LookupTablesElement,    nm::RulesHElement,
    nm::RulesIElement,          nm::PassiveHealthElement,
    nm::LifeStealElement,       nm::ProfileIntervalElement,
    nm::ModuleGroupElement,     nm::ModuleEElement,
    nm::RulesJElement,          nm::DebugFlagElement,
    nm::FlagBElement,           nm::IntSettingElement,
    nm::LevelEntriesElement,    nm::GroupListElement,
    nm::TripleElement,          nm::RulesKElement,
    nm::LimitUElement,          nm::CountUElement,
    nm::StepSettingsElement,    sn::TierValuesElement,
    sn::LevelTablesElement,     sn::LevelRangesElement,
    sn::CountTableElement,      sn::DebugSwitchesElement,
    sn::WindowMotionElement,    sn::AchievementTracksElement,
    sn::FightFactorsElement,    sn::ValueMatchRulesElement,
    sn::UiTimingsElement,       sn::LinksElement,
    sn::OfferLinksElement,      sn::TutorialSettingsElement,
    sn::ReactionSettingsElement, sn::TierTableElement,
    sn::HubSettingsElement,     sn::StyleSettingsElement,
    nm::ExperienceLevelsElement,
    sn::VibrationElement,       HealthBarConfig::kSection,
    sn::PreFightSettingsElement, sn::PreFightGradesElement,
    sn::CollectionUiElement,    sn::OnlineCurrenciesElement, sn::CollectionMovesElement,
    sn::ListScreenLayoutElement, sn::ShowcaseOffersElement});

// The compiler does the name search, so found[At(...)] in Load is a plain index at run time.
consteval std::size_t At(std::string_view name) {
  return kMasterChildren.Place(name);
}

// The module group's children.
enum ModuleChild : std::size_t {
  // Indexes the nodes found through kModuleChildNames, so both lists must keep the same order.
  kProfileModuleSettings,
  kFloatSettings,
  kStepModuleSettings,
  kListViewStyle,
  kListLayout,
  kModuleChildCount
};
constexpr xml_first_match::Names<kModuleChildCount> kModuleChildNames(
    std::array<const char*, kModuleChildCount>{nm::ModuleAElement, nm::FloatSettingsElement,
                                               nm::ModuleBElement, nm::ListViewStyleElement,
                                               nm::ModuleDElement});

}  // namespace

// Reads the master document top to bottom, writing plain values into the shared settings and
// passing whole sections to their receivers. Three helpers set how an absent child is treated:
// hand passes it on empty, optional skips it, and need throws. Values are written as they are
// read, so a throw partway leaves the earlier ones in place.
void ConfigLoader::Load(pugi::xml_node root) {
  if (!root) throw ConfigError("Configuration: master root missing");
  MasterSettings& g = MasterSettings::Current();
  using S = ConfigSection;
  // The root is asked for some seventy of its children by name: one walk finds them all.
  const auto found = xml_first_match::Children(root, kMasterChildren);
  // Every section handed lies below the root.
  const ConfigSections::Below sections(root);
  // No check here: the receiver is given an empty node when the section is absent.
  auto hand = [&](S key, std::size_t at) { sections.Hand(key, found[at]); };
  // An absent section hands nothing over, so this load does not touch what its receiver holds.
  auto optional = [&](S key, std::size_t at) {
    if (const pugi::xml_node section = found[at]; section) {
      sections.Hand(key, section);
    }
  };
  // The index serves both the found nodes and the names, so the error raised for a missing child
  // carries the right element name.
  auto need = [&found, &root](std::size_t at) {
    const pugi::xml_node child = found[at];
    return child ? child : RequireChild(root, kMasterChildren.names[at].data());
  };

  optional(S::RecordDefaults, At(nm::RecordDefaultsElement));
  optional(S::FighterLoadout, At(nm::LoadoutSettingsElement));
  optional(S::FadeListPanel, At(nm::FadeListElement));
  if (const pugi::xml_node vibration = found[At(sn::VibrationElement)]) VibrationPresets::Load(vibration);
  if (const pugi::xml_node bars = found[At(HealthBarConfig::kSection)]) HealthBarConfig::Load(bars);
  pugi::xml_node slow = need(At(nm::SlowMotionElement));
  // The 10 covers a missing attribute only; a missing element has already thrown in need.
  g.SlowMotionDivisor = XmlUtils::GetInt(Attr(slow, names::ValueAttribute), 10);
  g.SlowMotionDuration = XmlUtils::GetFloat(Attr(slow, nm::DurationAttribute), 100.0f);
  AssignString(g.DefaultHitEffect, Attr(need(At(nm::FighterStatAElement)), nm::StatNameAttribute));
  AssignString(g.DefaultItemIcon, Attr(need(At(nm::RulesTextAElement)), names::IdAttribute),
               nm::RulesTextADefault);
  pugi::xml_node text_b = need(At(nm::RulesTextBElement));
  // Without the attribute, the element's own tag name becomes the key.
  AssignString(g.PlayerCatalogKey, Attr(text_b, nm::RulesTextBAttribute), text_b.name());
  optional(S::NameList, At(nm::NameListElement));
  AssignString(g.DefaultLoadoutText, Attr(need(At(nm::DefaultTextElement)), names::IdAttribute),
               nm::DefaultTextDefault);
  hand(S::RulesRecord, At(nm::RulesRecordElement));
  AssignString(g.FighterDefaultText, Attr(need(At(nm::FightTextElement)), names::IdAttribute),
               nm::FightTextDefault);
  g.PriceFactor =
      XmlUtils::GetFloat(Attr(need(At(nm::OfferFactorElement)), names::ValueAttribute), 0.5f);
  pugi::xml_node limits_a = need(At(nm::LimitsAElement));
  g.ComboMinHits = XmlUtils::GetInt(Attr(limits_a, nm::CountAttribute), 3);
  g.ComboWindowTicks = XmlUtils::GetInt(Attr(limits_a, names::LimitAttribute), 90);
  g.HudMessageTicks =
      XmlUtils::GetInt(Attr(need(At(nm::LimitsBElement)), names::LimitAttribute), 60);
  g.HudMessageTicksKind4 =
      XmlUtils::GetInt(Attr(need(At(nm::LimitsCElement)), names::LimitAttribute), 90);
  hand(S::FightParams, At(nm::FightParamsElement));
  g.CloseWinHealthRatio =
      XmlUtils::GetFloat(Attr(need(At(nm::FightThresholdElement)), nm::ThresholdAttribute), 0.3f);
  pugi::xml_node damage = need(At(nm::DamageLevelElement));
  g.DamageExponent = XmlUtils::GetFloat(Attr(damage, nm::ExponentAttribute), 0.0f);
  // Read as an integer and stored as a float, which holds whole numbers exactly up to 16777216;
  // the default of 20000 is well inside that.
  g.DamageLevelCap = static_cast<float>(XmlUtils::GetInt(Attr(damage, nm::CapAttribute), 20000));
  AssignString(g.DamageLevelStat, Attr(damage, names::StatAttribute));
  hand(S::BlockDamageTable, At(nm::BlockTableElement));
  // Kept in a variable because it is used twice: its table child is handed over now, and the whole
  // element later as the critical rule.
  pugi::xml_node critical = need(At(nm::CriticalElement));
  sections.Hand(S::CriticalDamageTable, critical.child(nm::CriticalTableElement));
  AssignString(g.DefaultSpecialHitEffect,
               Attr(need(At(nm::FighterStatBElement)), names::StatAttribute));
  g.LevelScale =
      XmlUtils::GetFloat(Attr(need(At(nm::LevelScaleElement)), names::ValueAttribute), 0.0f);
  g.RequirementScale =
      XmlUtils::GetFloat(Attr(need(At(nm::SetupFactorElement)), names::ValueAttribute), 0.0f);
  if (const pugi::xml_node stat = found[At(nm::OptionalStatElement)]; stat) {
    g.OptionalStatKey = XmlUtils::GetString(Attr(stat, names::StatAttribute));
  } else {
    // Cleared explicitly, or the key from an earlier load would survive a document that no longer
    // has the element.
    g.OptionalStatKey.reset();
  }
  // Taken from found and not through need, so an absent element is allowed and both defaults, 10
  // and 600, apply.
  pugi::xml_node regen = found[At(nm::RegenElement)];
  g.MaxEnergy = XmlUtils::GetInt(Attr(regen, nm::RegenCapAttribute), 10);
  g.EnergyRefillSeconds = XmlUtils::GetInt(Attr(regen, nm::RegenIntervalAttribute), 600);
  g.SpareFloat =
      XmlUtils::GetFloat(Attr(found[At(nm::SpareFloatElement)], names::ValueAttribute), 0.0f);
  // The default of 172800 seconds is 48 hours.
  g.NotificationDelaySeconds =
      XmlUtils::GetInt(Attr(found[At(nm::ReminderElement)], names::ValueAttribute), 172800);
  // An absent table keeps the factors of the previous load. The check also means the
  // missing-section error in LoadFactorTable is not reached from here.
  if (const pugi::xml_node factors = found[At(nm::FactorTableElement)]; factors) {
    LoadFactorTable(g.factorTable, factors);
  }
  if (const pugi::xml_node tags = found[At(nm::TagListElement)]; tags) {
    // Cleared before the callback appends, so a repeated load replaces the tags instead of
    // doubling them. Without the element, the old tags stay.
    g.tagList.clear();
    sections.Hand(S::TagList, tags, [&g](pugi::xml_node section) {
      for (pugi::xml_node tag : section.children()) {
        if (tag.type() == pugi::node_element) {
          // A tag without an id is stored as an empty string, so the list keeps one item per child
          // element.
          g.tagList.push_back(XmlUtils::GetString(Attr(tag, names::IdAttribute), ""));
        }
      }
    });
  }
  g.ComboResetHits = XmlUtils::GetInt(Attr(need(At(nm::ComboElement)), names::ValueAttribute), 2);
  hand(S::HudTable, At(nm::HudTableElement));
  sections.Hand(S::CriticalRule, critical);
  hand(S::IntList, At(nm::RulesAElement));
  // Passed without a check because KnockdownTuning::Load rejects an empty section itself, with its
  // own message.
  sections.Hand(S::KnockdownRules, found[At(nm::KnockdownElement)],
                [&g](pugi::xml_node section) { g.knockdownRules.Load(section); });
  hand(S::FightCamera, At(nm::RulesBElement));
  hand(S::TextPairs, At(nm::RulesCElement));
  hand(S::NamedTexts, At(nm::RulesDElement));
  hand(S::NamedFloats, At(nm::RulesEElement));
  hand(S::CounterDefs, At(nm::RulesFElement));
  // Called even when the section is absent; the empty node then clears the tables of the previous
  // load.
  g.lookupTables.Load(found[At(nm::LookupTablesElement)]);
  hand(S::DefaultItems, At(nm::RulesHElement));
  hand(S::TrackedCounters, At(nm::RulesIElement));
  hand(S::PassiveHealthRule, At(nm::PassiveHealthElement));
  hand(S::LifeStealRule, At(nm::LifeStealElement));
  g.ProfileRefreshSeconds =
      XmlUtils::GetInt(Attr(need(At(nm::ProfileIntervalElement)), names::ValueAttribute), 0);
  // The group itself is required, but its children are passed on as found, so a missing one
  // arrives as an empty node.
  pugi::xml_node modules = need(At(nm::ModuleGroupElement));
  const auto module = xml_first_match::Children(modules, kModuleChildNames);
  sections.Hand(S::ProfileModuleSettings, module[kProfileModuleSettings]);
  sections.Hand(S::FloatSettings, module[kFloatSettings]);
  sections.Hand(S::StepModuleSettings, module[kStepModuleSettings]);
  // Runs for an absent style element too, which puts the style back to its defaults.
  ListViewStyle::Load(module[kListViewStyle]);
  sections.Hand(S::ListLayout, module[kListLayout]);
  hand(S::Curves, At(nm::ModuleEElement));
  hand(S::StatLines, At(nm::RulesJElement));
  // The && stops at the build check, so outside a debug build the switch is false and the element
  // is not even looked up. Only debug builds require it to exist.
  g.DevelopmentSwitch =
      engine::Debug::isDebugBuild() &&
      XmlUtils::ParseBool(Attr(need(At(nm::DebugFlagElement)), names::ValueAttribute), false);
  g.BonusTimeFlag =
      XmlUtils::ParseBool(Attr(need(At(nm::FlagBElement)), names::ValueAttribute), false);
  g.BonusTimeValue =
      XmlUtils::GetInt(Attr(need(At(nm::IntSettingElement)), names::ValueAttribute), 0);
  // No need() here: LoadLevelEntries throws its own error for an empty section. The entries are
  // stored but not applied by this function.
  LoadLevelEntries(found[At(nm::LevelEntriesElement)]);
  optional(S::GroupList, At(nm::GroupListElement));
  optional(S::Triple, At(nm::TripleElement));
  // Runs with or without the group list, so an absent list empties the index. It must come before
  // the hook, so that code called by the hook gets positions from the new document.
  g.BuildGroupIndex(found[At(nm::GroupListElement)]);
  MasterSettings::RunGroupListHook();
  optional(S::IntPairList, At(nm::RulesKElement));
  g.ValueCap =
      XmlUtils::GetUInt(Attr(need(At(nm::LimitUElement)), names::ValueAttribute), 30000000u);
  g.CountU = XmlUtils::GetUInt(Attr(need(At(nm::CountUElement)), names::ValueAttribute), 3u);
  hand(S::StepSettings, At(nm::StepSettingsElement));
  optional(S::TierValues, At(sn::TierValuesElement));
  optional(S::LevelTables, At(sn::LevelTablesElement));
  // An absent element is accepted and leaves the thresholds empty, whereas one bad level inside it
  // stops the load.
  LoadLevelThresholds(g, found[At(nm::ExperienceLevelsElement)]);
  optional(S::LevelRanges, At(sn::LevelRangesElement));
  optional(S::CountTable, At(sn::CountTableElement));
  optional(S::DebugSwitches, At(sn::DebugSwitchesElement));
  optional(S::WindowMotion, At(sn::WindowMotionElement));
  optional(S::AchievementTracks, At(sn::AchievementTracksElement));
  optional(S::FightFactors, At(sn::FightFactorsElement));
  optional(S::ValueMatchRules, At(sn::ValueMatchRulesElement));
  optional(S::UiTimings, At(sn::UiTimingsElement));
  optional(S::Links, At(sn::LinksElement));
  optional(S::OfferLinks, At(sn::OfferLinksElement));
  optional(S::TutorialSettings, At(sn::TutorialSettingsElement));
  optional(S::ReactionSettings, At(sn::ReactionSettingsElement));
  optional(S::TierTable, At(sn::TierTableElement));
  optional(S::HubSettings, At(sn::HubSettingsElement));
  optional(S::StyleSettings, At(sn::StyleSettingsElement));
  optional(S::PreFightSettings, At(sn::PreFightSettingsElement));
  optional(S::PreFightGrades, At(sn::PreFightGradesElement));
  optional(S::CollectionUi, At(sn::CollectionUiElement));
  optional(S::OnlineCurrencies, At(sn::OnlineCurrenciesElement));
  optional(S::CollectionMoves, At(sn::CollectionMovesElement));
  optional(S::ListScreenLayout, At(sn::ListScreenLayoutElement));
  optional(S::ShowcaseOffers, At(sn::ShowcaseOffersElement));
}

// Static settings sections.

ListViewStyle::State& ListViewStyle::state() {
  static State s;
  return s;
}

namespace {
// The order must match kListViewChildNames, since Load picks the children by these values.
enum ListViewChild : std::size_t { kCount, kPairA, kPairB, kDuration, kListViewChildCount };
constexpr xml_first_match::Names<kListViewChildCount> kListViewChildNames(
    std::array<const char*, kListViewChildCount>{nm::ListViewCountElement, nm::ListViewPairAElement,
                                                 nm::ListViewPairBElement,
                                                 nm::ListViewDurationElement});
}  // namespace

// Writes every field on each call, so nothing is left over from an earlier load. An empty section
// gives count 1, both pairs 1 and 1, and duration 0.
void ListViewStyle::Load(pugi::xml_node section) {
  State& s = state();
  const auto child = xml_first_match::Children(section, kListViewChildNames);
  // The value is taken from the element's first attribute whatever its name, so the order of
  // attributes matters here.
  s.count = XmlUtils::GetInt(XmlExt::GetFirstAttribute(child[kCount]), 1);
  const auto a = XmlUtils::GetFloatPair(child[kPairA], 1.0f, 1.0f);
  const auto b = XmlUtils::GetFloatPair(child[kPairB], 1.0f, 1.0f);
  s.pairA = {a.First, a.Second};
  s.pairB = {b.First, b.Second};
  // The document's number is divided by 60 before it is stored: 90 becomes 1.5.
  s.duration = XmlUtils::GetFloat(XmlExt::GetFirstAttribute(child[kDuration]), 0.0f) / 60.0f;
}

DisplayScaleProfile& DisplayScaleProfile::Instance() {
  static DisplayScaleProfile profile;
  return profile;
}

// Needs the view child and three readable pairs. The ranges are assigned one after another, so an
// error in the last leaves the first two already replaced.
void DisplayScaleProfile::Load(pugi::xml_node section) {
  pugi::xml_node view = RequireChild(section, nm::SwitchViewElement);
  // The first two parts of each text ("1 2 3" gives 1 and 2).
  auto pair = [&view](const char* name) {
    const auto parts = XmlExt::GetStringPair(view.attribute(name));
    Range range;
    // The test for a missing pair comes first, because the parts may be read only if there is a
    // pair. Both numbers must parse, or the whole text is refused.
    if (!parts || !ParseUtils::TryParseFloat(parts->First, range.First) ||
        !ParseUtils::TryParseFloat(parts->Second, range.Second)) {
      throw ConfigError(fmt::format("View settings: '{}' is not a pair of numbers", name));
    }
    return range;
  };
  RangeA = pair(nm::ViewRangeAAttribute);
  RangeB = pair(nm::ViewRangeBAttribute);
  ScreenRange = pair(nm::ViewScreenRangeAttribute);
}

// Uses the width of the device's screen; the overload with a parameter does the same for a width
// the caller gives.
float DisplayScaleProfile::ScaleA() const {
  return ScaleA(DeviceInfo::ScreenWidthCm());
}
float DisplayScaleProfile::ScaleB() const {
  return ScaleB(DeviceInfo::ScreenWidthCm());
}

float DisplayScaleProfile::Remap(Range screen, Range out, float value) {
  float c = screen.First, d = screen.Second, a = out.First, b = out.Second;
  // Ends that practically coincide would make the division below blow up, so the middle of the
  // output is used: out 1 and 3 gives 2.
  if (std::abs(static_cast<double>(d) - c) < 1e-10) return (a + b) / 2.0f;
  if (value >= d) return b;
  if (value <= c) return a;
  if (d < c) {
    std::swap(c, d);
    std::swap(a, b);
  }
  // Linear interpolation: with screen 10 to 20, out 1 to 2 and value 15, this is 1 + 5 / 10 * 1 =
  // 1.5.
  return a + (value - c) / (d - c) * (b - a);
}

// Works from the given width rather than the device's, so both scales in the text belong to the
// width printed beside them.
std::string DisplayScaleProfile::Describe(float screen_width_cm) const {
  return fmt::format("rangeA {} {} rangeB {} {} screen {:.2f} cm scaleA {:.2f} scaleB {:.2f}",
                     RangeA.First, RangeA.Second, RangeB.First, RangeB.Second, screen_width_cm,
                     ScaleA(screen_width_cm), ScaleB(screen_width_cm));
}

// The views point at string literals, so they stay valid for the whole run. A state other than 0
// or 1 gives an empty caption.
std::string_view ToggleCaption(int state) {
  switch (state) {
    case 0:
      return "Off";
    case 1:
      return "On";
    default:
      return "";
  }
}

}  // namespace riposte
