// The developer command table and the quests' developer checks.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>

#include "content/items/record_list.h"

#include "content/items/shop_catalog.h"
#include "core/core_hosts.h"
#include "core/system/debug_dialog.h"
#include "device/build_config.h"
#include "platform/engine/debug.h"
#include "quests/dev/developer_command_table.h"
#include "quests/dev/developer_names.h"
#include "quests/dev/quest_developer_commands.h"
#include "quests/quest_stage.h"
#include "quests/script_runtime.h"
#include "quests/internal/steps/builtin_steps.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// Runs each test in debug mode with the built-in step kinds registered and the debug dialog
// replaced by a recorder, so a test can tell a check that only replies from one that also opens a
// dialog. Stages gather in the script runtime for the length of one test, and TearDown destroys
// that runtime.
class DeveloperCommandsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    BuildConfig::SetDebugMode(true);
    CoreHosts::Modify([&](CoreHosts& hosts) { hosts.debugDialog = [this](const std::string& title, const std::string& text) {
      dialogs.emplace_back(title, text);
    }; });
  }
  void TearDown() override {
    // The hook holds this fixture's address, so it has to be gone before the fixture is; a dialog
    // opened later would write into a dead vector.
    CoreHosts::Modify([&](CoreHosts& hosts) { hosts.debugDialog = nullptr; });
    BuildConfig::SetDebugMode(false);
    ScriptRuntime::DestroyInstance();
    EngineTest::TearDown();
  }
  // Parses one stage and hands it to the shared runtime. Calls add up within a test, which is why
  // the stage counts in the replies grow from one check to the next.
  void Add(const std::string& xml) {
    // A pugixml node is only a handle into its document. The document is kept here, behind a
    // pointer that stays put when the vector grows, so nodes held by the stage remain valid.
    docs_.emplace_back(std::make_unique<pugi::xml_document>());
    ASSERT_TRUE(docs_.back()->load_string(xml.c_str()));
    ScriptRuntime::Instance().AddByType(std::make_unique<QuestStage>(docs_.back()->first_child(), "stages.xml"));
  }
  void AddProduct(const char* id) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    ShopCatalog::Instance().Add(item);
  }
  std::vector<std::pair<std::string, std::string>> dialogs;
  std::vector<std::unique_ptr<pugi::xml_document>> docs_;
};

// Covers the four ways a run can go: a handler's reply, no value for an unknown name, a thrown
// exception turned into a reply, and the refusal outside debug mode.
TEST_F(DeveloperCommandsTest, TableRunsByNameOnlyInDebugMode) {
  int runs = 0;
  // The reply carries the first argument and the argument count, so {"a", "b"} gives "a|2" and
  // shows that the whole list arrived.
  DeveloperCommandTable::Register("echo", [&](const std::vector<std::string>& args) {
    ++runs;
    return args.empty() ? std::string() : args[0] + "|" + std::to_string(args.size());
  });
  DeveloperCommandTable::Register("throws", [](const std::vector<std::string>&) -> std::string {
    throw std::runtime_error("bad argument");
  });
  EXPECT_EQ(DeveloperCommandTable::Run("echo", {"a", "b"}), std::optional<std::string>("a|2"));
  EXPECT_EQ(DeveloperCommandTable::Run("missing", {}), std::nullopt);
  // The exception does not leave Run: its message comes back as the reply behind the failure
  // prefix.
  EXPECT_EQ(*DeveloperCommandTable::Run("throws", {}), std::string(developer_names::kFailedPrefix) + "bad argument");
  // Registered again: the new handler, the same place.
  DeveloperCommandTable::Register("echo", [](const std::vector<std::string>&) { return std::string("two"); });
  EXPECT_EQ(DeveloperCommandTable::Names(), (std::vector<std::string>{"echo", "throws"}));
  EXPECT_EQ(*DeveloperCommandTable::Run("echo", {}), "two");

  BuildConfig::SetDebugMode(false);
  // A known command still gets a reply when debug mode is off, unlike the missing name above,
  // which gives no value at all.
  EXPECT_EQ(*DeveloperCommandTable::Run("echo", {"a"}), developer_names::kNotDebugMode);
  // Only the very first call reached the counting handler; the later ones met its replacement or
  // the closed debug mode.
  EXPECT_EQ(runs, 1);
}

