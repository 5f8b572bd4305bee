/*
 * Drives the self-test suite through its registry with small logging tests and checks order,
 * report text and switches. A test registers factories by name or slot, sets the debug mode, calls
 * RunAll and then compares the report with the log its tests wrote. The suite, the build mode, the
 * template cache and the dialog hook are process-wide state, so the fixture saves or clears what
 * it changes. The last tests leave the suite aside and run the template self-test directly,
 * counting passes, failures and dialogs.
 */
#include "core/selftest/self_test_suite.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/core_hosts.h"
#include "device/build_config.h"
#include "foundation/text/text_template.h"
#include "tests/support/engine_fixture.h"

namespace {

using riposte::CoreHosts;
using riposte::BuildConfig;
using riposte::DebugDialog;
using riposte::SelfTest;
using riposte::SelfTestBase;
using riposte::SelfTestSuite;
using riposte::SelfTestSuiteTexts;
using riposte::TemplateSelfTest;
using riposte::TemplateTestCase;
using riposte::TestValue;

// Writes what it saw of the suite's switches into the shared log.
class LoggingTest : public SelfTestBase {
 public:
  // Holds the log by reference, so the vector must outlive every run of this test. The fixture
  // owns it as a member.
  LoggingTest(std::vector<std::string>& log, std::string name, bool throws = false)
      : log_(log), name_(std::move(name)), throws_(throws) {}
  std::string Run() override {
    // The entry is written before the throw, so a failing test still shows that it ran and with
    // which switch.
    log_.push_back(name_ + (SelfTest::ShowAllDialogs ? " all" : " failed-only"));
    if (throws_) throw std::runtime_error("broken");
    // The trailing newline lets the report checks search for "formatter\n" as a body of its own.
    return name_ + "\n";
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  bool throws_;
};

// A case that always expects a text its template never renders.
class WrongCase : public TemplateTestCase {
 public:
  std::string TemplateText() override { return "plain"; }
  // "plain" never equals "other", so this case fails in each of its runs.
  TestValue ComputeExpected() override { return std::string("other"); }
};

// Shares one log and one dialog counter between the factories and the test body. The debug flag is
// read before a test can change it and put back afterwards.
class SelfTestSuiteTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    debug_ = BuildConfig::IsDebugMode();
    // The hook captures this and only counts the calls, so it must be cleared before the fixture
    // dies.
    CoreHosts::Modify([&](CoreHosts& hosts) { hosts.debugDialog = [this](const std::string&, const std::string&) { ++dialogs; }; });
  }
  void TearDown() override {
    CoreHosts::Modify([&](CoreHosts& hosts) { hosts.debugDialog = nullptr; });
    BuildConfig::SetDebugMode(debug_);
    EngineTest::TearDown();
  }
  // Registers a logging test under the name. A name that is already there gets the new factory but
  // keeps its position; a new name goes to the end. The factory copies the name and reaches the
  // log through this.
  void Replace(const std::string& name, bool throws = false) {
    SelfTestSuite::Register(name, [this, name, throws] { return std::make_unique<LoggingTest>(log, name, throws); });
  }

  std::vector<std::string> log;
  int dialogs = 0;
  bool debug_ = false;
};

TEST_F(SelfTestSuiteTest, OnlyADebugBuildRunsTheSuite) {
  Replace("formatter");
  Replace("template");
  BuildConfig::SetDebugMode(false);
  // A nonzero count makes a clearing visible: it must still read 5 after the refused run.
  riposte::TextTemplate::SetCacheHits(5);
  EXPECT_EQ(SelfTestSuite::RunAll(true), SelfTestSuiteTexts::kNotDebug);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(SelfTest::Suppressed);
  // The dialog switch is stored all the same; the template cache is left alone.
  EXPECT_TRUE(SelfTest::ShowAllDialogs);
  EXPECT_EQ(riposte::TextTemplate::CacheHits(), 5);
  riposte::TextTemplate::ClearCache();
}

