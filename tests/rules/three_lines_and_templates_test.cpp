/*
 * Checks a record stored as three lines of text, the evaluation of number templates against the
 * player's level, and the one-line answer of the developer evaluation. The record is parsed,
 * written and parsed again; the templates get the level from the global profile through a
 * provider, so the order of the steps in that test matters.
 */
#include "rules/template_evaluation.h"
#include "rules/three_line_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class SmallRulePiecesTest : public engine::testing::EngineTest {
 protected:
  // The level is forced by an override, so the empty user document needs no level data. The
  // document is a member because the profile is built from a node inside it.
  void UseProfileAtLevel(int level) {
    doc_.load_string("<User/>");
    auto profile = std::make_shared<PlayerProfile>(doc_.first_child());
    profile->SetLevelOverride(true, level);
    GameData::SetProfile(profile);
  }
  pugi::xml_document doc_;
};

TEST_F(SmallRulePiecesTest, AThreeLineRecordNeedsThreeLinesAndReadsBackItsOwnText) {
  struct Case {
    NullableText text;
    bool parses;
    int number;
    const char* first;
    const char* second;
  };
  // The number of lines decides whether a text parses, not what they hold: "5\na" has two and is
  // refused, while "x\n\n" has three, two of them empty, and gives number 0.
  const Case cases[] = {
      {std::nullopt, false, 0, "", ""},
      {"", false, 0, "", ""},
      {"5\na", false, 0, "", ""},
      {"5\na\nb", true, 5, "a", "b"},
      {"x\n\n", true, 0, "", ""},           // empty lines count; no number is 0
      {"7\na\nb\nc", true, 7, "a", "b"},  // lines past the third are not read
  };
  for (const Case& c : cases) {
    const auto record = ThreeLineRecord::Parse(c.text);
    ASSERT_EQ(record.has_value(), c.parses) << (c.text ? std::string(*c.text) : "none");
    if (!record) continue;
    EXPECT_EQ(record->GetNumber(), c.number);
    EXPECT_EQ(record->GetFirst(), c.first);
    EXPECT_EQ(record->GetSecond(), c.second);
    // The fields are compared and not the texts, which may differ: x has already become 0, and a
    // fourth line was not read.
    const auto again = ThreeLineRecord::Parse(record->ToText());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetNumber(), record->GetNumber());
    EXPECT_EQ(again->GetFirst(), record->GetFirst());
    EXPECT_EQ(again->GetSecond(), record->GetSecond());
  }
}

TEST_F(SmallRulePiecesTest, TheLevelProviderAnswersItsOneCallAndTheNumberReadsIt) {
  LevelArgumentProvider provider;
  // Has to come before UseProfileAtLevel, because the profile is global and stays set once it is
  // there.
  EXPECT_EQ(TemplateNumber::Evaluate(provider, "?player[level]"), 0) << "no profile";
  UseProfileAtLevel(12);
  EXPECT_EQ(TemplateNumber::Evaluate(provider, "?player[level]"), 12);
  // The call is replaced by its value before the sum is worked out: 12 + 3 = 15.
  EXPECT_EQ(TemplateNumber::Evaluate(provider, "?player[level]+3"), 15);
  EXPECT_EQ(TemplateNumber::Evaluate(provider, "?player[name]"), 0) << "not answered";
  EXPECT_EQ(TemplateNumber::Evaluate(provider, "words"), 0);
}

TEST_F(SmallRulePiecesTest, TheDeveloperEvaluationGivesOneLineEvenForABrokenTemplate) {
  EXPECT_EQ(DeveloperEvaluation::Evaluate(std::nullopt), DeveloperEvaluation::kNothing);
  EXPECT_EQ(DeveloperEvaluation::Evaluate(""), DeveloperEvaluation::kNothing);
  EXPECT_EQ(DeveloperEvaluation::Evaluate("2+3"), "2+3 => 5");
  // Together with the loop this opens 201 calls and closes none, so the template is both deeply
  // nested and unfinished. The answer must be an error line, not an exception or endless
  // recursion.
  std::string deep = "?add[1,";
  for (int i = 0; i < 200; ++i) deep += "?add[1,";
  const std::string line = DeveloperEvaluation::Evaluate(deep);
  // Searching backwards from position 0 can only match at the start, so this tests that the line
  // begins with the prefix.
  EXPECT_EQ(line.rfind(DeveloperEvaluation::kErrorPrefix, 0), 0u) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace riposte
