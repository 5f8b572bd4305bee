/*
 * Turns journal events into JSON text lines for analytics. TrackJournalEvent first moves the
 * journal's session counters, then sends store kinds down a light path and gives the other
 * accepted kinds a common header followed by the section for their kind. Building a header takes
 * the next number from the journal, so the checks that drop an event come before it. Event values
 * may be absent as a whole or one by one, and the small readers turn each gap into an empty text,
 * zero or false. Connection problems enter through their own method but share the common header.
 */
#include "services/analytics_tracker.h"

#include <array>
#include <span>
#include <string>

#include "device/build_config.h"
#include "foundation/crypto/digest.h"
#include "online/player_state.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/number_format.h"
#include "platform/engine/system_info.h"
#include "profile/game_data.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "profile/progress_record.h"
#include "services/analytics_payload_builder.h"
#include "services/event_journal.h"
#include "services/analytics_keys.h"

namespace riposte {
namespace {

namespace h = analytics_keys::header;
namespace m = analytics_keys::member;
namespace v = journal_names;
using Kind = AnalyticsEventKind;

// The kinds' names as the back office knows them (lower-cased when sent).
struct KindName {
  Kind kind;
  const char* name;
};
// The array size must match the rows. One row too few would leave an entry with kind 0 and a null
// name, from which GetEventName(0) would try to build a string.
constexpr std::array<KindName, 16> kKindNames{{
    {Kind::SessionStart, "SessionStart"},       {Kind::FightFinished, "FightFinished"},
    {Kind::RecordAdded, "RecordAdded"},         {Kind::CurrencyGained, "CurrencyGained"},
    {Kind::LevelUp, "LevelUp"},                 {Kind::ShopPurchase, "ShopPurchase"},
    {Kind::ProgressAction, "ProgressAction"},   {Kind::SessionSummary, "SessionSummary"},
    {Kind::StorePurchase, "StorePurchase"},     {Kind::ListViewed, "ListViewed"},
    {Kind::ScriptEvent, "ScriptEvent"},         {Kind::ItemUpgraded, "ItemUpgraded"},
    {Kind::ConnectionProblem, "ConnectionProblem"}, {Kind::StoreNotice, "StoreNotice"},
    {Kind::StoreTransaction, "StoreTransaction"},   {Kind::StoreNoticeB, "StoreNoticeB"},
}};

// The store line's category, under the game line's event key.
constexpr const char* kStoreCategoryText = "store";
// The inventory item whose count the progress line carries.
constexpr const char* kProgressItemId = "key";

// Changes only ASCII letters and ignores the locale, so names come out the same on every device:
// 'S' (83) becomes 83 - 65 + 97 = 115, 's'.
std::string LowerInvariant(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A null value set is treated like a missing name, which lets the readers below be called without
// a check of their own.
const JournalValue* Find(const JournalValues* values, const char* name) {
  return values ? FindJournalValue(*values, name) : nullptr;
}
std::string TextOf(const JournalValues* values, const char* name) {
  const JournalValue* value = Find(values, name);
  return value ? value->ToText() : std::string();
}
// Takes an integer value as it is and otherwise tries to parse a text, so "25" gives 25. An absent
// value, or one that is neither, gives 0.
int64_t IntegerOf(const JournalValues* values, const char* name) {
  const JournalValue* value = Find(values, name);
  if (!value) return 0;
  if (const auto integer = value->Integer()) return *integer;
  int64_t parsed = 0;
  if (const std::string* text = value->Text()) engine::TryParseInt64(*text, engine::NumberStyles::Integer, parsed);
  return parsed;
}
// Same order as IntegerOf: the number first, then a text parsed as a float, with 0 for an absent
// value.
float FloatOf(const JournalValues* values, const char* name) {
  const JournalValue* value = Find(values, name);
  if (!value) return 0.0f;
  if (const auto number = value->Float()) return *number;
  float parsed = 0.0f;
  if (const std::string* text = value->Text()) engine::TryParseFloat(*text, engine::NumberStyles::Float, parsed);
  return parsed;
}
// Tries a real flag, then an integer (any non-zero is true), then the text. The text match is
// exact: "true" and "1" count, "True" does not.
bool BoolOf(const JournalValues* values, const char* name) {
  const JournalValue* value = Find(values, name);
  if (!value) return false;
  if (const auto flag = value->Bool()) return *flag;
  if (const auto integer = value->Integer()) return *integer != 0;
  const std::string text = value->ToText();
  return text == "true" || text == "1";
}

void AnalyticsTrackerPut(JsonObject& event, const char* key, JsonNode::Ptr node) {
  event.Add(key, std::move(node));
}
void PutText(JsonObject& event, const char* key, const std::string& text) {
  AnalyticsTrackerPut(event, key, JsonNode::FromString(text));
}
void PutInt(JsonObject& event, const char* key, int32_t value) {
  AnalyticsTrackerPut(event, key, JsonNode::FromInt(value));
}
void PutLong(JsonObject& event, const char* key, int64_t value) {
  AnalyticsTrackerPut(event, key, JsonNode::FromLong(value));
}
void PutFloat(JsonObject& event, const char* key, float value) {
  AnalyticsTrackerPut(event, key, JsonNode::FromFloat(value));
}

std::string DataVersion() { return BuildConfig::Device().FirstVersion.ToText(false); }
std::string ConfigVersion() { return BuildConfig::Device().SecondVersion.ToText(true); }

// The device record wins; the engine is asked only when the record has no model.
std::string DeviceModel() {
  const std::string& model = BuildConfig::Device().Model;
  return model.empty() ? engine::SystemInfo::deviceModel() : model;
}

// Replaces every hyphen, so "en-US" is sent as "en_US".
std::string DeviceLanguage() {
  std::string language = BuildConfig::Device().PreferredLanguage;
  for (char& c : language) {
    if (c == '-') c = '_';
  }
  return language;
}

// Builds one entry per record and totals their counts on the way. The sum is reset first, so the
// caller's old value does not matter. Counts 2, 0 and 3 give three entries and a sum of 5: zero
// counts are listed, null records are skipped.
std::shared_ptr<JsonArray> ProgressEntries(const PlayerProfile& profile, int64_t& sum) {
  auto entries = std::make_shared<JsonArray>();
  sum = 0;
  for (const auto& record : profile.GetProgressRecords()) {
    if (!record) continue;
    auto entry = JsonObject::New();
    PutText(*entry, m::kEntryText, record->GetKeyText());
    PutInt(*entry, m::kEntryValue, record->GetCompleteCount());
    sum += record->GetCompleteCount();
    entries->Add(entry);
  }
  return entries;
}

// Adds both members or neither: an absent value, or one that does not hold a shop item, leaves the
// event unchanged.
void AddLinked(JsonObject& event, const JournalValues* values, const char* name, const char* textKey,
               const char* numberKey) {
  const JournalValue* value = Find(values, name);
  const ShopItem* item = value ? value->As<ShopItem>() : nullptr;
  if (!item) return;
  PutText(event, textKey, item->Id);
  PutInt(event, numberKey, item->PlayerLevel);
}

// Appends to an event that already has its header. The level is read once, so all parts of a line
// that use it agree.
void BuildSection(JsonObject& event, Kind kind, const JournalValues* values, PlayerProfile& profile,
                  EventJournal& journal) {
  const int32_t level = profile.GetProtectedInt();
  switch (kind) {
    case Kind::SessionStart: {
      const DeviceRecord& device = BuildConfig::Device();
      // Falls back to the engine's identifier when the device record has none.
      PutText(event, m::kDevice, device.UniqueId.empty() ? engine::SystemInfo::deviceUniqueIdentifier() : device.UniqueId);
      PutText(event, m::kPlatform, BuildConfig::PlatformValue());
      PutText(event, m::kLanguage, DeviceLanguage());
      PutText(event, m::kOs, engine::SystemInfo::operatingSystem());
      PutText(event, m::kModel, DeviceModel());
      PutInt(event, m::kStartLevel, level);
      PutText(event, m::kExperience, engine::FormatInt(static_cast<int64_t>(profile.GetExperience())));
      PutText(event, m::kProgressTitle, profile.GetProgressName());
      AnalyticsPayloadBuilder::AddCounters(event, profile);
      AnalyticsPayloadBuilder::AddBalances(event, profile);
      break;
    }
    case Kind::FightFinished: {
      // The builder takes a reference, so a null set is replaced by an empty one that lives until
      // the call returns.
      AnalyticsPayloadBuilder::AddFightSections(event, values ? *values : JournalValues{}, profile);
      PutInt(event, m::kLevel, level);
      PutText(event, m::kModel, DeviceModel());
      // ProgressEntries needs somewhere to put the total; this kind sends only the entries.
      int64_t sum = 0;
      AnalyticsTrackerPut(event, m::kProgressEntries, ProgressEntries(profile, sum));
      break;
    }
    case Kind::RecordAdded:
      PutText(event, m::kRecordName, TextOf(values, v::kName));
      PutInt(event, m::kLevel, level);
      break;
    case Kind::CurrencyGained: {
      const int64_t amount = IntegerOf(values, v::kAmount);
      const bool bought = BoolOf(values, v::kBought);
      PutInt(event, m::kLevel, level);
      PutText(event, m::kReason, TextOf(values, v::kReason));
      // Both members are always written and the amount lands in just one: 50 bought gives free 0
      // and bought 50, otherwise free 50 and bought 0.
      PutLong(event, m::kFreeAmount, bought ? 0 : amount);
      PutLong(event, m::kBoughtAmount, bought ? amount : 0);
      AnalyticsPayloadBuilder::AddBalances(event, profile);
      break;
    }
    case Kind::LevelUp:
      PutInt(event, m::kLevel, level);
      // The two calls take different levels: with the profile at level 8, items are asked for 8
      // and fight records for 7.
      AnalyticsPayloadBuilder::AddLevelItems(event, profile, level);
      AnalyticsPayloadBuilder::AddLevelFightRecords(event, profile, level - 1);
      break;
    case Kind::ShopPurchase:
      PutInt(event, m::kLevel, level);
      if (values) AnalyticsPayloadBuilder::AddShopPurchase(event, *values);
      AnalyticsPayloadBuilder::AddBalances(event, profile);
      break;
    case Kind::ProgressAction: {
      PutInt(event, m::kLevel, level);
      const ItemRecordPtr item = profile.GetInventory().FindItem(kProgressItemId);
      // A player without the item is reported with a count of 0, so the member is always there.
      PutInt(event, m::kItemCount, item ? item->GetCount() : 0);
      int64_t sum = 0;
      // Must run before the sum is written, because this call fills it in.
      std::shared_ptr<JsonArray> entries = ProgressEntries(profile, sum);
      PutInt(event, m::kProgressSum, static_cast<int32_t>(sum));
      AnalyticsTrackerPut(event, m::kProgressEntries, entries);
      AddLinked(event, values, v::kLinked, "linkedProduct", "linkedLevel");
      AddLinked(event, values, v::kSecondLinked, "linkedProduct2", "linkedLevel2");
      break;
    }
    case Kind::SessionSummary:
      // TrackJournalEvent has already raised this counter, so a journal at 0 sends 1 for its first
      // summary.
      PutInt(event, m::kSummaryCount, journal.GetSummaryCount());
      PutInt(event, m::kSessionFights, journal.GetSessionFights());
      PutInt(event, m::kSessionSeconds, journal.GetSessionSeconds());
      PutInt(event, m::kLevel, level);
      PutInt(event, m::kSnapshotCapped, journal.Counters().snapshotCapped);
      // Each name serves as both the value looked up and the member written; values that were not
      // supplied are sent as 0.
      for (const char* name : v::kSummary) PutInt(event, name, static_cast<int32_t>(IntegerOf(values, name)));
      break;
    case Kind::StorePurchase: {
      const std::string product = TextOf(values, v::kProductId);
      PutText(event, v::kProductId, product);
      PutInt(event, m::kLevel, level);
      PutFloat(event, v::kPrice, FloatOf(values, v::kPrice));
      PutText(event, v::kCurrencyCode, TextOf(values, v::kCurrencyCode));
      PutLong(event, v::kCoinsGiven, IntegerOf(values, v::kCoinsGiven));
      PutLong(event, v::kGemsGiven, IntegerOf(values, v::kGemsGiven));
      PutInt(event, m::kPurchaseCount, profile.GetPurchaseCount());
      PutInt(event, m::kServerSetting, profile.GetPurchaseStat());
      float server = 0.0f;
      // The server's number is looked up by product id; a failed lookup is sent as 0, whatever the
      // call left in the variable.
      if (!PlayerState::TryGetVarFloat(product, server)) server = 0.0f;
      PutFloat(event, m::kServerValue, server);
      AnalyticsPayloadBuilder::AddBalances(event, profile);
      break;
    }
    case Kind::ScriptEvent:
      PutInt(event, m::kLevel, level);
      // Every script name is written, with an empty text when the event did not supply it.
      for (const char* name : v::kScript) PutText(event, name, TextOf(values, name));
      break;
    case Kind::ItemUpgraded: {
      PutInt(event, m::kLevel, level);
      AnalyticsPayloadBuilder::AddBalances(event, profile);
      AnalyticsPayloadBuilder::AddCounters(event, profile);
      const JournalValue* item = Find(values, v::kItem);
      // The item may arrive as an inventory record or as something else, such as a plain id.
      // Without a record, the value's text becomes the id, the category is empty and the grade is
      // 0.
      const ItemRecord* record = item ? item->As<ItemRecord>() : nullptr;
      PutText(event, m::kItemId, record ? record->GetId() : TextOf(values, v::kItem));
      // The conditional yields a temporary pointer, and binding it to this const reference keeps
      // it alive to the end of the block.
      const ShopItemPtr& definition = record ? record->GetDefinition() : nullptr;
      PutText(event, m::kItemKind, definition ? definition->Category : std::string());
      PutInt(event, m::kGrade, record ? record->GetGrade() : 0);
      PutText(event, m::kUpgrade, TextOf(values, v::kUpgrade));
      const JournalValue* before = Find(values, v::kBefore);
      const JournalValue* after = Find(values, v::kAfter);
      // A missing value and a value that is no list both pass null here, which adds no member.
      AnalyticsPayloadBuilder::AddItemList(event, before ? before->List() : nullptr, m::kBefore);
      AnalyticsPayloadBuilder::AddItemList(event, after ? after->List() : nullptr, m::kAfter);
      break;
    }
    // Not reached through TrackJournalEvent: each kind it lets through has a case above.
    default:
      break;
  }
}

}  // namespace

// A viewed list gets no line at all; a connection problem gets one only through
// BuildConnectionProblem.
bool AnalyticsTracker::IsSilentKind(int kind) {
  return kind == static_cast<int>(Kind::ListViewed) || kind == static_cast<int>(Kind::ConnectionProblem);
}

// Counters move before the section is built, so a summary includes its own increment. Without a
// profile the call returns before touching the journal.
std::string AnalyticsTracker::TrackJournalEvent(EventJournal& journal, int kind, const JournalValues* values) {
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  if (!profile) return {};
  switch (kind) {
    case static_cast<int>(Kind::SessionStart):
      // A new session clears its fights and seconds but leaves the summary count running.
      journal.SetSessionFights(0);
      journal.SetSessionSeconds(0);
      break;
    case static_cast<int>(Kind::FightFinished):
      journal.SetSessionFights(journal.GetSessionFights() + 1);
      break;
    case static_cast<int>(Kind::SessionSummary):
      journal.SetSummaryCount(journal.GetSummaryCount() + 1);
      break;
    // Store kinds must return here: their numbers, 14, 18 and 21, lie above the range accepted
    // further down.
    case static_cast<int>(Kind::StoreNotice):
    case static_cast<int>(Kind::StoreNoticeB):
    case static_cast<int>(Kind::StoreTransaction): {
      // Only a transaction passes its receipt on; the two notices pass an empty text, which gives
      // an empty digest.
      const std::string second =
          kind == static_cast<int>(Kind::StoreTransaction) ? TextOf(values, v::kReceipt) : std::string();
      return BuildStorePayload(journal, GetEventName(kind), TextOf(values, v::kProductId), second)->ToString();
    }
    default:
      break;
  }
  // Stands before the header is built, so a dropped kind uses up no sequence number. Kind 10 is
  // inside the range and is stopped by the silent check.
  if (kind < 1 || kind > static_cast<int>(Kind::ItemUpgraded) || IsSilentKind(kind)) return {};
  std::shared_ptr<JsonObject> event = BuildCommonPayload(journal, kind);
  BuildSection(*event, static_cast<Kind>(kind), values, *profile, journal);
  return event->ToString();
}

// Every call takes a sequence number, so call it only for a line that will be used. It tolerates a
// missing profile by writing zeros; the callers here check for one first.
std::shared_ptr<JsonObject> AnalyticsTracker::BuildCommonPayload(EventJournal& journal, int kind) {
  auto event = JsonObject::New();
  PutInt(*event, h::kSequence, journal.NextSequence());
  PutText(*event, h::kEvent, GetEventName(kind));
  PutText(*event, h::kDataVersion, DataVersion());
  PutText(*event, h::kConfigVersion, ConfigVersion());
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  PutInt(*event, h::kUserNumber, profile ? profile->GetUserIndex() : 0);
  PutFloat(*event, h::kPurchaseTotal, profile ? profile->GetSpendTotal() : 0.0f);
  PutInt(*event, h::kTime, GetUnixTime());
  AnalyticsTrackerPut(*event, h::kRelease, JsonNode::FromBool(BuildConfig::IsReleaseBuild()));
  // With no tags this loop does not run, and the header gets no tag member.
  for (const std::string& tag : Tags(BuildConfig::IsReleaseBuild(), BuildConfig::IsDebugMode(), BuildConfig::Flag())) {
    AddTag(*event, tag);
  }
  return event;
}

// Draws from the light counter, so store lines do not advance the numbering of game lines. The
// event key holds the fixed category, and the kind's own name goes under a separate key.
std::shared_ptr<JsonObject> AnalyticsTracker::BuildStorePayload(EventJournal& journal, std::string_view name,
                                                               std::string_view first, std::string_view second) {
  auto event = JsonObject::New();
  PutInt(*event, h::kSequence, journal.NextLightSequence());
  PutText(*event, h::kEvent, kStoreCategoryText);
  PutText(*event, h::kDataVersion, DataVersion());
  PutText(*event, h::kConfigVersion, ConfigVersion());
  PutText(*event, h::kStoreName, std::string(name));
  PutText(*event, h::kStoreFirst, std::string(first));
  // The empty case is handled apart because MD5 of an empty text is still a full digest, which
  // would look like a real receipt.
  PutText(*event, h::kStoreDigest, second.empty() ? std::string() : Md5Upper(second));
  AnalyticsTrackerPut(*event, h::kRelease, JsonNode::FromBool(BuildConfig::IsReleaseBuild()));
  // The clock is added only in debug mode outside release builds, and as text, unlike the number
  // in the common header.
  if (BuildConfig::IsDebugMode() && !BuildConfig::IsReleaseBuild()) {
    PutText(*event, h::kClock, engine::FormatInt(GetUnixTime()));
  }
  return event;
}

// The profile is checked first because BuildCommonPayload would otherwise go ahead and use up a
// number.
std::string AnalyticsTracker::BuildConnectionProblem(EventJournal& journal, const JournalValues& values) {
  if (!GameData::Profile()) return {};
  std::shared_ptr<JsonObject> event = BuildCommonPayload(journal, static_cast<int>(Kind::ConnectionProblem));
  PutText(*event, m::kProblem, TextOf(&values, v::kProblem));
  PutText(*event, m::kLanguage, TextOf(&values, v::kLanguage));
  return event->ToString();
}

// Compares as integers, so any number may be passed: 18 gives "storetransaction", while 15 has no
// row and gives "".
std::string AnalyticsTracker::GetEventName(int kind) {
  for (const KindName& entry : kKindNames) {
    if (static_cast<int>(entry.kind) == kind) return LowerInvariant(entry.name);
  }
  return {};
}

// Subtracting the epoch turns the clock's ticks into ticks since 1970; the division then gives
// whole seconds, dropping any fraction.
int32_t AnalyticsTracker::GetUnixTime() {
  return static_cast<int32_t>((engine::DeviceClock::UtcNowTicks() - engine::DeviceClock::kUnixEpochTicks) / engine::DeviceClock::kTicksPerSecond);
}

// Depends only on its arguments. (false, true, true) gives the debug tag and then the
// configuration tag; (true, true, true) gives the configuration tag alone.
std::vector<std::string> AnalyticsTracker::Tags(bool release, bool debugMode, bool flag) {
  std::vector<std::string> tags;
  if (debugMode && !release) tags.emplace_back(h::kDebugTag);
  if (flag) tags.emplace_back(h::kConfigTag);
  return tags;
}

// The first tag creates the array, and later ones extend it. A member of another type under the
// key is replaced. The append comes after Set, so it relies on the event holding this same array
// node.
void AnalyticsTracker::AddTag(JsonObject& event, std::string_view tag) {
  JsonNode::Ptr tags = event.Get(h::kTags);
  if (!tags || !tags->IsArray()) {
    tags = std::make_shared<JsonArray>();
    event.Set(h::kTags, tags);
  }
  tags->Add(JsonNode::FromString(tag));
}

std::string AnalyticsTracker::Md5Upper(std::string_view text) {
  const Digest::Md5Value digest = Digest::Md5(text);
  return Digest::ToHexUpper(std::span<const uint8_t>(digest.data(), digest.size()));
}

}  // namespace riposte
