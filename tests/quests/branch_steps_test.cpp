// The branching steps as a stage meets them: a payment takes the yes chain only when the
// resource exists and covers the cost (and then is paid), and the resume check takes the yes
// chain when saved stages can be resumed, queueing them again once that chain is done; the
// online check takes yes once the game is online and no when it cannot be.
#include "quests/steps/branch_steps.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/screen_manager.h"
#include "foundation/text/text_template.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/quest_hosts.h"
#include "storage/stored_data.h"
#include "quests/quest_services.h"
#include "quests/script_runtime.h"
#include "quests/step_chain.h"
#include "tests/quests/step_fixtures.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/step_hooks_fake.h"
#include "ui/templates/template_context.h"
#include "tests/support/quest_services_install.h"

namespace riposte {
namespace {

using testing::StepLog;

// Fixture that loads steps from small XML snippets and observes them in two ways: the tags their
// chains write to log_, and the number of times they complete.
class BranchStepsTest : public engine::testing::EngineTest {
 protected:
  // The built-in kinds are registered before the test's own, so the fake steps win where a kind is
  // registered twice. Each factory holds its own shared pointer to the log, and the steps it makes
  // write where the tests read.
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    TextTemplate::ClearCache();
    TemplateContext::InstallAsTemplateContext();
    ScriptedStep::RegisterKind(testing::kImmediateKind, [log = log_] { return std::make_unique<testing::TaggedStep>(log); });
    ScriptedStep::RegisterKind(testing::kWaitingKind, [] { return std::make_unique<testing::WaitingStep>(); });
    SetProfile("<User/>");
    GameData::SetStageGate(0);
  }
  // The steps go first, while the runtime and services they may refer to still exist; their
  // handlers also point back at this fixture. Kinds, screen id and services are global, so they
  // are put back for the next test.
  void TearDown() override {
    steps_.clear();
    ScriptRuntime::DestroyInstance();
    ScriptedStep::UnregisterKind(testing::kImmediateKind);
    ScriptedStep::UnregisterKind(testing::kWaitingKind);
    SceneLoader::SetCurrentScreenId(0);
    InstallTestGameServices(nullptr);
    EngineTest::TearDown();
  }
  // Loading replaces the whole document and invalidates nodes taken from it earlier, so the
  // profile is swapped in the same call. A profile fetched before this must not be used
  // afterwards.
  void SetProfile(const char* xml) {
    profileDoc_.load_string(xml);
    GameData::SetProfile(std::make_shared<PlayerProfile>(profileDoc_.first_child()));
  }
  // Builds a step from XML and leaves it owned by the fixture. The document is kept alongside it
  // so that nodes the step may hold stay valid, and the pointers in both vectors keep the objects
  // in place when the vectors grow.
  template <class T>
  T& Load(const std::string& xml, const char* stage = "own") {
    docs_.emplace_back(std::make_unique<pugi::xml_document>());
    EXPECT_TRUE(docs_.back()->load_string(xml.c_str()));
    auto step = std::make_unique<T>();
    // The stage name is set before Load, so that it is already there if loading reads it.
    step->StageName = stage;
    step->Load(docs_.back()->first_child());
    // The handler stays attached across runs, so starting one step twice counts two completions.
    step->AddHandler(ScriptedStep::kCompleted, StepChain::Callback(step.get(), [this](StepData) { ++completed; }));
    // Taken before the move, because step is empty afterwards; the object itself stays where it is
    // on the heap.
    T& ref = *step;
    steps_.push_back(std::move(step));
    return ref;
  }
  // Wraps an opening tag with a yes and a no chain and closes it. The tag name is cut between the
  // first character and the first space, so the argument must contain a space even without
  // attributes: "<resumeCheck >" yields resumeCheck.
  static std::string Branches(const std::string& open) {
    return open + "<yes><noOp tag='yes'/></yes><no><noOp tag='no'/></no></" +
           open.substr(1, open.find(' ') - 1) + ">";
  }

