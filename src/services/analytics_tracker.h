#pragma once
// One journal event becomes one analytics line: a one-line JSON object with a numbered header
// and the kind's section. Game events (kinds 1 to 12) carry the game header, store events (14,
// 18, 21) a lighter one; kind 13 is the connection-problem line. The numbers are the journal's
// saved counters, taken when a header is built. Without a loaded profile nothing is built and
// no counter moves. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/journal_values.h"
#include "foundation/json/json_node.h"

namespace riposte {

class EventJournal;

enum class AnalyticsEventKind : int32_t {
  SessionStart = 1,
  FightFinished = 2,
  RecordAdded = 3,
  CurrencyGained = 4,
  LevelUp = 5,
  ShopPurchase = 6,
  ProgressAction = 7,
  SessionSummary = 8,
  StorePurchase = 9,
  ListViewed = 10,
  ScriptEvent = 11,
  ItemUpgraded = 12,
  ConnectionProblem = 13,
  StoreNotice = 14,
  StoreTransaction = 18,
  StoreNoticeB = 21,
};

class AnalyticsTracker {
 public:
  // The line of an event, or "" (no profile; kinds 10, 13 and kinds without a builder).
  static std::string TrackJournalEvent(EventJournal& journal, int kind, const JournalValues* values);
  // Kinds whose events never get a line of their own.
  static bool IsSilentKind(int kind);

  static std::shared_ptr<JsonObject> BuildCommonPayload(EventJournal& journal, int kind);
  // second: sent only as its MD5 (upper-case hex), "" when it is empty.
  static std::shared_ptr<JsonObject> BuildStorePayload(EventJournal& journal, std::string_view name,
                                                       std::string_view first, std::string_view second);
  static std::string BuildConnectionProblem(EventJournal& journal, const JournalValues& values);

  // The kind's name lower-cased ("" for an unknown kind).
  static std::string GetEventName(int kind);
  static int32_t GetUnixTime();
  static void AddTag(JsonObject& event, std::string_view tag);
  // The header's tags: the debug tag in debug mode (never in a release build), then the
  // configuration tag when the build's flag is on.
  static std::vector<std::string> Tags(bool release, bool debugMode, bool flag);
  // 32 upper-case hex characters of the MD5 of the text's bytes.
  static std::string Md5Upper(std::string_view text);
};

}  // namespace riposte
