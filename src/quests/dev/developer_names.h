/*
 * Holds the command names and reply texts as compile-time constants that several source files can
 * include without duplicate definitions. The command table uses two of them itself, kNotDebugMode
 * and kFailedPrefix. The texts are string views, so code joining them with other text first makes
 * a std::string, as the table's Run does.
 */
#pragma once
// The developer commands' names and the fixed texts of their replies, in one place for the
// commands, the runner and the tests.
#include <string_view>

namespace riposte::developer_names {

// Command names.
inline constexpr std::string_view kSelfTestSuite = "selfTestSuite";
inline constexpr std::string_view kCheckRuleTemplates = "checkRuleTemplates";
inline constexpr std::string_view kCheckEffectFormulas = "checkEffectFormulas";
inline constexpr std::string_view kCheckValuePaths = "checkValuePaths";
inline constexpr std::string_view kCheckTemplates = "checkTemplates";
inline constexpr std::string_view kCheckValueTemplates = "checkValueTemplates";
inline constexpr std::string_view kCheckRuleFormula = "checkRuleFormula";
inline constexpr std::string_view kDataFolder = "dataFolder";
inline constexpr std::string_view kUserData = "userData";
inline constexpr std::string_view kFlattenDefinitions = "flattenDefinitions";
inline constexpr std::string_view kLoadingBar = "loadingBar";
inline constexpr std::string_view kLanguageCycle = "languageCycle";
inline constexpr std::string_view kCheckScripts = "checkScripts";
inline constexpr std::string_view kCheckContent = "checkContent";
inline constexpr std::string_view kCheckStages = "checkStages";
inline constexpr std::string_view kCheckTriggers = "checkTriggers";
inline constexpr std::string_view kExplainStage = "explainStage";
inline constexpr std::string_view kRegexSelfTest = "regexSelfTest";
// This name is also the start of the next one. The table compares whole names, so the two do not
// collide.
inline constexpr std::string_view kImportUserData = "importUserData";
inline constexpr std::string_view kImportUserDataRaw = "importUserDataRaw";
inline constexpr std::string_view kCatalogueReport = "catalogueReport";

// Replies of the table itself.
inline constexpr std::string_view kNotDebugMode = "developer commands run only in debug mode";
// The exception's message follows directly, hence the trailing space: "failed: bad number".
inline constexpr std::string_view kFailedPrefix = "failed: ";

// userData.
inline constexpr std::string_view kUserDataRead = "read";
inline constexpr std::string_view kUserDataDelete = "delete";
inline constexpr std::string_view kUserDataImport = "import";
// Spells out the three words above, so renaming one of them means editing this text too.
inline constexpr std::string_view kUserDataUsage = "userData needs read, delete or import,FILE";
inline constexpr std::string_view kUserDataImportUsage = "userData,import needs the file of a user document";
inline constexpr std::string_view kUserDataNone = "no user data file";
// Ends in a space so that the file name can follow.
inline constexpr std::string_view kUserDataNoFile = "no such file: ";
inline constexpr std::string_view kUserDataDeleted = "user data deleted";
inline constexpr std::string_view kUserDataImported = "user data imported";
inline constexpr std::string_view kUserDataNotImported = "not imported: the text is not a user data document";

// flattenDefinitions.
inline constexpr std::string_view kFlattenUsage = "flattenDefinitions needs the output file";
inline constexpr std::string_view kFlattenWritten = "flat fight definitions written to ";
inline constexpr std::string_view kFlattenFailed = "the fight definitions could not be flattened (see the log)";

// loadingBar[,SECONDS] and languageCycle[,CYCLES,DELAY]: started, then watched.
inline constexpr float kLoadingBarSeconds = 3.0f;
// One cycle visits as many switches as there are languages; with a delay of 1 second, five
// languages take about 5 seconds.
inline constexpr int kLanguageCycles = 1;
inline constexpr int kLanguageDelaySeconds = 1;
inline constexpr std::string_view kLoadingBarStarted = "loading bar test started";
inline constexpr std::string_view kLanguageCycleStarted = "language cycle test started";
// LanguageCycleTest ends on its first step, without a switch, when there are fewer than two
// languages or when cycles or delay is zero or less.
inline constexpr std::string_view kLanguageCycleNothing = "language cycle test: nothing to switch";
inline constexpr std::string_view kNumberUsage = "the arguments must be numbers";

// The console's import wrappers: the arguments joined, then the argument count.
inline constexpr std::string_view kImportReplyA = "Import of ";
inline constexpr std::string_view kImportReplyB = " parts handed to the game data";

}  // namespace riposte::developer_names
