// Kind 29 switches the settings option from its word and refreshes the open settings windows;
// kind 30 checks an offer by id or hands the player an item by id.
#include "quests/internal/steps/switch_steps.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "profile/profile_hosts.h"
#include "quests/quest_hosts.h"
#include "quests/step_chain.h"
#include "rules/game_rules.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/shop_profile_fixture.h"
#include "tests/support/step_hooks_fake.h"
#include "ui/ui_hosts.h"
#include "ui/windows/option_texts_window.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using testing::RecordingStepHooks;

// The caller owns the step, and the counter is captured by reference, so it must outlive the step.
// Most callers start the returned temporary directly; the step is then destroyed at the end of
// that statement, and only a finish that comes from within Start is counted.
std::unique_ptr<ScriptedStep> LoadStep(const std::string& xml, int& completed) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  std::unique_ptr<ScriptedStep> step = ScriptedStep::Create(doc.first_child().name());
  step->Load(doc.first_child());
  step->AddHandler(ScriptedStep::kCompleted, StepChain::Callback(step.get(), [&completed](StepData) { ++completed; }));
  return step;
}

class SettingsWindow : public engine::MonoBehaviour, public OptionTextsWindow {
 public:
  // The call is counted before the throw, so a test can tell a refresh that failed from one that
  // was never asked for.
  void RefreshOptionTexts() override {
    ++refreshes;
    if (fails) throw std::runtime_error("option texts broke");
  }
  int refreshes = 0;
  bool fails = false;
};

// An open window that is no OptionTextsWindow, so the refresh has to pass over it.
class SwitchStepsPlainWindow : public engine::MonoBehaviour {};

// Opens whatever window the test made last.
class TestWindowHost : public WindowHost {
 public:
  WindowRef CreateWindow(const std::string&) override { return next; }
  // Has to be set before the window manager opens a window, as the manager gets its window from
  // here.
  WindowRef next;
};

class WindowFlagStepTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = host; });
  }
  void TearDown() override {
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = nullptr; });
    // The switch is static, so a value left here would reach the next test.
    GameRules::OptionSwitch = false;
    EngineTest::TearDown();
  }
  // Puts a new window into the host and then opens it, so the manager takes in exactly this
  // object. The same window number is used for each type, and two calls still leave two windows
  // open.
  template <class T>
  engine::Ref<T> OpenWindow() {
    auto window = engine::GameObject::Create("window")->AddComponent<T>();
    host->next = window;
    WindowManager::Open(2);
    return window;
  }
  std::shared_ptr<TestWindowHost> host = std::make_shared<TestWindowHost>();
  int completed = 0;
};

TEST_F(WindowFlagStepTest, OnlyTheExactWordSwitchesTheOptionOn) {
  struct Case {
    const char* xml;
    bool on;
  };
  const Case cases[] = {
      {R"(<windowFlag value="on"/>)", true},
      {R"(<windowFlag value="On"/>)", false},
      {R"(<windowFlag value="off"/>)", false},
      {R"(<windowFlag/>)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // Each case starts from the opposite of what it expects, so a step that does nothing cannot
    // pass: for "On" the switch begins as true and has to be turned to false.
    GameRules::OptionSwitch = !c.on;
    completed = 0;
    LoadStep(c.xml, completed)->Start(std::make_shared<StageVariables>());
    EXPECT_EQ(GameRules::OptionSwitch, c.on);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(WindowFlagStepTest, OpenSettingsWindowsRefreshAndAFailingOneIsLogged) {
  auto settings = OpenWindow<SettingsWindow>();
  OpenWindow<SwitchStepsPlainWindow>();
  ASSERT_EQ(WindowManager::Instance().OpenWindows().size(), 2u);
  LoadStep(R"(<windowFlag value="on"/>)", completed)->Start(nullptr);
  EXPECT_EQ(settings->refreshes, 1);

  // From here the window throws in its refresh. The count going from 1 to 2 shows that it was
  // reached, and the step still finishes with the option off, so the exception stays inside the
  // step.
  settings->fails = true;
  LoadStep(R"(<windowFlag value="off"/>)", completed)->Start(nullptr);
  EXPECT_EQ(settings->refreshes, 2);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "option texts broke"));
  EXPECT_FALSE(GameRules::OptionSwitch);
  EXPECT_EQ(completed, 2);
}

class ApplyTextStepTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    // The hooks go in after the base set-up and come out before the base teardown, so they are in
    // place only while the profile is.
    QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = hooks; });
  }
  void TearDown() override {
    QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = nullptr; });
    ShopProfileTest::TearDown();
  }
  std::shared_ptr<RecordingStepHooks> hooks = std::make_shared<RecordingStepHooks>();
  int completed = 0;
};

// The first text wins over the second: the element names the axe too, yet only the offer is
// checked and the axe stays unowned.
TEST_F(ApplyTextStepTest, ATextChecksThatOfferAndNothingIsHandedOver) {
  LoadStep(R"(<applyText text="spring_sale" text2="axe"/>)", completed)->Start(std::make_shared<StageVariables>());
  EXPECT_EQ(hooks->offers, std::vector<std::string>{"spring_sale"});
  EXPECT_EQ(Owned(axe_), nullptr);
  EXPECT_EQ(completed, 1);
}

TEST_F(ApplyTextStepTest, WithoutATextTheItemOfTheSecondTextIsHandedOver) {
  // The rules' scripted hand-over grants the item's contents and raises the item trigger.
  ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.purchases = GameRules::ProfilePurchaseHooks(); });
  const GameData::PurchaseHooks before = GameData::GetPurchaseHooks();
  // Only one member of the copy is replaced. The rest of the hand-over, the item trigger included,
  // still runs as the rules define it.
  GameData::PurchaseHooks recording = before;
  std::vector<std::string> granted;
  recording.grantPackContents = [&granted](const ShopItemPtr& item) { granted.push_back(item->Id); };
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.purchases = recording; });
  const int64_t coins = profile_->GetCoins();
  LoadStep(R"(<applyText text2="axe"/>)", completed)->Start(std::make_shared<StageVariables>());
  // The recording hook refers to the local list, so it is taken out as soon as the step has run.
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.purchases = before; });
  EXPECT_EQ(granted, std::vector<std::string>{"axe"});
  EXPECT_NE(std::find(scripts_->fired.begin(), scripts_->fired.end(), GameData::kTriggerItemGranted),
            scripts_->fired.end());
  // The balance was read before the step, so an equal amount now means the item was handed over
  // without a price.
  EXPECT_EQ(profile_->GetCoins(), coins);
  EXPECT_EQ(hooks->panelRefreshes, 1);
  EXPECT_TRUE(hooks->offers.empty());
  EXPECT_EQ(completed, 1);

  engine::LogCapture log;
  // An unknown id logs an error that names it and leaves the panel count at 1, but the step
  // finishes (completed goes from 1 to 2), so a wrong id does not hold up the chain.
  LoadStep(R"(<applyText text2="no_such_item"/>)", completed)->Start(std::make_shared<StageVariables>());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no_such_item"));
  EXPECT_EQ(hooks->panelRefreshes, 1);
  EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace riposte
