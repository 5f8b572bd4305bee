/*
 * Checks a fight log that lives in static state and in files: each finished fight appends a
 * numbered line, and the summary counts first and second places per name. Separate switches gate
 * the fights and the rounds, and both start off. Since the state outlives a test, the fixture
 * resets it before and after each one.
 */
#include "data/fight_results_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/file_paths.h"
#include "device/file_utils.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

// The base set-up runs first and the paths point into the temporary folder before the log is
// reset. TearDown undoes this in reverse: the log, the paths, then the base.
class FightResultsLogTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FilePaths::InitForTests((tempDir() / "home").string(), (tempDir() / "cache").string());
    FightResultsLog::ResetForTests();
  }
  void TearDown() override {
    FightResultsLog::ResetForTests();
    FilePaths::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(FightResultsLogTest, SummarisesFirstAndSecondPlacesPerName) {
  FightResultsLog::SetEnabled(true);
  FightResultsLog::OnFightFinished("A", "B");
  FightResultsLog::OnFightFinished("A", "B");
  FightResultsLog::OnFightFinished("B", "A");
  EXPECT_EQ(FightResultsLog::FightNumber(), 3);
  // The winner comes first. Lines are numbered from 0, so after three fights FightNumber() is 3,
  // the number the next fight would get.
  EXPECT_EQ(FileUtils::ReadAllText(FightResultsLog::ResultsPath()), "0 [A] [B]\n1 [A] [B]\n2 [B] [A]\n");
  const std::string summary = FightResultsLog::BuildSummary();
  // The columns are first places, second places and the share of first places: A has 2 of 3, or
  // 66.67 percent.
  EXPECT_EQ(summary, "A: 2, 1, 66.67\nB: 1, 2, 33.33\n");
  EXPECT_EQ(FileUtils::ReadAllText(FightResultsLog::SummaryPath()), summary);
}

TEST_F(FightResultsLogTest, SwitchedOffItWritesNothing) {
  FightResultsLog::OnFightFinished("A", "B");
  EXPECT_EQ(FightResultsLog::FightNumber(), 0);
  EXPECT_FALSE(std::filesystem::exists(FightResultsLog::ResultsPath()));
  // Nothing to summarise: an empty summary, and no summary file either.
  EXPECT_EQ(FightResultsLog::BuildSummary(), "");
  EXPECT_FALSE(std::filesystem::exists(FightResultsLog::SummaryPath()));
}

TEST_F(FightResultsLogTest, BracketsInANameDoNotShiftThePairing) {
  FightResultsLog::SetEnabled(true);
  FightResultsLog::OnFightFinished("K[1]", "B");
  FightResultsLog::OnFightFinished("B", "C");
  // Square brackets delimit names in the results, so those inside a name become round ones. Names
  // keep their order of first appearance, which puts K before B.
  EXPECT_EQ(FightResultsLog::BuildSummary(), "K(1): 1, 0, 100.00\nB: 1, 1, 50.00\nC: 0, 1, 0.00\n");
}

TEST_F(FightResultsLogTest, AFailedAppendIsCountedNotThrown) {
  FightResultsLog::SetEnabled(true);
  // A folder of that name makes opening the file for appending fail.
  std::filesystem::create_directories(FightResultsLog::ResultsPath());  // a folder where the file goes
  EXPECT_NO_THROW(FightResultsLog::OnFightFinished("A", "B"));
  EXPECT_EQ(FightResultsLog::WriteFailures(), 1);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "could not be written"));
}

TEST_F(FightResultsLogTest, RoundsAndHitsAreKeptOnlyWhileSwitchedOn) {
  FightResultsLog::AddRound(1, 1, 0);
  FightResultsLog::SetEnabled(true);
  FightResultsLog::AddRound(1, 1, 0);  // the round switch is still off
  EXPECT_FALSE(std::filesystem::exists(FightResultsLog::DetailPath()));
  FightResultsLog::SetRoundsEnabled(true);
  // This call writes to the same detail file. The exact match below also proves that the two
  // earlier rounds were dropped, not held back for later.
  FightTestLog::AddRound(2, 1, 1);
  EXPECT_EQ(FileUtils::ReadAllText(FightResultsLog::DetailPath()), "round 2: 1 - 1\n");

  DevHitLog::Add("lost");
  DevHitLog::SetEnabled(true);
  DevHitLog::Add("kept");
  EXPECT_EQ(DevHitLog::Lines(), (std::vector<std::string>{"kept"}));
  // The fixture does not name this log, so the test resets it itself.
  DevHitLog::ResetForTests();
}

}  // namespace
}  // namespace riposte
