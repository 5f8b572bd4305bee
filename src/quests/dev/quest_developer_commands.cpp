/*
 * Implements the developer commands as functions that take an argument list and return a text
 * reply, and binds them to their names in RegisterQuestDeveloperCommands. The product and trigger
 * checks share CollectStages, which flattens the runtime's lists per kind into one list of
 * borrowed stage pointers. The three checks build a report line by line, count failures, and hand
 * DebugDialog::Assert the failure condition together with that report. The regex test instead
 * works on constant patterns and samples built once on first use, and returns its log lines.
 * Nothing is kept between commands apart from those constants.
 */
#include "quests/dev/quest_developer_commands.h"

#include <filesystem>
#include <iterator>
#include <regex>
#include <string_view>

#include "content/items/item_names.h"
#include "content/items/record_list.h"
#include "content/items/shop_catalog.h"
#include "base/file_paths.h"
#include "device/file_utils.h"
#include "core/system/debug_dialog.h"
#include "core/util/template_text.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/random.h"
#include "profile/game_data.h"
#include "quests/dev/developer_command_table.h"
#include "quests/dev/developer_names.h"
#include "quests/script_runtime.h"
#include "quests/internal/stage_diagnostics.h"
#include "quests/internal/steps/profile_item_steps.h"

namespace riposte {
namespace {

namespace dn = developer_names;

// Texts of the product step check.
constexpr std::string_view kStagesLine = "Stages: ";
constexpr std::string_view kStepInfix = ": step ";
constexpr std::string_view kIdInfix = " names product '";
constexpr std::string_view kMissingEnd = "', which is not in the catalogue";
constexpr std::string_view kTemplateEnd = "', a template id (checked at run time)";
constexpr std::string_view kTitle = "Product steps";
constexpr std::string_view kSummaryA = "Checked product steps of ";
constexpr std::string_view kSummaryB = " stages";
constexpr std::string_view kSummaryErrors = ", with errors (see the report)";
constexpr std::string_view kTemplateMarker = "{";
constexpr std::string_view kUnnamedTrigger = ": a trigger that names no kind\n";
constexpr std::string_view kTriggersA = "Triggers: ";
constexpr std::string_view kTriggersB = ", naming no kind: ";
constexpr std::string_view kTriggerTitle = "Stage triggers";
constexpr std::string_view kTriggerSummaryA = "Checked ";
constexpr std::string_view kTriggerSummaryB = " stage triggers";
constexpr std::string_view kTriggerSummaryFailed = "; naming no kind: ";
// Texts of the content file check.
constexpr std::string_view kEntriesLine = "Definitions: ";
constexpr std::string_view kFolderLine = "Folder: ";
constexpr std::string_view kNoFileA = "No file named by '";
constexpr std::string_view kNoFileB = "'";
constexpr std::string_view kMissingA = "Missing file of '";
constexpr std::string_view kMissingB = "': ";
constexpr std::string_view kOutsideB = " (outside the folder)";
constexpr std::string_view kContentTitle = "Content files";
constexpr std::string_view kContentSummaryA = "Checked content files of ";
constexpr std::string_view kContentSummaryB = " definitions";
constexpr std::string_view kContentSummaryNoFile = "; without a file name: ";
constexpr std::string_view kContentSummaryMissing = ", missing: ";
// The trigger kinds the runtime indexes.
constexpr int kTriggerKinds = 61;

// Carries the totals of one run: the caller uses a single instance for its stages, so the report
// and the counters add up across them.
struct ProductWalk {
  const ScriptRuntime& runtime;
  std::string report;
  int errors = 0;
  int visited = 0;
  int productSteps = 0;
  int templateIds = 0;

