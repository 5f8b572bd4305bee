// The shortcuts of the session: local time texts, the block message, the progress backup's
// trigger, the support page and the restart.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "device/device_info.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "rules/game_rules.h"
#include "rules/rules_services.h"
#include "rules/internal/rules_text_names.h"

namespace riposte {

namespace {

// Wraps service calls into the session's shortcuts: is a block over, what does the player read
// about it, should backup scripts run, and how does the game restart. The block's end comes from
// RulesServices as an optional count of seconds, where a missing value means no block and a
// negative one a permanent block. FormatLocalTime turns that end into the text that
// ShowBlockMessage shows. RestartGame depends on the order of its calls.
constexpr int64_t kSecondsPerDay = 86400;

// Clamps to the 64-bit limits instead of overflowing, which is undefined for signed integers. The
// limit is tested by subtraction before the sum is formed: the maximum plus 3600 stays the
// maximum.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
  if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return std::numeric_limits<int64_t>::min();
  return a + b;
}

}  // namespace

// A missing end gives false here, and a negative end gives false in the overload, so neither "no
// block" nor a permanent block counts as reached.
bool GameRules::IsTimeReached() {
  const std::optional<int64_t> end = RulesServices::Current().GetBlockEndTime();
  return end && IsTimeReached(*end);
}

std::string GameRules::FormatLocalTime(int64_t secondsSince1970) {
  const int64_t local = SaturatingAdd(secondsSince1970, DeviceInfo::GetUtcOffsetSeconds());
  // Floor modulo and floor division, so that times before 1970 keep a time of day in 0..86399.
  int64_t timeOfDay = local % kSecondsPerDay;
  // The % operator keeps the sign of its left side. For local = -1 the remainder is -1, which
  // becomes 86399, and the day below starts at -86400.
  if (timeOfDay < 0) timeOfDay += kSecondsPerDay;
  const int64_t day = local - timeOfDay;
  RulesServices& services = RulesServices::Current();
  return services.FormatDuration(timeOfDay) + rules_texts::kLocalTimeSeparator + services.FormatDate(day);
}

// True means a box was shown, so a caller can tell a running block from none.
bool GameRules::ShowBlockMessage() {
  RulesServices& services = RulesServices::Current();
  const std::optional<int64_t> end = services.GetBlockEndTime();
  if (!end) return false;
  if (*end < 0) {
    services.ShowMessageBox(rules_texts::kBlockTitle, rules_texts::kPermanentBlock);
    return true;
  }
  // Milliseconds are cut to whole seconds. With an end of 100, a clock of 99999 ms gives 99 and
  // still blocks, while 100000 ms gives 100 and the block is over.
  const int64_t now = services.ServerNowMs() / 1000;
  if (now >= *end) return false;
  services.ShowMessageBox(rules_texts::kBlockTitle, std::string(rules_texts::kBlockPrefix) +
                                                        FormatLocalTime(*end) + rules_texts::kBlockSuffix);
  return true;
}

bool GameRules::FireBackupTrigger() {
  if (RulesServices::Current().IsProgressSyncAvailable()) {
    Log::Info("the progress sync is available: no backup scripts");
    return false;
  }
  GameServices& scripts = GameServices::Current();
  const bool started = scripts.FireTrigger(8);
  if (started) {
    // Firing only queues the scripts, so they are run before the pending fight is resumed.
    scripts.RunPendingScripts();
    GameData::ResumePendingFight();
  }
  Log::Info(started ? "backup scripts started" : "no backup scripts");
  return started;
}

void GameRules::ShowCaption(const std::string& text, std::function<void()> callback) {
  RulesServices::Current().ShowCaption(text, std::move(callback));
}

void GameRules::ShowCaptionSequence(const CaptionList& captions, std::function<void()> callback) {
  RulesServices::Current().ShowCaptionSequence(captions, std::move(callback));
}

void GameRules::OpenSupport() {
  Log::Info("opening the support page");
  RulesServices::Current().OpenSupportLink();
}

void GameRules::RestartGame(const std::string& reason) {
  // The online client, the analytics, the scripts and the windows are shut down before the loader
  // restarts the game, so none of them works on into the restart. The raid hub comes after the
  // loader.
  RulesServices& services = RulesServices::Current();
  services.StopOnlineClient();
  services.CancelPendingAnalytics();
  services.ResetScriptRuntime();
  services.CloseAllWindows();
  Log::Info(rules_texts::kRestartPrefix + reason);
  services.RestartThroughLoader();
  services.RestartRaidHub();
}

}  // namespace riposte
