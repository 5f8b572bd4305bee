/*
 * Loads a player's saved state from one XML element into fields and writes changes back to that
 * element, so that a save can serialise the whole user document. The constructor runs its readers
 * in a fixed order, because later ones use the level, balances and elements that earlier ones set
 * up. Most setters update the field and its stored value together, and some then raise an event or
 * adjust dependent values such as the paid gems or the energy clock. Before the text is made, the
 * save functions flush the lists that are not written on each change; a failed write is thrown as
 * SaveError.
 */
#include "profile/player_profile.h"

#include <algorithm>
#include <cerrno>
#include <future>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "content/rules/rule_state.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "fight/loadout/fighter_loadout.h"
#include "foundation/log.h"
#include "generic/profile_timers.h"
#include "platform/engine/color_utility.h"
#include "platform/engine/number_format.h"
#include "profile/entry_group.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/game_services.h"
#include "profile/inventory_names.h"
#include "profile/profile_hosts.h"
#include "profile/profile_names.h"
#include "profile/profile_value_names.h"
#include "storage/data_digest.h"
#include "storage/local_storage.h"
#include "storage/signed_save.h"
#include "storage/signing_thread.h"
#include "storage/xml_text.h"

namespace riposte {

namespace {

namespace v = profile_value_names;

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// One value for the whole process, with -1 meaning not yet taken. ReadIdentity fills it only while
// it is negative, so a profile loaded later in the same run does not replace it.
std::int32_t& LevelAtLoadSlot() {
  static std::int32_t level = -1;
  return level;
}

// The fallback stands in only for a missing attribute; one that is present but empty gives an
// empty text.
std::string Text(pugi::xml_node element, const char* name, std::string_view fallback = {}) {
  const pugi::xml_attribute attribute = element.attribute(name);
  return attribute ? std::string(attribute.value()) : std::string(fallback);
}

bool Bool(pugi::xml_node element, const char* name, bool fallback) {
  return XmlUtils::ParseBool(element.attribute(name), fallback);
}

// 10^n for n >= 0, capped at the top (a scale that large keeps no coin anyway).
std::int64_t PowerOfTen(std::int32_t n) {
  // The test comes before each multiplication, so f never overflows: 10^18 is the largest power
  // returned exactly, and from n = 19 the result is the int64 maximum.
  std::int64_t f = 1;
  for (std::int32_t i = 0; i < n; ++i) {
    if (f > kInt64Max / 10) return kInt64Max;
    f *= 10;
  }
  return f;
}

// The factor must not be negative, which holds for the results of PowerOfTen. The limit is divided
// instead of multiplying first, so the check itself cannot overflow: 10^10 times 10^9 is capped
// because the maximum divided by 10^9 is about 9.2 * 10^9.
std::int64_t MultiplySaturated(std::int64_t value, std::int64_t factor) {
  if (value == 0 || factor == 0) return 0;
  if (value > 0 ? value > kInt64Max / factor : value < kInt64Min / factor) {
    Log::Error("A coin amount is too large for its unit and was capped");
    return value > 0 ? kInt64Max : kInt64Min;
  }
  return value * factor;
}

// Indexed by the reason code, so the order is part of the meaning; the bound of 15 in ReasonName
// has to change together with the size.
constexpr const char* kReasonNames[15] = {
    "none",    "store",     "screen",  "reward",  "bonus",   "unused5", "script", "developer",
    "grant",   "rules",     "shop",    "spend",   "unused12", "rules2", "script2"};

}  // namespace

// One set of tuning values for all profiles: a change through the reference acts on each of them,
// but the default start choice is read only while a profile loads.
PlayerProfile::Tuning& PlayerProfile::GetTuning() {
  static Tuning tuning;
  return tuning;
}

// Shared by all profiles in the process, so loading another profile loads into this same store and
// a save of either one writes its contents.
PurchaseRecordStore& PlayerProfile::GetSharedValues() {
  static PurchaseRecordStore store;
  return store;
}

std::int32_t PlayerProfile::LevelAtLoad() { return LevelAtLoadSlot(); }

// Belongs to the class and not to one profile, so a subscriber stays attached when the profile
// object is replaced.
engine::Event<>& PlayerProfile::AlternateModeChanged() {
  static engine::Event<> event;
  return event;
}

engine::Event<const engine::Color&>& PlayerProfile::TagColorChanged() {
  static engine::Event<const engine::Color&> event;
  return event;
}

// The element is a non-owning handle, so its document must outlive the profile. Keep the order of
// the readers: the inventory needs the level set with the balances, and the marker item flag is
// cleared there before the inventory sets it.
PlayerProfile::PlayerProfile(pugi::xml_node element, std::shared_ptr<FighterLoadout> loadout)
    : StoredProfile(element), loadout_(std::move(loadout)) {
  // A profile always carries its fighter record: it holds the level.
  if (!loadout_) loadout_ = std::make_shared<FighterLoadout>();
  const pugi::xml_node user = element_;
  ReadIdentity(user);
  ReadCoinImage(user);
  ReadBalancesAndEnergy(user);
  ReadKeysAndOptions(user);
  ReadTagColour(user);
  ReadStartAndPeriods(user);
  ReadInventory(user);
  ReadLists(user);
  ReadStores(user);
  ReadHintsAndSwitches(user);
  GetDefinitionList();
}

// The id, the sync flag, the group and the level table.
void PlayerProfile::ReadIdentity(pugi::xml_node user) {
  // Off before anything asks for the level, so that GetLevel answers with the loadout's level
  // while the inventory loads.
  level_override_on_ = false;
  SetId(Text(user, profile_names::kIdAttribute));
  SetProgressSyncDone(Bool(user, v::kProgressSynced, false));
  group_ = XmlUtils::GetInt(user.attribute(v::kGroup), 0);
  // Taken from the loadout directly, before ReadBalancesAndEnergy can replace that level with the
  // profile's stored attribute.
  if (LevelAtLoadSlot() < 0) LevelAtLoadSlot() = loadout_->level;
  BuildLevelThresholds();
  prefight_choice_ = XmlUtils::GetUInt(user.attribute(v::kPrefightChoice), 0);
}

// The coin image: a bare name gains the folder and loses a known extension.
void PlayerProfile::ReadCoinImage(pugi::xml_node user) {
  // At most one extension is removed, and the strict size test leaves a name that consists only of
  // an extension as it is. The folder marker is put in front only if it occurs nowhere in the
  // text, so a value already converted passes through unchanged.
  std::string image = Text(user, v::kCoinImage, v::kDefaultCoinImage);
  for (const char* extension : {".png", ".jpg", ".jpeg"}) {
    const std::string_view ext(extension);
    if (image.size() > ext.size() && image.compare(image.size() - ext.size(), ext.size(), ext) == 0) {
      image.resize(image.size() - ext.size());
      break;
    }
  }
  if (image.find(v::kCoinImageMarker) == std::string::npos) image = std::string(v::kCoinImageMarker) + image;
  SetCoinImage(image);
}

// Coins, gems, level, experience and energy.
void PlayerProfile::ReadBalancesAndEnergy(pugi::xml_node user) {
  // A damaged file never brings a balance below 0.
  const std::int64_t storedCoins = XmlUtils::GetLong(user.attribute(v::kCoins), 0);
  const std::int64_t storedGems = XmlUtils::GetLong(user.attribute(v::kGems), 0);
  if (storedCoins < 0 || storedGems < 0) Log::Error("A stored balance below 0 was read as 0");
  SetCoins(std::max<std::int64_t>(0, storedCoins));
  // kReasonNone makes SetGems stop after storing, so loading neither writes a journal entry nor
  // moves the paid part.
  SetGems(std::max<std::int64_t>(0, storedGems), kReasonNone, false);
  // Has to follow SetGems, since the upper bound is the balance just loaded: the bought part can
  // never exceed the whole.
  paid_gems_ = std::clamp<std::int64_t>(XmlUtils::GetLong(user.attribute(v::kPaidGems), 0), 0, gems_);
  paid_coins_ = std::max<std::int64_t>(0, XmlUtils::GetLong(user.attribute(v::kPaidCoins), 0));
  // Read only after SetCoins, which multiplies by the scale when it stores. The loaded amount is
  // still in whole coins; with a scale of 3 already in place, 12500 would be written back as
  // 12500000. RescaleCoins(0) then brings the fields to the scaled unit, here 13.
  coin_scale_ = XmlUtils::GetInt(user.attribute(v::kCoinScale), 0);
  RescaleCoins(0);
  // The stored level wins over the one in the loadout, which serves only when the attribute is
  // missing.
  SetLevel(XmlUtils::GetInt(user.attribute(v::kLevel), loadout_->level));
  experience_ = XmlUtils::GetUInt(user.attribute(v::kExperience), 0);
  // Never below 0, because std::clamp for the energy below requires its upper bound not to be
  // under its lower one.
  max_energy_ = std::max(0, RuleState::GetMaxEnergy());
  energy_interval_ = RuleState::GetEnergyRefillSeconds();
  energy_ = std::clamp(XmlUtils::GetInt(user.attribute(v::kEnergy), 0), 0, max_energy_);
  has_marker_item_ = false;
  energy_time_ = XmlUtils::GetLong(user.attribute(v::kEnergyTime), 0);
  visit_time_ = XmlUtils::GetLong(user.attribute(v::kVisitTime), 0);
}

// The key texts, the options record and the plain switches.
void PlayerProfile::ReadKeysAndOptions(pugi::xml_node user) {
  SetFightKeyText(Text(user, v::kFightKey));
  SetPrimaryEntryKeyText(Text(user, v::kEntryKey));
  // The options record reads the language (one attribute, one holder) with its other values.
  options_.SetOwner(this);
  // The host's sender is looked up on each call, so one installed or replaced after loading is
  // still used; without one the call does nothing.
  options_.SetTutorialSender([](int state, bool force) {
    if (const auto& send = ProfileHosts::Current().tutorialSender) send(state, force);
  });
  options_.Load(user);
  show_upgrades_ = Bool(user, v::kShowUpgrades, false);
  panel_switch_ = Bool(user, v::kPanelSwitch, false);
  // Only the exact "on" text switches the mode on; any other stored text counts as off.
  alternate_mode_ = Text(user, v::kMode, v::kModeOff) == v::kModeOn;
  settings_switch_ = Bool(user, v::kSettingsSwitch, true);
  timed_start_ = XmlUtils::GetLong(user.attribute(v::kTimedStart), 0);
  deadline_ = XmlUtils::GetLong(user.attribute(v::kDeadline), 0);
  progress_name_ = Text(user, v::kProgressName);
}

// The tag colour, with the stored text's old prefix replaced.
void PlayerProfile::ReadTagColour(pugi::xml_node user) {
  std::string colour = Text(user, v::kTagColor, v::kDefaultTagColor);
  // Searching on from at + 1 steps past the place just replaced, so the loop moves on even when
  // the new text begins with the old one.
  for (std::size_t at = colour.find(v::kTagColorReplaced); at != std::string::npos;
       at = colour.find(v::kTagColorReplaced, at + 1)) {
    colour.replace(at, std::string_view(v::kTagColorReplaced).size(), v::kTagColorPrefix);
  }
  engine::Color parsed;
  // A text that does not parse gives four zeros.
  tag_color_ = engine::ColorUtility::TryParseHtmlString(colour, parsed) ? parsed : engine::Color(0, 0, 0, 0);
}

// The start choice and the period counters, written back as named values.
void PlayerProfile::ReadStartAndPeriods(pugi::xml_node user) {
  start_choice_ = Text(user, v::kStartChoice);
  if (start_choice_.empty()) start_choice_ = GetTuning().defaultStartChoice;
  // Without the named value the field keeps its initial value, which the writes below then store.
  // The fallbacks 0, 0 and -1 serve only a named value that exists but lacks a usable number.
  if (HasNamedValue(v::kPeriodCount)) {
    period_count_ = XmlUtils::GetInt(user.child(v::kValues).child(v::kPeriodCount).attribute(v::kValue), 0);
  }
  if (HasNamedValue(v::kPeriodStart)) {
    period_start_ = XmlUtils::GetLong(user.child(v::kValues).child(v::kPeriodStart).attribute(v::kValue), 0);
  }
  if (HasNamedValue(v::kPeriodLimit)) {
    period_limit_ = XmlUtils::GetInt(user.child(v::kValues).child(v::kPeriodLimit).attribute(v::kValue), -1);
  }
  SetNamedInt(v::kPeriodCount, period_count_);
  SetNamedLong(v::kPeriodStart, period_start_);
  SetNamedInt(v::kPeriodLimit, period_limit_);
}

// The owned items, with the default items of each category.
void PlayerProfile::ReadInventory(pugi::xml_node user) {
  // May be a null handle for a profile without an item list; the list is created below only when
  // there are default items to put into it.
  inventory_element_ = user.child(inventory_names::kItemList);
  inventory_.SetSaveOwner(this);
  inventory_.LoadItems(inventory_element_, GetLevel());
  // A profile from before a category had its default, or one that lost it, is given it here.
  if (!RuleState::DefaultItems().empty() && !inventory_element_) inventory_element_ = ChildOrAppend(inventory_names::kItemList);
  inventory_.OwnDefaultItems(inventory_element_, GetLevel());
  // Looked up after the default items are given, so a marker item that comes as a default is found
  // too.
  has_marker_item_ = inventory_.FindItem(v::kMarkerItem) != nullptr;
}

// Entries, progress records, keys, the script's stages and variables, record lists, seen names.
void PlayerProfile::ReadLists(pugi::xml_node user) {
  // A missing list gives a null node without children, so the loops need no test of their own. The
  // type check skips text and comments, which pugixml also lists as children.
  for (pugi::xml_node child : user.child(v::kEntries).children()) {
    if (child.type() != pugi::node_element) continue;
    AddEntry(std::make_shared<EntryState>(child));
  }
  for (pugi::xml_node child : user.child(v::kRecords).children()) {
    if (child.type() != pugi::node_element) continue;
    AddProgressRecordToList(std::make_shared<ProgressRecord>(child), false);
  }
  for (pugi::xml_node child : user.child(v::kKeys).children()) {
    if (child.type() != pugi::node_element) continue;
    AddKey(Text(child, v::kName), false);
  }
  if (pugi::xml_node script = user.child(v::kScript)) {
    for (pugi::xml_node child : script.child(v::kStages).children()) {
      if (child.type() == pugi::node_element) AddStageRecord(child);
    }
    // Emptied only when the profile has a script element, so that the variables are then exactly
    // those stored in it.
    saved_variables_.clear();
    for (pugi::xml_node child : script.child(v::kVariables).children()) {
      if (child.type() == pugi::node_element) LoadVariable(child);
    }
  }
  record_lists_.SetSaveOwner(this);
  record_lists_.Load(user);
  for (pugi::xml_node child : user.child(v::kSeen).children()) {
    if (child.type() != pugi::node_element) continue;
    AddSeenName(Text(child, v::kName), false);
  }
}

// The timers, audio settings, bought products, counters, shared and online values.
void PlayerProfile::ReadStores(pugi::xml_node user) {
  // Created if missing, so the timers are handed a real element in the document and not a null
  // handle.
  value_store_ = std::make_unique<ProfileTimers>(ChildOrAppend(v::kStore));
  LoadAudioSettings(user);
  LoadBoughtItems();
  ChildOrAppend(v::kCounters);
  LoadCounters();
  pugi::xml_node shared = ChildOrAppend(v::kShared);
  // The shared element is read only when LoadLegacy returns false, so the two forms are not both
  // loaded for one profile.
  if (!GetSharedValues().LoadLegacy(user)) GetSharedValues().Load(shared);
  online_values_.Load(user);
  ChildOrAppend(v::kMarks);
}

// The hints, season view and the remaining switches and counters.
void PlayerProfile::ReadHintsAndSwitches(pugi::xml_node user) {
  SetSeasonViewText(Text(user, v::kSeasonView, v::kSeasonViewFirst));
  SetPrefightHint(Bool(user, v::kPrefightHint, true));
  SetClanHint1(Bool(user, v::kClanHint1, true));
  SetClanHint2(Bool(user, v::kClanHint2, true));
  SetCurrencySwitch(Bool(user, v::kCurrencySwitch, false));
  SetRaidListSwitch(Bool(user, v::kRaidListSwitch, false));
  SetSecondaryEntryKeyText(Text(user, v::kEntryKey2));
  SetClanHint3(Bool(user, v::kClanHint3, true));
  notifications_on_ = Bool(user, v::kNotifications, false);
  notification_prompts_ = XmlUtils::GetInt(user.attribute(v::kNotificationPrompts), 0);
  rewarded_season_ = XmlUtils::GetInt(user.attribute(v::kRewardedSeason), 0);
  // empty() on the attribute tests for a missing attribute, not for an empty text. This tells a
  // stored season 0 from no stored season, as both give 0 in rewarded_season_.
  has_rewarded_season_ = !user.attribute(v::kRewardedSeason).empty();
  season_tab_current_ = Bool(user, v::kSeasonTabCurrent, true);
  spent_counter_ = XmlUtils::GetLong(user.attribute(v::kSpentCounter), 0);
  spend_screen_switch_ = Bool(user, v::kSpendScreenSwitch, false);
  template_switch_ = Bool(user, v::kTemplateSwitch, false);
}

// Defined here, where ProfileTimers is a complete type, as destroying the unique pointer to it
// requires.
PlayerProfile::~PlayerProfile() = default;

// Looks before it appends, so repeated calls return the same first child and do not add
// duplicates.
pugi::xml_node PlayerProfile::ChildOrAppend(const char* name) {
  pugi::xml_node child = element_.child(name);
  return child ? child : element_.append_child(name);
}

// --- plain values ---

void PlayerProfile::SetPrefightChoice(std::uint32_t value) {
  prefight_choice_ = value;
  SetUInt(v::kPrefightChoice, value);
}
// The old value is compared before it is overwritten, and the event comes last, so listeners run
// only on a change and already see the new value.
void PlayerProfile::SetRaidListSwitch(bool value) {
  const bool changed = raid_list_switch_ != value;
  raid_list_switch_ = value;
  SetBool(v::kRaidListSwitch, value);
  if (changed) ListFlagChanged.Invoke();
}
void PlayerProfile::SetVisitTime(std::int64_t value) {
  visit_time_ = value;
  SetLong(v::kVisitTime, value);
}
// Keeps the stored time from changing on every call: after a visit at 1000, a call at 1899 does
// nothing and one at 1900 stores. A clock that was set back also stores nothing until it is 900
// past the old visit.
void PlayerProfile::TouchVisitTime() {
  const std::int64_t now = GameData::GetClock();
  if (now - visit_time_ < 900) return;
  SetVisitTime(now);
}
void PlayerProfile::SetTimedStart(std::int64_t value) {
  timed_start_ = value;
  SetLong(v::kTimedStart, value);
}
void PlayerProfile::SetDeadline(std::int64_t value) {
  deadline_ = value;
  SetLong(v::kDeadline, value);
}
void PlayerProfile::SetShowUpgrades(bool value) {
  show_upgrades_ = value;
  SetBool(v::kShowUpgrades, value);
}
void PlayerProfile::SetPanelSwitch(bool value) {
  panel_switch_ = value;
  SetBool(v::kPanelSwitch, value);
}
// Raises the event on every call, also when the value is the same, after field and attribute are
// set.
void PlayerProfile::SetAlternateMode(bool value) {
  alternate_mode_ = value;
  WriteAttribute(v::kMode, value ? v::kModeOn : v::kModeOff, false);
  AlternateModeChanged().Invoke();
}
void PlayerProfile::SetTemplateSwitch(bool value) {
  template_switch_ = value;
  SetBool(v::kTemplateSwitch, value);
}
void PlayerProfile::SetLanguage(const std::string& value) { options_.SetLanguage(value); }
void PlayerProfile::SetCoinImage(const std::string& value) {
  coin_image_ = value;
  WriteAttribute(v::kCoinImage, value, false);
}
void PlayerProfile::SetFightKey(const TwoPartKey& key) {
  fight_key_ = key;
  WriteAttribute(v::kFightKey, key.ToString(), false);
}
// Only parses into the field; the attribute is written by SetFightKey alone. The loader uses this
// one because its text has just come from the attribute.
void PlayerProfile::SetFightKeyText(std::string_view text) { fight_key_.Parse(text); }

// A text equal to the current key returns early and writes nothing. What is stored is the key's
// prefix, whereas SetFightKey stores the full text.
void PlayerProfile::SetPrimaryEntryKeyText(std::string_view text) {
  if (primary_entry_key_.EqualsText(text)) return;
  primary_entry_key_.Parse(text);
  WriteAttribute(v::kEntryKey, primary_entry_key_.GetPrefix(), true);
}
void PlayerProfile::SetPrimaryEntryKey(const TwoPartKey& key) {
  // The getter hands out references to the field, so a caller may pass the profile's own key back;
  // there is nothing to do then.
  if (&key == &primary_entry_key_) return;
  SetPrimaryEntryKeyText(key.ToString());
}
// Not const because an empty key is filled with the default on first use; the attribute is not
// written here.
const TwoPartKey& PlayerProfile::GetSecondaryEntryKey() {
  if (secondary_entry_key_.IsEmpty()) secondary_entry_key_.Parse(v::kDefaultEntryKey);
  return secondary_entry_key_;
}
void PlayerProfile::SetSecondaryEntryKeyText(std::string_view text) {
  // The early return also asks for the attribute to exist, so a profile without one gets it
  // written even when the text equals the current key.
  if (secondary_entry_key_.EqualsText(text) && element_.attribute(v::kEntryKey2)) return;
  secondary_entry_key_.Parse(text);
  // An empty or unusable text falls back to the default, so the prefix written below comes from a
  // filled key.
  if (secondary_entry_key_.IsEmpty()) secondary_entry_key_.Parse(v::kDefaultEntryKey);
  WriteAttribute(v::kEntryKey2, secondary_entry_key_.GetPrefix(), true);
}
void PlayerProfile::SetSecondaryEntryKey(const TwoPartKey& key) {
  if (&key == &secondary_entry_key_) return;
  SetSecondaryEntryKeyText(key.ToString());
}
void PlayerProfile::SetTagColor(const engine::Color& colour) {
  tag_color_ = colour;
  // Written with the prefix that ReadTagColour expects after its replacement, so the text parses
  // again at the next load.
  WriteAttribute(v::kTagColor, std::string(v::kTagColorPrefix) + engine::ColorUtility::ToHtmlStringRGBA(colour),
                 false);
  TagColorChanged().Invoke(colour);
}
void PlayerProfile::SetSettingsSwitch(bool value) {
  settings_switch_ = value;
  SetBool(v::kSettingsSwitch, value);
}
void PlayerProfile::SetCurrencySwitch(bool value) {
  currency_switch_ = value;
  SetBool(v::kCurrencySwitch, value);
}
void PlayerProfile::SetProgressSyncDone(bool value) {
  progress_sync_done_ = value;
  SetBool(v::kProgressSynced, value);
}
void PlayerProfile::SetGroup(std::int32_t group, bool save) {
  group_ = group;
  SetInt(v::kGroup, group);
  if (save) RequestSave(true);
}
void PlayerProfile::SetNotificationsOn(bool value) {
  notifications_on_ = value;
  SetBool(v::kNotifications, value);
}
void PlayerProfile::CountNotificationPrompt() {
  ++notification_prompts_;
  SetInt(v::kNotificationPrompts, notification_prompts_);
}
void PlayerProfile::ResetNotificationPromptCount() {
  notification_prompts_ = 0;
  SetInt(v::kNotificationPrompts, 0);
}
// Any text other than the first view's counts as the second view, including an unknown one from
// the file.
bool PlayerProfile::GetSeasonView() const { return season_view_ == v::kSeasonViewFirst; }
void PlayerProfile::SetSeasonView(bool first) {
  SetSeasonViewText(first ? v::kSeasonViewFirst : v::kSeasonViewSecond);
}
void PlayerProfile::SetSeasonViewText(const std::string& text) {
  season_view_ = text;
  WriteAttribute(v::kSeasonView, text, false);
}
void PlayerProfile::SetRewardedSeason(std::int32_t seasonId) {
  rewarded_season_ = seasonId;
  has_rewarded_season_ = true;
  SetInt(v::kRewardedSeason, seasonId);
}
void PlayerProfile::SetSeasonTabCurrent(bool value) {
  season_tab_current_ = value;
  SetBool(v::kSeasonTabCurrent, value);
}
void PlayerProfile::SetClanHint1(bool value) {
  clan_hint1_ = value;
  SetBool(v::kClanHint1, value);
}
void PlayerProfile::SetClanHint2(bool value) {
  clan_hint2_ = value;
  SetBool(v::kClanHint2, value);
}
void PlayerProfile::SetClanHint3(bool value) {
  clan_hint3_ = value;
  SetBool(v::kClanHint3, value);
}
// The computed name is not kept, so it follows the player's progress until SetProgressName stores
// a fixed one.
std::string PlayerProfile::GetProgressName() {
  if (progress_name_.empty()) return ComputeProgressName();
  return progress_name_;
}
void PlayerProfile::SetProgressName(const std::string& value) {
  if (value == progress_name_) return;
  progress_name_ = value;
  WriteAttribute(v::kProgressName, value, false);
}
std::string PlayerProfile::ComputeProgressName() const {
  // The furthest group the player has progress in: an open entry of it with a record of the
  // same second key part, or one that expects set-ups once any record exists.
  std::int64_t index = -1;
  for (const auto& [text, state] : entries_) {
    const MapNode* entry = state->GetEntry();
    if (state->IsLocked() || !entry || !entry->GetGroup()) continue;
    bool counts = false;
    for (const auto& record : progress_records_) {
      if (record->GetKeySecond() == state->GetKey().GetSecond()) {
        counts = true;
        break;
      }
    }
    if (!counts && entry->GetFightCount() != 0 && !progress_records_.empty()) counts = true;
    // The highest number wins whatever the order of the entries; -1 remains when no open entry
    // counts.
    if (counts) index = std::max<std::int64_t>(index, entry->GetGroup()->GetNumber());
  }
  const auto& groups = GameData::GetFirstGroups();
  // A group's number is used as its position in the list of first groups. A number outside that
  // list, a null group or a group with no name all give the default name.
  if (index < 0 || index >= static_cast<std::int64_t>(groups.size())) return v::kDefaultProgressName;
  const auto& group = groups[static_cast<std::size_t>(index)];
  return group && !group->GetName().empty() ? group->GetName() : std::string(v::kDefaultProgressName);
}
void PlayerProfile::SetPrefightHint(bool value) {
  prefight_hint_ = value;
  SetBool(v::kPrefightHint, value);
}
void PlayerProfile::SetSpentCounter(std::int64_t value) {
  spent_counter_ = value;
  SetLong(v::kSpentCounter, value);
}
void PlayerProfile::SetSpendScreenSwitch(bool value) {
  spend_screen_switch_ = value;
  SetBool(v::kSpendScreenSwitch, value);
}
std::string PlayerProfile::GetFighterName() const { return loadout_ ? loadout_->nameText : std::string(); }
void PlayerProfile::SetFighterName(const std::string& name) {
  if (loadout_) loadout_->nameText = name;
  WriteAttribute(v::kFighterName, name, false);
}

// --- currencies ---

void PlayerProfile::SetCoins(std::int64_t value) {
  // Memory holds scaled units and the attribute whole coins: with a scale of 3, 13 is stored as
  // 13000. A negative scale is stored as if it were 0.
  coins_ = value;
  SetLong(v::kCoins, MultiplySaturated(value, PowerOfTen(std::max(0, coin_scale_))));
}
void PlayerProfile::SetPaidCoins(std::int64_t value) {
  paid_coins_ = value;
  SetLong(v::kPaidCoins, MultiplySaturated(value, PowerOfTen(std::max(0, coin_scale_))));
}
// Changes only the scale; the balances keep their old unit until RescaleCoins is called with the
// previous scale.
void PlayerProfile::SetCoinScale(std::int32_t value) {
  coin_scale_ = value;
  SetInt(v::kCoinScale, value);
}
// Converts both balances in memory from the previous scale to the current one and stores nothing.
// Going from 0 to 3 turns 12500 into 13, and going back gives 13000, so rounding up can add coins
// but never makes a small positive balance vanish.
void PlayerProfile::RescaleCoins(std::int32_t previous) {
  // Widened first, so the difference of two 32-bit scales cannot overflow. The limit of 40 below
  // changes no result, because PowerOfTen is at its cap from 19 on.
  const std::int64_t step = static_cast<std::int64_t>(coin_scale_) - previous;
  auto rescale = [&](std::int64_t value) {
    if (step > 0) {
      // A division by a power of ten rounds up.
      const std::int64_t f = PowerOfTen(static_cast<std::int32_t>(std::min<std::int64_t>(step, 40)));
      std::int64_t q = value / f;
      if (f > 1 && value % f >= 1) ++q;
      return q;
    }
    if (step < 0) {
      return MultiplySaturated(value, PowerOfTen(static_cast<std::int32_t>(std::min<std::int64_t>(-step, 40))));
    }
    return value;
  };
  coins_ = rescale(coins_);
  paid_coins_ = rescale(paid_coins_);
}
void PlayerProfile::SetGems(std::int64_t value, int reason, bool paid) {
  const std::int64_t old = gems_;
  gems_ = value;
  SetLong(v::kGems, value);
  // The balance is already stored here; without a reason or a change, the journal and the paid
  // part are left alone.
  if (reason == kReasonNone || old == value) return;
  if (old < value) {
    const std::int64_t delta = value - old;
    // A gain that was not bought raises only the balance, so the paid part still counts bought
    // gems alone.
    if (paid) SetPaidGems(paid_gems_ + delta);
    GameServices::Current().AddJournalValues(4, {{journal_names::kAmount, delta},
                                                 {journal_names::kReason, ReasonName(reason)},
                                                 {journal_names::kBought, paid}});
  } else {
    // The paid part never stays above the balance.
    const std::int64_t delta = old - value;
    // Unpaid gems are used up first. With 100 gems of which 80 are paid, spending 10 leaves the
    // paid part at 80, while spending 30 takes 30 + 80 - 100 = 10 from it and leaves 70 of 70.
    SetPaidGems(paid_gems_ - std::max<std::int64_t>(0, delta + paid_gems_ - old));
  }
}
void PlayerProfile::AddGems(std::int64_t delta, int reason, bool paid) { SetGems(gems_ + delta, reason, paid); }
void PlayerProfile::SetPaidGems(std::int64_t value) {
  paid_gems_ = value;
  SetLong(v::kPaidGems, value);
}
std::string PlayerProfile::ReasonName(int code) {
  // The cast turns a negative code into a very large number, so one comparison refuses both ends
  // of the range.
  if (static_cast<unsigned>(code) < 15u) return kReasonNames[code];
  Log::ErrorFormat("Unknown gem change reason {0}", code);
  return "unknown";
}

// --- level and experience ---

std::int32_t PlayerProfile::GetLevel() const {
  // The override changes only what callers of GetLevel see; the experience functions read the
  // loadout's level directly, so progress and the stored level are not affected.
  if (level_override_on_) return level_override_;
  return loadout_ ? loadout_->level : 0;
}
void PlayerProfile::SetLevel(std::int32_t level) {
  if (!loadout_) return;
  loadout_->level = level;
  SetInt(v::kLevel, level);
}
void PlayerProfile::SetLevelOverride(bool on, std::int32_t level) {
  level_override_on_ = on;
  level_override_ = level;
}
std::int32_t PlayerProfile::GetExperienceToNextLevel() const {
  if (!loadout_) return kInt32Max;
  // The table starts at level 1: entry 0 is what level 1 needs to reach level 2. Past the end the
  // int32 maximum stands for no threshold.
  const std::int64_t index = static_cast<std::int64_t>(loadout_->level) - 1;
  // Below level 1 there is no threshold either.
  if (index < 0 || index >= static_cast<std::int64_t>(level_thresholds_.size())) return kInt32Max;
  return level_thresholds_[static_cast<std::size_t>(index)];
}
bool PlayerProfile::SetExperience(std::uint32_t value) {
  if (!loadout_) return false;
  std::uint32_t t = static_cast<std::uint32_t>(GetExperienceToNextLevel());
  experience_ = value;
  std::uint32_t e = value;
  bool rose = false;
  const std::int32_t top = static_cast<std::int32_t>(level_thresholds_.size());
  if (e >= t) {
    const std::int32_t from = loadout_->level;
    std::int32_t h = loadout_->level;
    const std::uint32_t carry = GetTuning().experienceCarryLimit;
    // Each step pays one threshold and caps what is left. With thresholds 100, 250, 400 and 600,
    // level 1 and a value of 380, a high carry limit gives 280 at level 2, then 30 at level 3.
    // With a carry limit of 50 it stops at level 2 with 50.
    while (e >= t) {
      ++h;
      // Must be set before the next threshold is asked for, because GetExperienceToNextLevel reads
      // the level from the loadout.
      loadout_->level = h;
      const std::uint32_t next = static_cast<std::uint32_t>(GetExperienceToNextLevel());
      e -= t;
      if (e > carry) e = carry;
      t = next;
    }
    // The loop can step one past the table, where no threshold is left; the level is brought back
    // to the last one the table covers.
    if (h > top) {
      h = top;
      e = static_cast<std::uint32_t>(GetExperienceToNextLevel());
    }
    // Reaching the top of the table is a level-up too; only staying at the top is not.
    rose = h > from;
    experience_ = e;
    loadout_->level = h;
    SetInt(v::kLevel, h);
  }
  const std::int32_t level = loadout_->level;
  // At the top level the experience no longer follows the value passed in: it is pinned to the
  // threshold that led to this level. The level > 1 test keeps the index from going below 0.
  if (level == top && level > 1) experience_ = static_cast<std::uint32_t>(level_thresholds_[level - 2]);
  // These calls come after the level and experience fields are final, so whatever they read back
  // is the new state. They run once, even when several levels were gained together.
  if (rose) {
    inventory_.RefreshVariants();
    GameServices::Current().RefreshAfterLevelUp(level);
    GameData::NotifyKeyedEntries(level);
    GameServices::Current().AddJournalValues(5, {});
  }
  SetUInt(v::kExperience, experience_);
  return rose;
}
bool PlayerProfile::AddExperience(std::int32_t amount) {
  // Experience is never taken away: a negative amount cast to unsigned would be a huge gain.
  if (amount < 0) {
    Log::Error("Experience: a negative amount " + engine::FormatInt(amount) + " was refused");
    return false;
  }
  // Added in 64 bits and capped at the uint32 maximum, so a large gain cannot wrap around to a
  // small total.
  const std::uint64_t sum = std::uint64_t{experience_} + static_cast<std::uint64_t>(amount);
  return SetExperience(static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max())));
}

