/*
 * Adds the developer commands and self-tests of several subsystems to two registries:
 * DeveloperCommandTable, which finds a handler by its command name, and SelfTestSuite, which holds
 * test factories. A handler takes the command's arguments, without its name, and returns the reply
 * text. Bad arguments and failed work are answered with a usage or failure text. The loading bar
 * and language cycle handlers only start a coroutine and reply at once, while their work goes on
 * in the main scheduler. The language cycle also keeps its current run in a shared slot, so that a
 * later command can replace it.
 */
#include "app/developer_checks.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/fight/definition_names.h"
#include "content/saved/data_folder_command.h"
#include "content/fight/definition_templates.h"
#include "base/file_paths.h"
#include "data/xml_utils.h"
#include "device/file_utils.h"
#include "core/selftest/self_test_suite.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/coroutine_scheduler.h"
#include "profile/game_data.h"
#include "profile/template_check.h"
#include "quests/dev/developer_coroutines.h"
#include "rules/selftest/effect_formula_check.h"
#include "rules/selftest/rule_formula_self_test.h"
#include "rules/selftest/rule_group_self_test.h"
#include "rules/selftest/rule_template_check.h"
#include "rules/selftest/template_value_path_test.h"
#include "rules/selftest/value_template_self_test.h"
#include "quests/dev/developer_command_table.h"
#include "quests/dev/developer_names.h"
#include "quests/dev/quest_developer_commands.h"