// Builds up one runtime in three stages: empty, then a stage with a template id and a known
// product, then a stage with a missing product. The reply's wording and the dialog count must
// change only at the last one.
TEST_F(DeveloperCommandsTest, ProductStepCheck) {
  // No stages: no errors, no dialog.
  std::string reply = ScriptCheck::CheckProductSteps(ScriptRuntime::Instance());
  EXPECT_NE(reply.find("of 0 stages"), std::string::npos) << reply;
  EXPECT_EQ(reply.find("errors"), std::string::npos) << reply;
  EXPECT_TRUE(dialogs.empty());

  // Makes 'sword' known to the catalogue, so in the first stage only the template id is left to be
  // remarked on.
  AddProduct("sword");
  // A template id that names nothing counts apart and opens no dialog.
  Add("<stage name='T'><triggers><scriptTrigger/></triggers><steps>"
      "<productAction name='{item}' action='grant'/><productAction name='sword'/></steps></stage>");
  reply = ScriptCheck::CheckProductSteps(ScriptRuntime::Instance());
  EXPECT_NE(reply.find("of 1 stages"), std::string::npos) << reply;
  EXPECT_NE(reply.find("'{item}', a template id"), std::string::npos) << reply;
  EXPECT_EQ(reply.find("errors"), std::string::npos) << reply;
  EXPECT_TRUE(dialogs.empty());

  // A missing product two containers deep is found and opens the dialog.
  Add("<stage name='N'><triggers><scriptTrigger/></triggers><steps>"
      "<spendResource type='gems' value='1'><yes><spendResource type='gems' value='1'><no>"
      "<productAction name='shield'/></no></spendResource></yes></spendResource></steps></stage>");
  // The search has to go through the yes branch and then the no branch inside it to reach
  // 'shield'. Stage T is checked again here and still adds no error.
  reply = ScriptCheck::CheckProductSteps(ScriptRuntime::Instance());
  EXPECT_NE(reply.find("of 2 stages, with errors"), std::string::npos) << reply;
  EXPECT_NE(reply.find("N: step"), std::string::npos) << reply;
  EXPECT_NE(reply.find("'shield', which is not in the catalogue"), std::string::npos) << reply;
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_NE(dialogs[0].second.find("shield"), std::string::npos);
}

// The total counts a stage's triggers once for each kind the stage is filed under, so it is not
// the number of trigger elements in the scripts.
TEST_F(DeveloperCommandsTest, TriggerCheckCountsPerKindAndFlagsUnnamedTriggers) {
  EXPECT_EQ(TriggerCheck::CheckStageTriggers(ScriptRuntime::Instance()), "Checked 0 stage triggers");
  EXPECT_TRUE(dialogs.empty());
  // Registered under two kinds: counted twice.
  Add("<stage name='Two'><triggers><scriptTrigger/><fightResult/></triggers></stage>");
  // Two triggers seen under each of two kinds make 2 x 2 = 4.
  EXPECT_EQ(TriggerCheck::CheckStageTriggers(ScriptRuntime::Instance()), "Checked 4 stage triggers");
  EXPECT_TRUE(dialogs.empty());
  // A trigger that names no kind fails and opens the dialog.
  Add("<stage name='Odd'><triggers><scriptTrigger/><noSuchTrigger/></triggers></stage>");
  // The new stage is filed under its one known kind and brings both its triggers, so 4 + 2 = 6.
  // The unknown one is part of the total and is also counted on its own.
  EXPECT_EQ(TriggerCheck::CheckStageTriggers(ScriptRuntime::Instance()),
            "Checked 6 stage triggers; naming no kind: 1");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_NE(dialogs[0].second.find("Odd: a trigger that names no kind"), std::string::npos);
}