// Runs the current experience through the level check again, which raises the level if it already
// meets the threshold. The script slot is written in both cases, so an old "1" does not remain.
bool PlayerProfile::ReapplyExperience() {
  const bool rose = SetExperience(experience_);
  GameServices::Current().SetScriptSlot(kLevelUpSlot, rose ? "1" : "0");
  return rose;
}

// --- energy ---

bool PlayerProfile::AddEnergy(std::int64_t delta) {
  if (delta == 0) return true;
  // Both in range, so the sum cannot wrap.
  const std::int64_t change = std::clamp<std::int64_t>(delta, -(std::int64_t{1} << 40), std::int64_t{1} << 40);
  const std::int64_t next = std::min<std::int64_t>(energy_ + change, max_energy_);
  if (next < 0) return false;
  SetEnergy(static_cast<std::int32_t>(next));
  return true;
}
bool PlayerProfile::AddEnergy(std::int64_t delta, std::int64_t cap) {
  // The new cap stays in force after the call, even when the change itself is 0 or refused. The
  // clamp keeps it within int32 before the cast.
  max_energy_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(cap, 0, kInt32Max));
  return AddEnergy(delta);
}
void PlayerProfile::SetEnergy(std::int32_t value) {
  const std::int32_t next = std::min(value, max_energy_);
  if (next == energy_) return;
  energy_ = next;
  SetInt(v::kEnergy, next);
  // Full energy stops the clock: -1 marks it as stopped, and RegenerateEnergy starts it again once
  // energy has been spent. A maximum of 0 does not count as full here.
  if (next == max_energy_ && max_energy_ != 0) {
    SetEnergyClock(-1);
    UpdateNextEnergyTime(-1);
  }
}
std::int32_t PlayerProfile::RegenerateEnergy(std::int64_t now) {
  if (energy_ >= max_energy_) return energy_;
  if (energy_time_ == -1) {
    SetEnergyClock(now);
  } else {
    const std::int64_t start = energy_time_;
    if (now < start) {
      // A clock in the future restarts at now and adds nothing.
      SetEnergyClock(now);
    } else {
      const std::int64_t elapsed = now - start;
      // An interval of 0 or less gives no points, which also keeps the division and the remainder
      // below from dividing by zero.
      const std::int64_t points = energy_interval_ > 0 ? elapsed / energy_interval_ : 0;
      if (points > 0) {
        // The remainder is kept as progress to the next point: interval 600, clock 1000 and now
        // 2500 give 2 points and a clock of 2200. This must precede SetEnergy, which sets the
        // clock to -1 when energy becomes full; the other way round, that mark would be
        // overwritten.
        SetEnergyClock(now - elapsed % energy_interval_);
        SetEnergy(static_cast<std::int32_t>(std::min<std::int64_t>(energy_ + points, kInt32Max)));
      }
    }
  }
  return UpdateNextEnergyTime(now);
}
std::int32_t PlayerProfile::UpdateNextEnergyTime(std::int64_t now) {
  // The time left, not a point in time: with the clock at 2200, an interval of 600 and now 2500,
  // 300 remain. Full energy gives -1 whatever now is, which is why SetEnergy can pass -1.
  next_energy_time_ = energy_ == max_energy_ ? -1 : energy_time_ + energy_interval_ - now;
  return energy_;
}
void PlayerProfile::SetEnergyClock(std::int64_t time) {
  energy_time_ = time;
  SetLong(v::kEnergyTime, time);
}

