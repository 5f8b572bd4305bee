// Operations other folders use as shortcuts: the clock, notices and script triggers, the busy
// blocker, cost texts, the season-end reminder, the fight generator's values and a few text helpers.
#include <cstdint>
#include <exception>
#include <map>
#include <string_view>

#include "content/items/shop_item.h"
#include "core/screens/screen_manager.h"
#include "device/build_config.h"
#include "foundation/log.h"
#include "generic/name_code_table.h"
#include "platform/engine/ascii.h"
#include "platform/engine/text_format.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "rules/reward_text.h"
#include "rules/rules_services.h"
#include "rules/internal/rules_text_names.h"

namespace riposte {

namespace {

// Joins short requests from elsewhere to the profile, script and notification services. A script
// trigger passes through FireAndRun, which runs the pending scripts only if the trigger started
// something and reports that to the caller; slots the scripts read have to be filled before that
// call. Notifications go by fixed ids and take delays in whole seconds, so the schedulers turn an
// end time into the time left and skip what is already over. The remaining helpers work on item
// lists, requirement sums and texts.
bool FireAndRun(int trigger) {
  GameServices& services = GameServices::Current();
  if (!services.FireTrigger(trigger)) return false;
  services.RunPendingScripts();
  return true;
}

}  // namespace

int64_t GameRules::GetClock() { return GameData::GetClock(); }

// The result is never negative: at clock 100, t = 130 gives 30, while t = 100 and t = 90 both give
// 0.
int64_t GameRules::TimeLeft(int64_t t) {
  const int64_t now = GetClock();
  return now < t ? t - now : 0;
}

// A negative end is a permanent block and is never reached, however late the clock. An end of 0 is
// an ordinary past time.
bool GameRules::IsTimeReached(int64_t blockEndTime) { return blockEndTime >= 0 && GetClock() >= blockEndTime; }

void GameRules::ScheduleReturnReminder() {
  RulesServices& services = RulesServices::Current();
  // The earlier reminder is dropped first, so each call starts the delay anew.
  services.CancelNotification(1);
  services.ScheduleNotification(1, GetNotificationDelaySeconds());
}

void GameRules::ScheduleItemTimerNotice(const std::string& text, const ItemRecord& item) {
  // Both values are in the seconds of GetClock. A timer that has ended, or was never set, leaves 0
  // and schedules nothing.
  const int64_t left = item.TimerEnd() > GetClock() ? item.TimerEnd() - GetClock() : 0;
  if (left <= 0) return;
  RulesServices& services = RulesServices::Current();
  // A record without a definition has no title to show, so its id stands in for the name.
  const std::string name = item.Definition() ? services.ItemName(item.Definition()->Id, item.Definition()->Title) : item.Id();
  services.ScheduleTextNotification(16, left, services.Localize(text, {name}));
}

// Id 16 is the same for every item, which is why the item itself is not consulted.
void GameRules::CancelItemTimerNotice(const ItemRecord& item) {
  (void)item;
  RulesServices::Current().CancelNotification(16);
}

// Appends to result without clearing it, so several lists can be gathered into one. Null entries
// are skipped. Without a profile the unlock key is not tested, and the other conditions still
// apply.
void GameRules::CollectAvailableItems(const std::vector<std::shared_ptr<ShopItem>>& items,
                                      std::vector<std::shared_ptr<ShopItem>>& result) {
  const auto& profile = GameData::Profile();
  for (const auto& item : items) {
    if (!item || !item->Available || item->IsLocked()) continue;
    if (profile && profile->IsUnknownKey(item->UnlockKey)) continue;
    if (item->IsOwnedUnique()) continue;
    result.push_back(item);
  }
}

std::vector<std::shared_ptr<ShopItem>> GameRules::CollectAvailableItems(
    const std::vector<std::shared_ptr<ShopItem>>& items) {
  std::vector<std::shared_ptr<ShopItem>> result;
  CollectAvailableItems(items, result);
  return result;
}

// The old notice goes even when no new one follows. The delay is cut to whole seconds: 1999 ms
// ahead gives 1 second, and 999 ms gives no notice.
void GameRules::ScheduleRaidCooldownNotice(int64_t cooldownEndMs, int64_t serverNowMs) {
  RulesServices& services = RulesServices::Current();
  services.CancelNotification(128);
  // Compared as differences so that times near the 64-bit limits do not wrap.
  if (cooldownEndMs > serverNowMs && cooldownEndMs - serverNowMs >= 1000) {
    services.ScheduleNotification(128, (cooldownEndMs - serverNowMs) / 1000);
  }
}

bool GameRules::FireScreenChangeTrigger(int fromCode, int toCode) {
  GameServices& scripts = GameServices::Current();
  // Both names are stored before the trigger fires, because the scripts run inside FireAndRun and
  // would otherwise find the places of an earlier change.
  scripts.SetScriptSlot(rules_texts::kPlaceFromSlot, NameCodeTable::GetName(fromCode));
  scripts.SetScriptSlot(rules_texts::kPlaceToSlot, NameCodeTable::GetName(toCode));
  return FireAndRun(19);
}

std::vector<LoadoutMove> GameRules::GetLoadoutEntries(int category) { return MoveList::Instance().OfKind(category); }

bool GameRules::FireScreenThreeTrigger(int screen) {
  // Other screens return before any script service is touched.
  if (screen != 3) return false;
  const bool started = FireAndRun(46);
  if (started) Log::Debug("the inventory screen's scripts started");
  return started;
}

bool GameRules::FireStartupTrigger() {
  const bool started = FireAndRun(18);
  Log::Info(started ? "start-up scripts started" : "no start-up scripts");
  return started;
}

// Amounts are added up per name before comparing, so a name listed twice needs both. With "a"
// asked for as 2 and 3 and 4 held, each entry alone would pass but the sum 5 fails. An empty list
// is met, and an empty storedCount counts as holding nothing.
bool GameRules::HasRequiredItems(const std::vector<std::pair<std::string, int64_t>>& requirements,
                                 const std::function<int64_t(const std::string&)>& storedCount) {
  std::map<std::string, int64_t> needed;
  for (const auto& [name, amount] : requirements) {
    if (name.empty()) continue;
    int64_t& sum = needed[name];
    // A sum that would leave the range needs more than anyone holds.
    sum = amount > 0 && sum > INT64_MAX - amount ? INT64_MAX : sum + amount;
  }
  for (const auto& [name, sum] : needed) {
    const int64_t held = storedCount ? storedCount(name) : 0;
    if (held < sum) return false;
  }
  return true;
}

// Without a profile every count is 0, so a positive requirement fails.
bool GameRules::HasRequiredItems(const std::vector<std::pair<std::string, int64_t>>& requirements) {
  const auto& profile = GameData::Profile();
  return HasRequiredItems(requirements, [&profile](const std::string& name) -> int64_t {
    return profile ? profile->GetStoredCount(name) : 0;
  });
}

// Splits the text at each bar: the first part is a path whose last segment becomes the name, and
// the later parts are options. "ui/sword|x" gives the name "sword" and facing 1, and an option
// equal to kFlipWord in any ASCII case makes it -1. The name must be another string than text,
// since the parts are views into text that are read after name is written.
void GameRules::ParseIconName(const std::string& text, int& facing, std::string& name) {
  facing = 1;
  std::vector<std::string_view> parts;
  std::string_view rest(text);
  while (true) {
    const size_t bar = rest.find('|');
    // With no bar left, substr takes the whole rest. Even an empty text therefore yields one part,
    // and front() below is valid.
    parts.push_back(rest.substr(0, bar));
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  std::string_view first = parts.front();
  const size_t slash = first.rfind('/');
  name = std::string(slash == std::string_view::npos ? first : first.substr(slash + 1));
  for (size_t i = 1; i < parts.size(); ++i) {
    if (engine::EqualsIgnoreCaseAscii(parts[i], kFlipWord)) facing = -1;
  }
}

// The value is printed before the count, the reverse of the parameters: ("a", 3, 7) gives "fight
// a: value 7, count 3".
std::string GameRules::FormatFightLine(const std::string& name, int64_t count, int64_t value) {
  return rules_texts::kFightLineStart + name + rules_texts::kFightLineValue + engine::FormatInt(value) +
         rules_texts::kFightLineCount + engine::FormatInt(count);
}

void GameRules::ResetSpeedSwitches() {
  SetDoubleSpeed(false);
  SetLowDetail(false);
  SetLowestDetail(false);
}

void GameRules::ShowBusy() { BlockInput(false); }

void GameRules::HideBusy() { UnblockInput(); }

// Outside debug mode the answer is false whatever the pending flag holds.
bool GameRules::AutoWinArmed() { return BuildConfig::IsDebugMode() && GetOfferPending(); }

void GameRules::ArmAutoWin(const std::string& keyText) {
  if (!BuildConfig::IsDebugMode()) return;
  // The key is stored before the flag, so whoever sees the flag set finds the key in place.
  SetOfferKey(keyText);
  SetOfferPending(true);
}

std::string GameRules::FormatCost(const std::string& currency, int64_t amount, float scale) {
  return RewardText::FormatCost(currency, amount, scale);
}

// Cancelling comes first, so a season end that is past or under a second away also removes the old
// reminder. An end 1500 ms ahead is scheduled in 1 second.
void GameRules::RescheduleSeasonEndReminder(int64_t seasonEndMs) {
  RulesServices& services = RulesServices::Current();
  services.CancelNotification(kNoticeSeasonEnd);
  const int64_t now = services.ServerNowMs();
  // A season end before the clock (or a wrapped difference) schedules nothing.
  if (seasonEndMs < now) return;
  const int64_t ahead = seasonEndMs - now;
  if (ahead >= 1000) services.ScheduleNotification(kNoticeSeasonEnd, ahead / 1000);
}

// Returns a reference to an array of three floats, which keeps the length in the type for callers.
const float (&GameRules::GetFightGenerator())[3] { return GeneratorParameters(); }

}  // namespace riposte
