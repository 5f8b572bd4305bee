#pragma once
// The keys of the analytics lines, one table per family (the recorders' value names are
// journal_names, content/journal_values.h). They are part of the back office's format: they never change.
namespace riposte::analytics_keys {

// The game-event and store-event headers.
namespace header {
inline constexpr const char* kSequence = "n";
inline constexpr const char* kEvent = "event";
inline constexpr const char* kDataVersion = "dataVersion";
inline constexpr const char* kConfigVersion = "configVersion";
inline constexpr const char* kUserNumber = "user";
inline constexpr const char* kPurchaseTotal = "spent";
inline constexpr const char* kTime = "time";
inline constexpr const char* kRelease = "release";
inline constexpr const char* kTags = "tags";
inline constexpr const char* kDebugTag = "debug";
inline constexpr const char* kConfigTag = "config";
inline constexpr const char* kStoreCategory = "store";
inline constexpr const char* kStoreName = "name";
inline constexpr const char* kStoreFirst = "product";
inline constexpr const char* kStoreDigest = "receipt";
inline constexpr const char* kClock = "clock";
}  // namespace header

// Members the kinds' sections write.
namespace member {
inline constexpr const char* kLevel = "level";
inline constexpr const char* kStartLevel = "startLevel";
inline constexpr const char* kDevice = "device";
inline constexpr const char* kPlatform = "platform";
inline constexpr const char* kLanguage = "language";
inline constexpr const char* kOs = "os";
inline constexpr const char* kModel = "model";
inline constexpr const char* kExperience = "xp";
inline constexpr const char* kProgressTitle = "title";
inline constexpr const char* kCounters = "counters";
inline constexpr const char* kCounterName = "name";
inline constexpr const char* kCounterCount = "count";
inline constexpr const char* kCoins = "coins";
inline constexpr const char* kBoughtGems = "boughtGems";
inline constexpr const char* kFreeGems = "freeGems";
inline constexpr const char* kRecordName = "record";
inline constexpr const char* kReason = "reason";
inline constexpr const char* kFreeAmount = "free";
inline constexpr const char* kBoughtAmount = "bought";
inline constexpr const char* kItemCount = "itemCount";
inline constexpr const char* kProgressSum = "progressSum";
inline constexpr const char* kProgressEntries = "progress";
inline constexpr const char* kEntryText = "entry";
inline constexpr const char* kEntryValue = "value";
inline constexpr const char* kSummaryCount = "summaries";
inline constexpr const char* kSessionFights = "fights";
inline constexpr const char* kSessionSeconds = "seconds";
inline constexpr const char* kSnapshotCapped = "energy";
inline constexpr const char* kPurchaseCount = "purchases";
inline constexpr const char* kServerSetting = "setting";
inline constexpr const char* kServerValue = "serverValue";
inline constexpr const char* kItemId = "item";
inline constexpr const char* kItemKind = "itemKind";
inline constexpr const char* kGrade = "grade";
inline constexpr const char* kUpgrade = "upgrade";
inline constexpr const char* kBefore = "before";
inline constexpr const char* kAfter = "after";
inline constexpr const char* kProblem = "problem";
}  // namespace member

// Members of the fight, level-up and shop sections.
namespace section {
inline constexpr const char* kKeyFirst = "fightGroup";
inline constexpr const char* kKeySecond = "fightName";
inline constexpr const char* kFightKind = "fightKind";
inline constexpr const char* kKeyThird = "fightStep";
inline constexpr const char* kSetupRating = "difficulty";
inline constexpr const char* kRewardTotal = "reward";
inline constexpr const char* kSecondRewardTotal = "reward2";
inline constexpr const char* kOutcome = "outcome";
inline constexpr const char* kOpponentStats = "opponentStats";
inline constexpr const char* kPlayerStats = "playerStats";
inline constexpr const char* kPlayerRule = "player";
inline constexpr const char* kOpponentRule = "opponent";
inline constexpr const char* kFactorSuffixes[4] = {"Factor1", "Factor2", "Factor3", "Factor4"};
inline constexpr const char* kKindSuffix = "Kind";
inline constexpr const char* kRate = "rate";
inline constexpr const char* kVariant = "variant";
inline constexpr const char* kResultValue = "result";
inline constexpr const char* kFightSeconds = "duration";
inline constexpr const char* kListId = "id";
inline constexpr const char* kListValue = "value";
inline constexpr const char* kLevelUpItem = "levelItem";
inline constexpr const char* kContent = "content";
// The winner's equipment: one group per slot, each under the slot's prefix.
inline constexpr const char* kLoadoutPrefixes[6] = {"weapon", "special", "armor", "helmet", "charm", "ring"};
inline constexpr const char* kItemIdSuffix = "Id";
inline constexpr const char* kItemGradeSuffix = "Grade";
inline constexpr const char* kItemContentSuffix = "Content";
inline constexpr const char* kFightRecords = "levelFights";
inline constexpr const char* kGroup = "group";
inline constexpr const char* kRecordCounters[4] = {"opened", "completed", "modeOpened", "modeCompleted"};
inline constexpr const char* kPurchaseType = "purchaseType";
inline constexpr const char* kProduct = "product";
inline constexpr const char* kProductKind = "kind";
inline constexpr const char* kCoinPrice = "coinPrice";
inline constexpr const char* kGemPrice = "gemPrice";
inline constexpr const char* kGemBase = "gemBase";
inline constexpr const char* kLink = "linked";
inline constexpr const char* kProductText = "category";
}  // namespace section


}  // namespace riposte::analytics_keys
