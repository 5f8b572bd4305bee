// The behaviour conditions are the fight definitions' trigger entries: a move's trigger section
// read from a definitions document and the condition list reader give the same classes in the
// same order, kind 15 checks the subject's definition records, and a fired kind-15 entry still
// matches the fight's entries by code as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/fight/behaviour_conditions.h"
#include "content/fight/definition_names.h"
#include "content/moves/move_data.h"
#include "tests/content/fight/fight_fakes.h"

namespace riposte {
namespace {

using testing::Xml;
namespace n = fight_names;

std::string Element(int kind, const std::string& attributes = "") {
  const std::string word =
      kind == 1 ? std::string(n::kTriggerFirstElement) : TriggerEntry::NameOf(kind);
  return "<" + word + (attributes.empty() ? "" : " " + attributes) + "/>";
}

// Which class of the family an entry is.
std::string ClassOf(const BehaviourCondition& entry) {
  if (const auto* first = dynamic_cast<const FirstTrigger*>(&entry))
    return "first/" + std::to_string(first->counter);
  if (dynamic_cast<const AnyValueTrigger*>(&entry)) return "any";
  if (dynamic_cast<const NameListTrigger*>(&entry)) return "tags";
  if (dynamic_cast<const AttackIntervalTrigger*>(&entry)) return "interval";
  if (dynamic_cast<const DefinitionPresentCondition*>(&entry)) return "definition";
  return "base";
}

struct DefinitionSubject : TriggerSubject {
  const std::vector<std::string>* DefinitionIds() const override { return &ids; }
  std::vector<std::string> ids;
};

class BehaviourConditionsTest : public ::testing::Test {
 protected:
  void TearDown() override { FightStatics::Clear(); }
};

TEST_F(BehaviourConditionsTest, TheMoveTriggerSectionAndTheConditionListGiveOneFamilyInOrder) {
  // All twelve element names (a comment among them), then the words of kinds 4, 5 and 8, the
  // table's own word for kind 1 and an unknown name: those five have no class.
  std::string section = "<triggers>" + Element(1, "name='2'") + Element(2) + "<!-- c -->";
  for (int kind : {3, 10, 9, 12, 11, 6, 7, 13, 14, 15}) section += Element(kind);
  section += Element(4) + Element(5) + Element(8) + "<" + TriggerEntry::NameOf(1) + "/><bogus/>";
  section += "</triggers>";
  Xml file(("<fight_definitions><templates/><moves><move name='m'>" + section +
            "</move></moves><handlers/></fight_definitions>")
               .c_str());
  FightStatics::ReloadFrom(file.doc);
  ASSERT_EQ(FightStatics::Moves().size(), 1u);
  Xml alone(section.c_str());
  std::vector<BehaviourConditionPtr> conditions;
  BehaviourConditionFactory::ReadList(alone.root(), conditions);

  struct Want {
    int kind;
    const char* cls;
  };
  const Want wants[] = {{1, "first/0"}, {2, "base"},      {3, "any"},      {10, "tags"},
                        {9, "base"},    {12, "interval"}, {11, "interval"}, {6, "base"},
                        {7, "base"},    {13, "base"},     {14, "base"},     {15, "definition"}};
  for (const auto* list : {&FightStatics::Moves()[0]->Components.KeyedEntries, &conditions}) {
    ASSERT_EQ(list->size(), std::size(wants));
    for (size_t i = 0; i < std::size(wants); ++i) {
      EXPECT_EQ((*list)[i]->GetCode(), wants[i].kind) << i;
      EXPECT_EQ(ClassOf(*(*list)[i]), wants[i].cls) << i;
    }
  }
  EXPECT_EQ(conditions[0]->GetName(), "2") << "the common texts are read after creation";
}

TEST_F(BehaviourConditionsTest, ADefinitionIsPresentWhenSomeRecordOfTheSubjectNamesIt) {
  struct Case {
    std::string attributes;
    std::vector<std::string> ids;
    bool holds;
  };
  const Case cases[] = {
      {"name='burn'", {"guard", "burn"}, true},
      {"name='burn'", {"guard"}, false},
      {"name='burn'", {"Burn"}, false},  // exact comparison
      {"", {"guard"}, false},
      {"", {"guard", ""}, true},
      {"invert='true'", {}, true},
      {"name='burn' invert='1'", {"burn"}, false},
  };
  for (const Case& c : cases) {
    Xml xml(("<c>" + Element(15, c.attributes) + "</c>").c_str());
    std::vector<BehaviourConditionPtr> list;
    BehaviourConditionFactory::ReadList(xml.root(), list);
    ASSERT_EQ(list.size(), 1u) << c.attributes;
    const auto& condition = static_cast<const DefinitionPresentCondition&>(*list[0]);
    DefinitionSubject subject;
    subject.ids = c.ids;
    EXPECT_EQ(condition.Holds(&subject), c.holds) << c.attributes;
  }
  // Without a subject, or one without records, no record names the id.
  Xml inverted(Element(15, "invert='true'").c_str());
  auto condition = TriggerEntry::Create(inverted.root());
  condition->Load(inverted.root());
  const auto& present = static_cast<const DefinitionPresentCondition&>(*condition);
  const BehaviourContext bare;
  EXPECT_TRUE(present.Holds(nullptr));
  EXPECT_TRUE(present.Holds(&bare));
}

TEST_F(BehaviourConditionsTest, AFiredKindFifteenEntryStillMatchesByCodeWhateverTheRecords) {
  Xml wanted_xml(Element(15, "name='up'").c_str());
  auto wanted = TriggerEntry::Create(wanted_xml.root());
  wanted->Load(wanted_xml.root());
  TriggerEntry fired(15);
  fired.SetName("other");
  DefinitionSubject subject;
  fired.subject = &subject;
  EXPECT_TRUE(wanted->Equals(fired));
  EXPECT_FALSE(wanted->Equals(TriggerEntry(14)));
}

}  // namespace
}  // namespace riposte