  // Visits a step and then its children, depth first. A product step is a leaf here and returns
  // before nested steps are looked at. A step at depth 64 is still counted and checked, but its
  // children are not entered.
  void Walk(const QuestStage& stage, const ScriptedStep& step, int depth) {
    ++visited;
    const auto* product = dynamic_cast<const ProductActionStep*>(&step);
    if (!product) {
      // Containers answer their nested steps; a bound keeps a bad tree from running away.
      if (depth >= 64) return;
      // A null list means the step has no nested steps; null entries inside a list are skipped.
      if (const auto* nested = step.GetNestedSteps()) {
        for (const ScriptedStep* child : *nested) {
          if (child) Walk(stage, *child, depth + 1);
        }
      }
      return;
    }
    ++productSteps;
    // The name is rendered with the runtime's current variables before the lookup, so whether a
    // template id is found can depend on the state at the moment the command runs.
    const std::string id =
        TemplateText::GetValueText(TemplateData::Of(runtime.Variables.get()), std::string_view(product->Name));
    if (ShopCatalog::Instance().FindById(id)) return;
    // The marker is searched in the raw name, because the rendered text may no longer hold it. The
    // report quotes the raw name too, so it can be found in the script.
    const bool marked = product->Name.find(kTemplateMarker) != std::string::npos;
    (marked ? templateIds : errors) += 1;
    report += stage.Name;
    report += kStepInfix;
    report += step.StepName;
    report += kIdInfix;
    report += product->Name;
    report += marked ? kTemplateEnd : kMissingEnd;
    report += '\n';
  }
};

std::string JoinParts(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& part : args) text += part;
  return text;
}

std::string ImportReply(size_t parts) {
  return std::string(dn::kImportReplyA) + std::to_string(parts) + std::string(dn::kImportReplyB);
}

// The text patterns and their samples.
struct Patterns {
  std::regex p1, p2, p3, p4, p5, p6;
  std::vector<std::string> samples;
};

// The patterns are compiled on the first call and shared afterwards. Run keeps pointers into this
// object, which stay valid because it is static.
const Patterns& Fixed() {
  // std::regex has no single-line switch: "[\s\S]" stands for a dot that also matches breaks.
  static const Patterns patterns = [] {
    Patterns p;
    // The lazy repeat ends at the first closing brace, so "Win {count} fights in {arena}" gives
    // two matches instead of one long one.
    p.p1 = std::regex(R"(\{[\s\S]*?\})");
    // Differs from the first pattern only in the dot, which stops at a line break.
    p.p2 = std::regex(R"(\{.*?\})");
    // The negated class matches line breaks as well, so on the third sample this pattern and the
    // next both find three matches, the value broken over two lines included.
    p.p3 = std::regex(R"([A-Za-z_][A-Za-z0-9_]*\s*=\s*"[^"]*")");
    p.p4 = std::regex(R"([A-Za-z_][A-Za-z0-9_]*\s*=\s*"[\s\S]*?")");
    // The back reference requires the closing tag to repeat the opening name, so the bold and
    // slanted parts are matched separately.
    p.p5 = std::regex(R"(<([a-z]+)[^>]*>[\s\S]*?</\1>)");
    // One optional character of any sort may stand before the percent sign: both "25%" and "12.5",
    // line break, "%" match.
    p.p6 = std::regex(R"(\d+(\.\d+)?[\s\S]?%)");
    p.samples = {"",
                 "Win {count} fights in {arena}",
                 "name=\"first\" kind=\"3\"\nvalue=\"a\nb\"",
                 "<b>bold</b> and <i>slanted\nover lines</i>",
                 "Sale: 25% off, then 12.5\n% more {until}"};
    return p;
  }();
  return patterns;
}

constexpr std::string_view kRegexTimer = "regexSelfTest";
constexpr std::string_view kRegexStart = "Regex self-test";
constexpr std::string_view kRegexCountA = "random samples: ";
constexpr std::string_view kRegexCountB = ", last sample length: ";
constexpr std::string_view kRegexPattern = "pattern ";
constexpr std::string_view kRegexLineA = "line ";
constexpr std::string_view kRegexLineB = " ";
constexpr std::string_view kRegexLineC = ": ";
constexpr std::string_view kRegexLineD = " matches";

// Every registered stage, kind by kind (a stage under two kinds twice); kinds 0, 50 and 51 keep
// no list.
std::vector<const QuestStage*> CollectStages(const ScriptRuntime& runtime) {
  // The pointers are borrowed from the runtime and must not be kept beyond the stages themselves.
  // Null entries are dropped below, so callers dereference without a test.
  std::vector<const QuestStage*> stages;
  for (int kind = 1; kind < kTriggerKinds; ++kind) {
    if (kind == 50 || kind == 51) continue;
    for (const QuestStage* stage : runtime.GetListByType(kind)) {
      if (stage) stages.push_back(stage);
    }
  }
  return stages;
}

}  // namespace

// A stage registered under two kinds is walked twice: one unknown product in it adds two errors
// and two report lines, and the stage count includes it twice.
std::string ScriptCheck::CheckProductSteps(const ScriptRuntime& runtime) {
  const std::vector<const QuestStage*> stages = CollectStages(runtime);
  ProductWalk walk{runtime, {}};
  walk.report += kStagesLine;
  walk.report += std::to_string(stages.size());
  walk.report += '\n';
  for (const QuestStage* stage : stages) {
    for (const ScriptedStepPtr& step : stage->Chain.Steps()) {
      if (step) walk.Walk(*stage, *step, 0);
    }
  }
  // Assert receives the failure condition, not the expected one. Template ids alone leave it
  // false, though their lines still appear in the returned report.
  DebugDialog::Assert(walk.errors > 0, std::string(kTitle), walk.report);
  std::string summary = std::string(kSummaryA) + std::to_string(stages.size()) + std::string(kSummaryB);
  if (walk.errors > 0) summary += kSummaryErrors;
  return summary + "\n" + walk.report;
}

namespace {

// A plain relative name: no root, no parent step, so it stays inside the folder.
bool StaysInFolder(const std::string& name) {
  // The test looks only at the text of the path and does not touch the disk.
  const std::filesystem::path path(name);
  // Both parts are tested because a Windows name such as "C:file" has a root name but no root
  // directory.
  if (path.has_root_name() || path.has_root_directory()) return false;
  // Whole path parts are compared, so "a..b" passes, while "a/../b" is refused even though it
  // would end up inside the folder.
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

std::string ContentCheck::CheckContentFiles(const std::vector<std::string>& args) {
  (void)args;
  return CheckContentFiles(RecordList::Instance(), FilePaths::GetDataPath() + std::string(FilePathNames::kDataName3));
}

// The folder and the file name are joined by plain concatenation, so the folder must end with its
// separator.
std::string ContentCheck::CheckContentFiles(const RecordList& list, const std::string& folder) {
  const std::vector<ItemDefinitionPtr>& entries = list.GetAll();
  std::string report = std::string(kEntriesLine) + std::to_string(entries.size()) + "\n";
  report += std::string(kFolderLine) + folder + "\n";
  int withoutFile = 0;
  int missing = 0;
  for (const ItemDefinitionPtr& entry : entries) {
    // A null entry is skipped here but still counts in the number of definitions given in the
    // report and the summary.
    if (!entry) continue;
    const pugi::xml_node element = entry->GetElement();
    // An absent element, an absent attribute and an empty attribute all end as an empty name and
    // are counted the same way.
    const std::string file = element ? element.attribute(names::items::FileAttribute).as_string("") : "";
    if (file.empty()) {
      ++withoutFile;
      report += std::string(kNoFileA) + entry->GetId() + std::string(kNoFileB) + "\n";
      continue;
    }
    const bool inside = StaysInFolder(file);
    // The name is tested first, so the disk is not queried for a path that leads out of the
    // folder; such a name is listed as missing whether or not the file exists.
    if (inside && FileUtils::Exists(folder + file)) continue;
    ++missing;
    report += std::string(kMissingA) + entry->GetId() + std::string(kMissingB) + file +
              (inside ? std::string() : std::string(kOutsideB)) + "\n";
  }
  DebugDialog::Assert(missing > 0, std::string(kContentTitle), report);
  std::string summary = std::string(kContentSummaryA) + std::to_string(entries.size()) + std::string(kContentSummaryB);
  // Both counts enter the summary only when a file is missing. With nameless definitions alone,
  // they show only as lines of the report.
  if (missing > 0) {
    summary += std::string(kContentSummaryNoFile) + std::to_string(withoutFile) + std::string(kContentSummaryMissing) +
               std::to_string(missing);
  }
  return summary + "\n" + report;
}

std::string TriggerCheck::CheckStageTriggers(const ScriptRuntime& runtime) {
  const std::vector<const QuestStage*> stages = CollectStages(runtime);
  std::string report = std::string(kStagesLine) + std::to_string(stages.size()) + "\n";
  int triggers = 0;
  int unnamed = 0;
  for (const QuestStage* stage : stages) {
    for (const QuestTrigger& trigger : stage->Triggers) {
      ++triggers;
      if (trigger.Kind == 0) {
        ++unnamed;
        // One line is written per trigger, so a stage with three such triggers is listed three
        // times.
        report += stage->Name;
        report += kUnnamedTrigger;
      }
    }
  }
  const bool failed = unnamed > 0;
  // The totals line is added only when the report is going to Assert. With ShowAllDialogs set and
  // no failure, Assert is still called, with a false condition.
  if (failed || SelfTest::ShowAllDialogs) {
    report += std::string(kTriggersA) + std::to_string(triggers) + std::string(kTriggersB) + std::to_string(unnamed) + "\n";
    DebugDialog::Assert(failed, std::string(kTriggerTitle), report);
  }
  std::string summary = std::string(kTriggerSummaryA) + std::to_string(triggers) + std::string(kTriggerSummaryB);
  if (failed) summary += std::string(kTriggerSummaryFailed) + std::to_string(unnamed);
  // Unlike the other two checks, the reply holds the summary alone; the stage names go only to
  // Assert.
  return summary;
}

// The reply tells the number of parts received, not the outcome of the import: "ab" and "cd" are
// imported as "abcd" and answered with 2. The raw command differs only in the flag it passes.
std::string ImportUserDataCommand(const std::vector<std::string>& args) {
  GameData::ImportUserData(JoinParts(args), true);
  return ImportReply(args.size());
}

std::string ImportUserDataRawCommand(const std::vector<std::string>& args) {
  GameData::ImportUserData(JoinParts(args), false);
  return ImportReply(args.size());
}

// Lines come out pattern by pattern, then sample by sample: 6 times 5 is 30 lines for count 0, and
// 36 when the random sample is added.
std::vector<std::string> RegexSelfTest::Run(int32_t count) {
  const Patterns& p = Fixed();
  // A copy, since the random sample must not be added to the shared constants.
  std::vector<std::string> samples = p.samples;
  if (count > 0) {
    std::string built;
    for (int32_t i = 0; i < count; ++i) {
      // This relies on the upper bound of Range being exclusive: with five samples the index has
      // to be 0 to 4. Picks may repeat, and picking the empty sample adds nothing.
      built += p.samples[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(p.samples.size())))];
    }
    samples.push_back(std::move(built));
  }
  Log::Info(std::string(kRegexStart));
  Log::Info(std::string(kRegexCountA) + std::to_string(count) + std::string(kRegexCountB) +
            std::to_string(samples.back().size()));
  // The returned lines follow this order, not the pattern numbers.
  const std::pair<const char*, const std::regex*> order[] = {
      {"1", &p.p1}, {"2", &p.p2}, {"6", &p.p6}, {"5", &p.p5}, {"3", &p.p3}, {"4", &p.p4}};
  std::vector<std::string> lines;
  for (const auto& [name, pattern] : order) {
    const std::string patternName = std::string(kRegexPattern) + name;
    Log::Info(patternName);
    // Restarting the timer for each pattern keeps the time of the previous pattern out of its
    // laps.
    Log::CancelTimer(kRegexTimer);
    Log::StartTimer(kRegexTimer);
    int lineNumber = 0;
    for (const std::string& sample : samples) {
      // Walking the iterator to its end performs the matching, so this count is the work being
      // timed. Matches do not overlap.
      const auto matches = std::distance(std::sregex_iterator(sample.begin(), sample.end(), *pattern),
                                         std::sregex_iterator());
      std::string line = std::string(kRegexLineA) + std::to_string(lineNumber) + std::string(kRegexLineB) +
                         patternName + std::string(kRegexLineC) + std::to_string(matches) +
                         std::string(kRegexLineD);
      lines.push_back(line);
      Log::LapTimer(line, false, kRegexTimer);
      ++lineNumber;
    }
  }
  Log::CancelTimer(kRegexTimer);
  Log::FlushTimerLines();
  return lines;
}

// The lambdas fetch the runtime and the catalogue when a command runs, not here, so registering
// does not need either of them to be ready.
void RegisterQuestDeveloperCommands() {
  DeveloperCommandTable::Register(std::string(dn::kCheckScripts), [](const std::vector<std::string>&) {
    return ScriptCheck::CheckProductSteps(ScriptRuntime::Instance());
  });
  DeveloperCommandTable::Register(std::string(dn::kCheckContent), [](const std::vector<std::string>& args) {
    return ContentCheck::CheckContentFiles(args);
  });
  DeveloperCommandTable::Register(std::string(dn::kCheckStages), [](const std::vector<std::string>&) {
    return StageDiagnostics::SelfCheck(ScriptRuntime::Instance()).text;
  });
  DeveloperCommandTable::Register(std::string(dn::kCheckTriggers), [](const std::vector<std::string>&) {
    return TriggerCheck::CheckStageTriggers(ScriptRuntime::Instance());
  });
  // Only the first argument is used; without one the explanation is asked for an empty name.
  DeveloperCommandTable::Register(std::string(dn::kExplainStage), [](const std::vector<std::string>& args) {
    return StageDiagnostics::Explain(ScriptRuntime::Instance(), args.empty() ? std::string() : args[0]);
  });
  DeveloperCommandTable::Register(std::string(dn::kImportUserData), &ImportUserDataCommand);
  DeveloperCommandTable::Register(std::string(dn::kImportUserDataRaw), &ImportUserDataRawCommand);
  // catalogueReport[,FILTER...]: the catalogue lists the filter names (every list without one).
  DeveloperCommandTable::Register(std::string(dn::kCatalogueReport), [](const std::vector<std::string>& args) {
    std::string filter;
    // Puts the arguments back into one comma-separated text: "a" and "b" become "a,b". A single
    // empty argument leaves the filter empty and so selects the full default below.
    for (const std::string& arg : args) filter += (filter.empty() ? "" : ",") + arg;
    if (filter.empty()) {
      // Each category is followed by a comma, which also separates the last one from the keyword
      // appended after the loop.
      for (std::string_view category : catalog_names::kCategories) filter += std::string(category) + ",";
      filter += catalog_names::kReportStoreKeyword;
    }
    return ShopCatalog::Instance().WriteReport(filter);
  });
  DeveloperCommandTable::Register(std::string(dn::kRegexSelfTest), [](const std::vector<std::string>& args) {
    int32_t count = 0;
    // Without an argument the count stays 0 and only the fixed samples run.
    if (!args.empty() && !engine::TryParseInt32(args[0], engine::NumberStyles::Integer, count)) {
      return std::string("regexSelfTest needs a whole count, not '") + args[0] + "'";
    }
    // The limit is kept here, not in Run. The longest fixed sample has 41 characters, so the
    // random one stays within 410000.
    if (count < 0 || count > 10000) return std::string("regexSelfTest: the count must be 0 to 10000");
    std::string reply;
    for (const std::string& line : RegexSelfTest::Run(count)) reply += line + "\n";
    return reply;
  });
}

}  // namespace riposte