namespace riposte::app {
namespace {

namespace dn = developer_names;

// userData,read | userData,delete | userData,import,FILE (FILE the path of a user document).
std::string UserDataCommand(const std::vector<std::string>& args) {
  const std::string verb = args.empty() ? std::string() : args[0];
  if (verb == dn::kUserDataRead) {
    // An empty reply is not printed by DeveloperCommandScript, so missing user data gets a text of
    // its own.
    const std::string text = GameData::ReadUserDataText();
    return text.empty() ? std::string(dn::kUserDataNone) : text;
  }
  if (verb == dn::kUserDataDelete) {
    GameData::DeleteUserData();
    return std::string(dn::kUserDataDeleted);
  }
  if (verb == dn::kUserDataImport) {
    if (args.size() < 2 || args[1].empty()) return std::string(dn::kUserDataImportUsage);
    // The test below is on the optional and not on the text, so a file that was read but is empty
    // still goes on to the import.
    std::optional<std::string> text = FileUtils::ReadAllTextIfExists(args[1]);
    if (!text) return std::string(dn::kUserDataNoFile) + args[1];
    return GameData::ImportUserData(std::move(*text), true) ? std::string(dn::kUserDataImported)
                                                            : std::string(dn::kUserDataNotImported);
  }
  return std::string(dn::kUserDataUsage);
}

// flattenDefinitions,OUT: the built-in fight definitions with their templates written out.
std::string FlattenCommand(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return std::string(dn::kFlattenUsage);
  // The built-in document as the definitions loader reads it.
  XmlDocumentPtr source = XmlUtils::Load(FilePaths::GetDataFile1(), fight_names::kFileName, XmlSourceKind::Auto,
                                         true, false, false);
  // The source must be checked before it is dereferenced below. A failed load and a failed write
  // give the same reply, so the reply does not tell which step went wrong.
  if (!source) return std::string(dn::kFlattenFailed);
  return DefinitionTemplates::WriteFlat(*source, args[0]) ? std::string(dn::kFlattenWritten) + args[0]
                                                           : std::string(dn::kFlattenFailed);
}

// The argument at i as a whole number; the fallback without one, none for a text that is none.
std::optional<int> IntArg(const std::vector<std::string>& args, size_t i, int fallback) {
  // An empty argument counts as a missing one, so a first argument can be left blank to set only
  // the second.
  if (i >= args.size() || args[i].empty()) return fallback;
  double value = 0;
  // The range is checked on the double, because converting a value that int cannot hold is
  // undefined. Both ends are allowed: 1000000 passes, 1000001 gives no value. The caller can tell
  // that from the fallback and answer with the usage text.
  if (!ParseUtils::TryParseDouble(args[i], value) || value < -1e6 || value > 1e6) return std::nullopt;
  // The cast drops a fraction toward zero: 2.9 becomes 2.
  return static_cast<int>(value);
}

// loadingBar[,SECONDS]: the loading overlay's bar fills over the seconds, then goes.
std::string LoadingBarCommand(const std::vector<std::string>& args) {
  float seconds = dn::kLoadingBarSeconds;
  if (!args.empty() && !args[0].empty()) {
    double value = 0;
    // Written as !(value > 0) so that NaN, which fails every ordered comparison, is refused along
    // with zero and negative numbers. Exactly 3600 is still accepted.
    if (!ParseUtils::TryParseDouble(args[0], value) || !(value > 0) || value > 3600) {
      return std::string(dn::kNumberUsage);
    }
    seconds = static_cast<float>(value);
  }
  auto test = std::make_shared<LoadingBarTest>(seconds);
  engine::CoroutineScheduler::Main().Start(nullptr, engine::Routine::FromEnumerator(test));
  return std::string(dn::kLoadingBarStarted);
}

// languageCycle[,CYCLES,DELAY]: every language in turn, CYCLES times, DELAY seconds apart; a
// new run replaces the running one.
std::string LanguageCycleCommand(const std::vector<std::string>& args) {
  const std::optional<int> cycles = IntArg(args, 0, dn::kLanguageCycles);
  const std::optional<int> delay = IntArg(args, 1, dn::kLanguageDelaySeconds);
  // Both numbers are checked before the running test is touched, so a mistyped command leaves the
  // current cycle alone.
  if (!cycles || !delay) return std::string(dn::kNumberUsage);
  // This is a reference to the shared slot and not a copy: the assignment below is what the next
  // command finds here.
  std::shared_ptr<LanguageCycleTest>& running = LanguageCycleTest::Running();
  // The old run has to be disposed before the assignment, which drops the slot's pointer to it.
  if (running) running->Dispose();
  running = std::make_shared<LanguageCycleTest>(*cycles, *delay);
  // A second pointer of our own keeps this test alive for the State call below, even if the slot
  // is changed while Start runs.
  const std::shared_ptr<LanguageCycleTest> test = running;
  engine::CoroutineScheduler::Main().Start(nullptr, engine::Routine::FromEnumerator(test));
  // A state of -1 right after Start is answered as nothing to cycle through. The slot is cleared
  // only while it still holds this test, so another run put there in the meantime is kept.
  if (test->State() == -1) {
    if (running == test) running.reset();
    return std::string(dn::kLanguageCycleNothing);
  }
  return std::string(dn::kLanguageCycleStarted);
}

}  // namespace

// EnsureDeveloperCommands calls this after adding the runner's own commands, and skips both once
// the table has the self-test suite's command.
void RegisterDeveloperChecks() {
  DeveloperCommandTable::Register(std::string(dn::kCheckRuleTemplates),
                                  [](const std::vector<std::string>&) { return RuleTemplateCheck::Run(); });
  DeveloperCommandTable::Register(std::string(dn::kCheckEffectFormulas),
                                  [](const std::vector<std::string>&) { return EffectFormulaCheck::Run(); });
  // The test object is created inside the handler, so each command starts with a fresh one and no
  // counts carry over from an earlier run.
  DeveloperCommandTable::Register(std::string(dn::kCheckValuePaths), [](const std::vector<std::string>&) {
    TemplateValuePathTest test;
    return test.Run();
  });
  DeveloperCommandTable::Register(std::string(dn::kCheckTemplates),
                                  [](const std::vector<std::string>&) { return TemplateCheck::Run(); });
  DeveloperCommandTable::Register(std::string(dn::kLoadingBar), &LoadingBarCommand);
  DeveloperCommandTable::Register(std::string(dn::kLanguageCycle), &LanguageCycleCommand);
  // The suite is given a factory and not an object, so the test is built when the factory is
  // called. The same test can thus run alone by its command or together with the others.
  SelfTestSuite::Register("TemplateValuePathTest", [] { return std::make_unique<TemplateValuePathTest>(); });
  DeveloperCommandTable::Register(std::string(dn::kCheckValueTemplates), [](const std::vector<std::string>&) {
    ValueTemplateSelfTest test;
    return test.Run();
  });
  SelfTestSuite::Register("ValueTemplateSelfTest", [] { return std::make_unique<ValueTemplateSelfTest>(); });
  DeveloperCommandTable::Register(std::string(dn::kCheckRuleFormula), [](const std::vector<std::string>&) {
    RuleFormulaSelfTest test;
    return test.Run();
  });
  SelfTestSuite::Register("RuleFormulaSelfTest", [] { return std::make_unique<RuleFormulaSelfTest>(); });
  // This test is registered with the suite only; no command is added for it here.
  SelfTestSuite::Register("RuleGroupSelfTest", [] { return std::make_unique<RuleGroupSelfTest>(); });
  DeveloperCommandTable::Register(std::string(dn::kUserData), &UserDataCommand);
  DeveloperCommandTable::Register(std::string(dn::kFlattenDefinitions), &FlattenCommand);
  // The lambda fits DataFolderCommand::Run, which takes a number before the arguments, to the
  // handler shape of the table.
  DeveloperCommandTable::Register(std::string(dn::kDataFolder), [](const std::vector<std::string>& args) {
    return DataFolderCommand::Run(0, args);
  });
  RegisterQuestDeveloperCommands();
}

}  // namespace riposte::app