  // Shared with the factories registered in SetUp. Tests clear its lines and do not replace the
  // object, or the steps would go on writing to the old one.
  std::shared_ptr<StepLog> log_ = std::make_shared<StepLog>();
  pugi::xml_document profileDoc_;
  std::vector<std::unique_ptr<pugi::xml_document>> docs_;
  std::vector<std::unique_ptr<ScriptedStep>> steps_;
  int completed = 0;
};

TEST_F(BranchStepsTest, APaymentRunsYesOnlyWhenTheResourceCoversTheCost) {
  struct Case {
    const char* name;
    std::string attributes;
    const char* chain;
    std::int64_t gems;
    std::int64_t coins;
    std::int32_t keys;  // the named counter afterwards (it starts at 5)
  };
  // Each case starts with 40 gems, 7 coins and 5 keys, and the numbers are the balances
  // afterwards. A cost of -5 leaves 40 + 5 = 45 gems. The locks case shows that a counter must
  // exist before its cost is looked at, since even 0 takes the no chain.
  const std::vector<Case> cases = {
      {"gems: cost equal to the balance", "type='gems' value='40'", "yes", 0, 7, 5},
      {"gems: one above the balance", "type='gems' value='41'", "no", 40, 7, 5},
      {"gems: a negative cost pays the player", "type='gems' value='-5'", "yes", 45, 7, 5},
      {"currency", "type='currency' value='7'", "yes", 40, 0, 5},
      {"a counter by the action word", "type='action' name='keys' value='2'", "yes", 40, 7, 3},
      {"a counter by its own name", "type='keys' value='5'", "yes", 40, 7, 0},
      {"a counter too small", "type='keys' value='6'", "no", 40, 7, 5},
      {"a counter that does not exist, even at no cost", "type='locks' value='0'", "no", 40, 7, 5},
      {"no resource word", "value='0'", "no", 40, 7, 5},
      {"a cost that is not a number counts as 0", "type='gems' value='lots'", "yes", 40, 7, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new profile for each case, so that earlier payments cannot carry over into the balances.
    SetProfile("<User/>");
    auto profile = GameData::Profile();
    profile->SetGems(40, 6);
    profile->SetCoins(7);
    profile->AddCounterByName("keys", 5);
    log_->lines.clear();
    completed = 0;
    Load<SpendResourceStep>(Branches("<spendResource " + c.attributes + ">")).Start(nullptr);
    // Comparing the whole log proves both that the right chain ran and that the other did not. The
    // steps in it finish at once, so the result is there when Start returns.
    EXPECT_EQ(log_->lines, std::vector<std::string>{c.chain});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(profile->GetGems(), c.gems);
    EXPECT_EQ(profile->GetCoins(), c.coins);
    EXPECT_EQ(profile->GetStoredCount("keys"), c.keys);
  }
}

// One step object is started twice. The chain has to go back to its beginning, or the second run
// would not log a and b again, and each run pays: 10 - 1 - 1 = 8.
TEST_F(BranchStepsTest, APaymentRunAgainStartsItsChainFromTheFirstStep) {
  GameData::Profile()->SetGems(10, 6);
  auto& step = Load<SpendResourceStep>(
      "<spendResource type='gems' value='1'><yes><noOp tag='a'/><noOp tag='b'/></yes></spendResource>");
  step.Start(nullptr);
  step.Start(nullptr);
  EXPECT_EQ(log_->lines, (std::vector<std::string>{"a", "b", "a", "b"}));
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(GameData::Profile()->GetGems(), 8);
}

TEST_F(BranchStepsTest, WithoutSavedStagesTheResumeCheckGoesByTheScreenOpenedLast) {
  struct Case {
    int screen;
    const char* chain;
  };
  // With nothing saved, screens 2 and 3 lead to yes and the others here to no, 0 included. The
  // answers alternate, so a result left over from the case before would be noticed.
  for (const Case& c : {Case{3, "yes"}, Case{7, "no"}, Case{0, "no"}, Case{2, "yes"}, Case{10, "no"}}) {
    SCOPED_TRACE(c.screen);
    log_->lines.clear();
    SceneLoader::SetCurrentScreenId(c.screen);
    Load<ResumeCheckStep>(Branches("<resumeCheck >")).Start(nullptr);
    EXPECT_EQ(log_->lines, std::vector<std::string>{c.chain});
  }
}

// Of the three saved stages, one bears the step's own name and one is marked noRestore, which
// leaves fight_one as the single stage to resume.
TEST_F(BranchStepsTest, ASavedStageOtherThanItsOwnIsResumedAfterTheYesChain) {
  SetProfile(
      "<User><script><stages>"
      "<stage name='own' file='stages_test.xml'><progress screen='2' step='0'/></stage>"
      "<stage name='fight_one' file='stages_test.xml'><progress screen='2' step='1'/></stage>"
      "<stage name='once' file='stages_test.xml'><progress screen='2' step='0'/></stage>"
      "</stages></script></User>");
  GameData::Instance().MarkStageFileLoaded("stages_test.xml");
  InstallTestQuestServices();
  // The services register the built-in kinds again: the test's own kinds go back on top.
  ScriptedStep::RegisterKind(testing::kImmediateKind, [log = log_] { return std::make_unique<testing::TaggedStep>(log); });
  ScriptedStep::RegisterKind(testing::kWaitingKind, [] { return std::make_unique<testing::WaitingStep>(); });
  // Screen 0 gives no when nothing is saved, as the previous test shows, so a yes here has to come
  // from the saved stage.
  SceneLoader::SetCurrentScreenId(0);
  docs_.emplace_back(std::make_unique<pugi::xml_document>());
  docs_.back()->load_string("<stage name='fight_one'><steps><inventoryTab/></steps></stage>");
  // The runtime takes ownership; the raw pointer is kept only to recognise the stage in the queue
  // later.
  QuestStage* saved = ScriptRuntime::Instance().AddByType(
      std::make_unique<QuestStage>(docs_.back()->first_child(), "stages_test.xml"));
  docs_.emplace_back(std::make_unique<pugi::xml_document>());
  // The noRestore flag is what sets this stage apart: it has saved progress and is registered just
  // like fight_one.
  docs_.back()->load_string("<stage name='once' noRestore='1'><steps><inventoryTab/></steps></stage>");
  ScriptRuntime::Instance().AddByType(std::make_unique<QuestStage>(docs_.back()->first_child(), "stages_test.xml"));

  auto& step = Load<ResumeCheckStep>(Branches("<resumeCheck >"), "own");
  EXPECT_EQ(step.CountResumable(), 1);
  step.Start(nullptr);
  EXPECT_EQ(log_->lines, std::vector<std::string>{"yes"});
  EXPECT_EQ(completed, 1);
  // The size is asserted before the first element is read. The pointer comparison then shows that
  // the registered stage itself was queued and not a copy of it.
  ASSERT_EQ(ScriptRuntime::Instance().Queue.size(), 1u);
  EXPECT_EQ(ScriptRuntime::Instance().Queue[0], saved);
  // TearDown does not reset the screen manager, so this test does it itself.
  ScreenManager::ResetInstance();
}

using testing::FakeOnlineClient;

TEST_F(BranchStepsTest, TheOnlineCheckTakesYesOnlineAndNoOfflineOrWithoutAClient) {
  auto hooks = std::make_shared<testing::RecordingStepHooks>();
  // The hooks are global. The test swaps in its recording version here and sets the pointer back
  // to null at the end.
  QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = hooks; });
  struct Case {
    const char* name;
    bool client;
    bool connected;
    int event;  // 0 none, 1 ready, 2 went offline, while it waits
    const char* chain;
    int asked;
  };
  // The last number is how often the client should have been asked: not at all without a client or
  // when already connected, and once when the step has to wait for an answer.
  for (const Case& c : {Case{"no online client", false, false, 0, "no", 0},
                        Case{"already connected", true, true, 0, "yes", 0},
                        Case{"comes online", true, false, 1, "yes", 1},
                        Case{"goes offline", true, false, 2, "no", 1}}) {
    SCOPED_TRACE(c.name);
    log_->lines.clear();
    completed = 0;
    // A new client for each case starts with a zero count and no listeners, so the checks below
    // see this step alone.
    auto client = std::make_shared<FakeOnlineClient>();
    client->connected = c.connected;
    hooks->onlineClient = c.client ? client : nullptr;
    auto& step = Load<OnlineCheckStep>(Branches("<onlineCheck >"));
    step.Start(nullptr);
    // In the waiting cases nothing may complete before the event is raised; the step then answers
    // inside Raise, so the checks after it need no delay.
    if (c.event != 0) {
      EXPECT_TRUE(step.IsWaiting());
      EXPECT_EQ(completed, 0);
      FakeOnlineClient::Raise(c.event == 1 ? client->ready : client->offline);
    }
    EXPECT_EQ(log_->lines, std::vector<std::string>{c.chain});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(client->asked, c.asked);
    // Whichever event arrived, the step must have removed both of its listeners. One left behind
    // could answer again on a later event and complete the step a second time.
    EXPECT_TRUE(client->ready.empty() && client->offline.empty());
    // Run again, it asks again from a clean chain.
    client->connected = true;
    // In the case without a client, setting connected changes nothing, since the hooks still hold
    // null; that run completes again too.
    step.Start(nullptr);
    EXPECT_EQ(completed, 2);
  }
  QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = nullptr; });
}

}  // namespace
}  // namespace riposte
