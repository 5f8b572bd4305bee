// The behaviour conditions: the element-name factory, the state-code and definition-present
// kinds, the negate flag and the tests the fight installs for the other kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/behaviour_conditions.h"

namespace riposte {
namespace {

// The returned element points into doc, so the caller has to keep doc alive while it uses the
// node. Comments are kept on purpose: parse_default alone drops them, and a comment node would
// then never reach the reader under test.
pugi::xml_node BehaviourConditionsParse(pugi::xml_document& doc, const char* text) {
  EXPECT_TRUE(doc.load_string(text, pugi::parse_default | pugi::parse_comments)) << text;
  return doc.document_element();
}

class BehaviourConditionsTest : public ::testing::Test {
 protected:
  // The installed kind tests are static, so the kind-10 test from the last case would otherwise
  // still answer in whichever test runs next.
  void TearDown() override { BehaviourCondition::ClearKindTests(); }
};

TEST_F(BehaviourConditionsTest, ElementNamesGiveTheKindsAndNamesWithoutAClassAreSkipped) {
  pugi::xml_document doc;
  auto list = BehaviourConditionFactory::ReadList(BehaviourConditionsParse(
      doc,
      "<c><stateCode id='idle'/><health/><!-- c --><distance/><range/><moving/><guard/><combo/>"
      "<meter/><timer/><round/><stamina/><definition id='d'/>"
      "<facing/><airborne/><blocking/><state/><bogus/></c>"));
  std::vector<int> kinds;
  for (const auto& c : list) kinds.push_back(c->GetKind());
  // The expected list follows document order, not number order: range gives 10 before moving gives
  // 9. The last five elements add nothing, so the list ends at definition's 15.
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 10, 9, 12, 11, 6, 7, 13, 14, 15}))
      << "kinds 4, 5 and 8, the table's kind-1 name and unknown names are skipped";
}

TEST_F(BehaviourConditionsTest, StateCodesMatchTheirTextsAndTheModeDecides) {
  struct Case {
    const char* element;
    int code;
    bool holds;
  };
  // Without a mode the condition holds when the code's text equals the id, and mode 1 turns that
  // round. Mode 2 holds both where they match (idle, code 1) and where they do not (code 5). The
  // not attribute flips the finished answer, so a matching idle fails.
  const Case cases[] = {
      {"<stateCode id='idle'/>", 1, true},
      {"<stateCode id='idle'/>", 2, false},
      {"<stateCode id='stunned'/>", 7, true},
      {"<stateCode id='idle' mode='1'/>", 1, false},
      {"<stateCode id='idle' mode='1'/>", 2, true},
      // Code 5 has no text: it never matches.
      {"<stateCode id=''/>", 5, false},
      {"<stateCode id='' mode='1'/>", 5, true},
      {"<stateCode id='' mode='2'/>", 5, true},
      {"<stateCode id='idle' mode='2'/>", 1, true},
      {"<stateCode id='idle' not='true'/>", 1, false},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    pugi::xml_node element = BehaviourConditionsParse(doc, c.element);
    BehaviourConditionPtr condition = BehaviourConditionFactory::Create(element);
    ASSERT_NE(condition, nullptr);
    // Create is followed by a separate Load here, while a list from ReadList can be asked at once.
    condition->Load(element);
    BehaviourContext context;
    context.stateCode = c.code;
    EXPECT_EQ(condition->Holds(context), c.holds) << c.element << " code " << c.code;
  }
}

TEST_F(BehaviourConditionsTest, ADefinitionIsPresentWhenSomeRecordNamesIt) {
  struct Case {
    const char* element;
    std::vector<std::string> ids;
    bool holds;
  };
  // A missing id counts as the empty text and is compared like any other: it is found in {"guard",
  // ""} but not in {"guard"}. Negation comes last, so an empty record list with not='true' holds.
  const Case cases[] = {
      {"<definition id='burn'/>", {"guard", "burn"}, true},
      {"<definition id='burn'/>", {"guard"}, false},
      {"<definition/>", {"guard"}, false},
      {"<definition/>", {"guard", ""}, true},
      {"<definition not='true'/>", {}, true},
      {"<definition id='burn' not='1'/>", {"burn"}, false},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    auto list = BehaviourConditionFactory::ReadList(
        BehaviourConditionsParse(doc, (std::string("<c>") + c.element + "</c>").c_str()));
    ASSERT_EQ(list.size(), 1u) << c.element;
    BehaviourContext context;
    context.definitionIds = c.ids;
    EXPECT_EQ(list[0]->Holds(context), c.holds) << c.element;
  }
}

TEST_F(BehaviourConditionsTest, OtherKindsHoldOnlyByTheTestTheFightInstalls) {
  pugi::xml_document doc;
  auto list = BehaviourConditionFactory::ReadList(BehaviourConditionsParse(
      doc, "<c><range id='near' type='x' text='y' mode='3'/><range not='true'/></c>"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->id, "near");
  EXPECT_EQ(list[0]->type, "x");
  EXPECT_EQ(list[0]->text2, "y");
  EXPECT_EQ(list[0]->mode, 3);
  EXPECT_EQ(list[0]->spare, 0);
  BehaviourContext context;
  // With no test installed a kind answers false before negation, which is why the second, negated
  // range holds.
  EXPECT_FALSE(list[0]->Holds(context));
  EXPECT_TRUE(list[1]->Holds(context));
  // The test is found when Holds is called, not when the condition is made, so installing it now
  // changes conditions that were read earlier. 10 is the kind of range.
  BehaviourCondition::InstallKindTest(
      10, [](const BehaviourCondition& c, const BehaviourContext&) { return c.id == "near"; });
  EXPECT_TRUE(list[0]->Holds(context));
  EXPECT_TRUE(list[1]->Holds(context)) << "negated: the test fails for an empty id";
  EXPECT_FALSE(*list[0] == *list[1]);
}

}  // namespace
}  // namespace riposte