TEST_F(DeveloperCommandsTest, RegexSelfTestNumbersLinesPerPattern) {
  const std::vector<std::string> lines = RegexSelfTest::Run(0);
  // Six patterns over the five samples.
  ASSERT_EQ(lines.size(), 30u);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // line begins with this prefix.
  EXPECT_EQ(lines[0].rfind("line 0 pattern 1: ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[5].rfind("line 0 pattern 2: ", 0), 0u) << lines[5];
  // The last of the six groups is labelled pattern 4, so the label must not be taken for the
  // group's position.
  EXPECT_EQ(lines[29].rfind("line 4 pattern 4: ", 0), 0u) << lines[29];
  // The empty sample matches nothing; the single-line form reaches across a break.
  EXPECT_EQ(lines[0], "line 0 pattern 1: 0 matches");
  const std::vector<std::string> more = RegexSelfTest::Run(3);
  // The argument 3 brings one more sample to each of the six patterns, 6 x 6 = 36, and index 5 is
  // now still in the first group.
  EXPECT_EQ(more.size(), 36u);
  EXPECT_EQ(more[5].rfind("line 5 pattern 1: ", 0), 0u) << more[5];
}

TEST_F(DeveloperCommandsTest, RegisteredQuestCommandsAnswer) {
  RegisterQuestDeveloperCommands();
  Add("<stage name='Intro'><triggers><scriptTrigger/></triggers><conditions><equal left='1' right='1'/>"
      "</conditions></stage>");
  // The stage is called 'Intro' and asked for as 'intro', so the lookup has to ignore case.
  const std::optional<std::string> explained = DeveloperCommandTable::Run(developer_names::kExplainStage, {"intro"});
  ASSERT_TRUE(explained);
  EXPECT_NE(explained->find("Intro"), std::string::npos) << *explained;
  const std::optional<std::string> checked = DeveloperCommandTable::Run(developer_names::kCheckStages, {});
  ASSERT_TRUE(checked);
  EXPECT_NE(checked->find("conditions 1"), std::string::npos) << *checked;
  // An argument that is not a number must come back as an explanation in the reply, not as a
  // missing value.
  EXPECT_NE(DeveloperCommandTable::Run(developer_names::kRegexSelfTest, {"x"})->find("needs a whole count"),
            std::string::npos);
}

// Definitions naming a body file: an existing one passes, one without a file name is counted
// apart and alone opens no dialog, a missing one or a name leaving the folder opens it.
TEST_F(DeveloperCommandsTest, ContentCheckCountsMissingFilesAndEntriesWithoutOne) {
  const std::filesystem::path folder = tempDir() / "bodies";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "fighter_a.xml") << "<body/>";
  // This file exists, but beside the folder. The entry '../secret.xml' can therefore be reported
  // only because its path leaves the folder, not because nothing is there.
  std::ofstream(tempDir() / "secret.xml") << "<body/>";
  const std::string prefix = folder.string() + "/";
  // Loads a list from the given definitions and checks it against the folder. EXPECT is used
  // because ASSERT returns without a value and would not compile in a lambda that returns a
  // string.
  auto check = [&](const char* xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml));
    RecordList list;
    list.LoadDefinitions(doc.document_element());
    return ContentCheck::CheckContentFiles(list, prefix);
  };
  std::string reply = check("<items><item name='a' file='fighter_a.xml'/><item name='plain'/></items>");
  // Only the first line is the summary. The nameless entry is told in a later line and adds
  // nothing to the summary while no file is missing.
  EXPECT_EQ(reply.substr(0, reply.find('\n')), "Checked content files of 2 definitions") << reply;
  EXPECT_NE(reply.find("No file named by 'plain'"), std::string::npos) << reply;
  EXPECT_TRUE(dialogs.empty());

  reply = check(
      "<items><item name='a' file='fighter_a.xml'/><item name='plain'/><item name='gone' file='fighter_z.xml'/>"
      "<item name='out' file='../secret.xml'/></items>");
  // Of the four entries 'plain' has no file name, and 'gone' and 'out' make the two missing ones.
  // With a file missing the summary also gives the count of nameless entries.
  EXPECT_EQ(reply.substr(0, reply.find('\n')),
            "Checked content files of 4 definitions; without a file name: 1, missing: 2")
      << reply;
  EXPECT_NE(reply.find("Missing file of 'gone': fighter_z.xml\n"), std::string::npos) << reply;
  EXPECT_NE(reply.find("Missing file of 'out': ../secret.xml (outside the folder)"), std::string::npos) << reply;
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].first, "Content files");

  // The registered command reads the game's own list and folder.
  RegisterQuestDeveloperCommands();
  const std::optional<std::string> shipped = DeveloperCommandTable::Run(developer_names::kCheckContent, {});
  ASSERT_TRUE(shipped);
  // Only the beginning is compared, since the numbers after it depend on the game's own content.
  EXPECT_EQ(shipped->rfind("Checked content files of ", 0), 0u) << *shipped;
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Log writes at once, while Bind gives back a function that writes on each call. The inputs 21, 5
// and 6 are doubled to 42, 10 and 12, and the null function adds no fourth entry.
TEST(LogComputedTest, LogsWhatTheFunctionGivesOncePerObjectAndNothingWithoutAFunction) {
  engine::LogCapture log;
  const auto describe = [](const int& n) { return "score " + std::to_string(n * 2); };
  LogComputed<int>::Log(describe, 21);
  const auto bound = LogComputed<int>::Bind(describe);
  bound(5);
  bound(6);
  LogComputed<int>::Log(nullptr, 7);
  ASSERT_EQ(log.Count(engine::LogType::Log), 3u);
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "score 42"));
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "score 10"));
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "score 12"));
}

}  // namespace
}  // namespace riposte