// A suite with an empty body.
class EmptyTest : public SelfTestBase {
 public:
  std::string Run() override { return {}; }
};

TEST_F(SelfTestSuiteTest, SlotsRunInOrderThenTheUnslottedSuites) {
  // An empty body leaves only the heading and the clock text in the report, so the expected entry
  // can be built exactly.
  const auto empty = [] { return std::make_unique<EmptyTest>(); };
  Replace("late");  // no slot: after every slot, whenever it was registered
  SelfTestSuite::Register(3, "third", empty);
  SelfTestSuite::Register(1, "first", empty);
  SelfTestSuite::Register(SelfTestSuite::kFormatterSlot, "formatter", empty);
  SelfTestSuite::Register(SelfTestSuite::kTemplateSlot, "template", empty);
  // Registration went late, 3, 1, formatter, template, yet the names come out by slot number with
  // the unslotted one last. This also shows that both built-in slots lie above 3.
  EXPECT_EQ(SelfTestSuite::Names(),
            (std::vector<std::string>{"first", "third", "formatter", "template", "late"}));
  // Slots count from 1: both 16 and 0 are refused with an exception.
  EXPECT_THROW(SelfTestSuite::Register(16, "none", empty), std::out_of_range);
  EXPECT_THROW(SelfTestSuite::Register(0, "none", empty), std::out_of_range);

  BuildConfig::SetDebugMode(true);
  riposte::TextTemplate::SetCacheHits(5);
  const std::string report = SelfTestSuite::RunAll(false);
  // Unlike the refused run, a real one clears the template cache, so the 5 hits set above are
  // gone.
  EXPECT_EQ(riposte::TextTemplate::CacheHits(), 0);
  // The header, then per suite the heading, the (empty) body and the clock text.
  std::string empty_entry(riposte::SelfTestTexts::kRunHeading);
  // The comparison needs the clock text read here to equal the one the run put into the report.
  empty_entry += SelfTest::ClockText();
  std::string expected(SelfTestSuiteTexts::kHeader);
  // One entry for each of the four slotted suites: first, third, formatter and template.
  for (int i = 0; i < 4; ++i) expected += empty_entry;
  EXPECT_EQ(report.substr(0, expected.size()), expected);
  EXPECT_EQ(report.substr(expected.size()),
            std::string(riposte::SelfTestTexts::kRunHeading) + "late\n" + SelfTest::ClockText());
  // The empty tests log nothing, so the single entry comes from the unslotted test, and
  // RunAll(false) shows up as "failed-only".
  EXPECT_EQ(log, std::vector<std::string>{"late failed-only"});
}

TEST_F(SelfTestSuiteTest, TestsRunInRegistrationOrderUnsuppressedAndTheSuiteIsSuppressedAfter) {
  // The two built-in suites are there before this test registers anything, which is why replacing
  // them below keeps them in front.
  EXPECT_EQ(SelfTestSuite::Names(), (std::vector<std::string>{"formatter", "template"}));
  Replace("extra");
  Replace("formatter");  // keeps its place
  Replace("template");
  EXPECT_EQ(SelfTestSuite::Names(), (std::vector<std::string>{"formatter", "template", "extra"}));
  BuildConfig::SetDebugMode(true);

  const std::string report = SelfTestSuite::RunAll(true);
  EXPECT_EQ(log, (std::vector<std::string>{"formatter all", "template all", "extra all"}));
  EXPECT_LT(report.find("formatter\n"), report.find("template\n"));
  EXPECT_LT(report.find("template\n"), report.find("extra\n"));
  EXPECT_EQ(report.find(SelfTestSuiteTexts::kHeader), 0u);
  // The first heading starts right where the header ends, with nothing in between.
  EXPECT_EQ(report.find(riposte::SelfTestTexts::kRunHeading), SelfTestSuiteTexts::kHeader.size());
  EXPECT_TRUE(SelfTest::Suppressed);

  // Without the clear, front() would still be the "formatter all" entry of the first run.
  log.clear();
  SelfTestSuite::RunAll(false);
  EXPECT_EQ(log.front(), "formatter failed-only");
}