// --- save ---

void PlayerProfile::WriteListsForSave() {
  WriteBoughtItems();
  GetSharedValues().Write(ChildOrAppend(profile_value_names::kShared));
  online_values_.Write(element_);
}

// MarkClean comes first, so a save requested while this one is under way is not wiped out by it.
void PlayerProfile::Save() {
  MarkClean();
  WriteListsForSave();
  SaveUserDocument();
}

// Writes only the backup pair and leaves the user file and the clean mark alone. With integrity
// checks off, the signature passed on is empty.
void PlayerProfile::SaveBackup() {
  WriteListsForSave();
  auto& game = GameData::Instance();
  const std::string text = XmlText::Serialize(game.UserDocument());
  std::string signature;
  if (LocalStorage::IntegrityChecksEnabled()) signature = DataDigest::OfText(text, LocalStorage::SignatureKey());
  std::string error;
  if (!SignedSave::WritePair(GameData::GetBackupFilePath(), text, signature, &error)) {
    throw SaveError(error, errno);
  }
}

std::string PlayerProfile::SaveLabel() const {
  return GameData::GetUserFilePath();
}

// The kept text is shared by all calls without a lock, so two saves must not run at the same time.
void PlayerProfile::SaveUserDocument() {
  auto& game = GameData::Instance();
  // Kept between saves: the text is a few hundred kilobytes, written on every change.
  static std::string text;
  XmlText::SerializeInto(game.UserDocument(), text);
  std::string signature;
  // The signature is made beside the user file's write and sync, which do not need it; the
  // pair waits for it before its signature step.
  std::future<std::string> signing;
  if (LocalStorage::IntegrityChecksEnabled()) {
    signing = SigningThread::Sign(text, LocalStorage::SignatureKey());
  }
  // The helper reads the kept text: whichever way this save ends, the next one must not
  // rewrite it under the helper.
  struct WaitForSigning {
    std::future<std::string>& signing;
    ~WaitForSigning() {
      if (signing.valid()) signing.wait();
    }
  } wait_for_signing{signing};
  // A future gives its result only once and is no longer valid after that, so the signature is
  // kept in the outer variable and later calls return that copy. With integrity checks off no
  // future exists and the signature stays empty.
  const auto take_signature = [&] {
    if (signing.valid()) signature = signing.get();
    return signature;
  };
  // Each of the three failing is the save failing: the object asks again and the next pass
  // writes all three (a file already holding the bytes is not written twice).
  std::string error;
  if (!SignedSave::WritePair(GameData::GetUserFilePath(), text, take_signature, &error)) {
    throw SaveError(error, errno);
  }
  // Makes sure the signature is filled in before the backup uses it, whether or not writing the
  // first pair asked for it.
  take_signature();
  if (!SignedSave::WritePair(GameData::GetBackupFilePath(), text, signature, &error)) {
    throw SaveError(error, errno);
  }
  UserStorage& storage = game.GetUserStorage();
  // A storage that is not loaded is skipped and the save still succeeds, so its file is not
  // replaced from an unloaded state.
  if (storage.IsLoaded() && !storage.Save(&error)) throw SaveError(error, errno);
}

}  // namespace riposte