TEST_F(SelfTestSuiteTest, AThrowingTestEndsTheRunAndStillSuppressesTheSuite) {
  Replace("formatter", true);
  Replace("template");
  BuildConfig::SetDebugMode(true);
  // RunAll lets the exception through, so "template" never reaches the log, but the suppression is
  // set again on the way out.
  EXPECT_THROW(SelfTestSuite::RunAll(false), std::runtime_error);
  EXPECT_EQ(log, std::vector<std::string>{"formatter failed-only"});
  EXPECT_TRUE(SelfTest::Suppressed);
  // Outside a suite run a timed test does nothing.
  LoggingTest alone(log, "alone");
  // RunTimed reports false because the suite is suppressed again after the failed run.
  EXPECT_FALSE(SelfTest::RunTimed(alone));
}

TEST_F(SelfTestSuiteTest, TheTemplateSelfTestRunsEveryCaseAThousandTimes) {
  EXPECT_EQ(TemplateSelfTest::CaseCount(), 8u);
  TemplateSelfTest builtIn;
  builtIn.Run();
  // The second Run in the message is evaluated only when the comparison fails, so it does not
  // disturb the counts of a passing test. With 1000 runs per case the expected total is 8000.
  EXPECT_EQ(builtIn.Passes(), 8 * TemplateSelfTest::kRuns) << builtIn.Run().substr(0, 2000);
  EXPECT_EQ(builtIn.Failures(), 0);
  EXPECT_EQ(dialogs, 0);

  TemplateSelfTest::RegisterCase([] { return std::make_unique<WrongCase>(); });
  TemplateSelfTest withWrong;
  const std::string report = withWrong.Run();
  EXPECT_EQ(withWrong.Failures(), TemplateSelfTest::kRuns);
  EXPECT_EQ(withWrong.Passes(), 8 * TemplateSelfTest::kRuns);
  // The wrong case fails 1000 times in this run but opens one dialog, not one per failure.
  EXPECT_EQ(dialogs, 1) << "a failure opens the dialog";
  EXPECT_NE(report.find("failed: 1000"), std::string::npos) << report;
}

// A start-up that runs again after the reset (a second run in one process) registers its cases
// again: each named case is there once, where it was first put, with the latest factory.
TEST_F(SelfTestSuiteTest, ANamedCaseRegisteredAgainKeepsOneEntry) {
  // Counts are compared with this starting value, so the test does not depend on how many cases
  // are built in.
  const size_t builtIn = TemplateSelfTest::CaseCount();
  int made = 0;
  const auto wrong = [&made] {
    ++made;
    return std::make_unique<WrongCase>();
  };
  TemplateSelfTest::RegisterCase("wrong", wrong);
  TemplateSelfTest::RegisterCase("wrong", wrong);
  EXPECT_EQ(TemplateSelfTest::CaseCount(), builtIn + 1);
  TemplateSelfTest once;
  once.Run();
  // One Run calls the factory once and repeats the same object, so a count of 2 would mean the
  // name had been entered twice.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(once.Failures(), TemplateSelfTest::kRuns);

  TemplateSelfTest::ResetForTests();
  EXPECT_EQ(TemplateSelfTest::CaseCount(), builtIn);
  TemplateSelfTest::RegisterCase("wrong", wrong);
  EXPECT_EQ(TemplateSelfTest::CaseCount(), builtIn + 1) << "a reset does not keep a name from coming back";
  // Unnamed cases are never merged.
  TemplateSelfTest::RegisterCase(wrong);
  TemplateSelfTest::RegisterCase(wrong);
  // One named entry plus two unnamed ones from the same factory make three.
  EXPECT_EQ(TemplateSelfTest::CaseCount(), builtIn + 3);
}

}  // namespace

