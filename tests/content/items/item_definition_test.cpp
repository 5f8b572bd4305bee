// Item definitions: reading, levels, lineage, derived variants, inheritance and the three layers
// of the definition list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/content_hosts.h"
#include "content/fight/rule_conditions.h"
#include "content/fight/rule_records.h"
#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "content/rules/rule_hooks.h"
#include "content/rules/rule_state.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// Loads small XML documents into the shared record list and checks the definitions that come out.
// The list has three layers: base definitions, active entries that offer a base or variants
// derived from it, and overrides from a patch. Entries and overrides refer to bases by name, so
// the tests load the base layer first. Helpers parse with comments kept, so the readers meet
// comment nodes between and inside the elements and have to pass over them.
constexpr unsigned kKeepComments = pugi::parse_default | pugi::parse_comments;

class ItemDefinitionTest : public ::testing::Test {
 protected:
  void SetUp() override { RecordList::Instance().Clear(); }
  // Some tests install rule hooks that fake a level or a worn set. Dropping them here keeps those
  // answers out of the next test.
  void TearDown() override {
    RecordList::Instance().Clear();
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = nullptr; });
  }

  // Loads the definitions section and returns the list.
  RecordList& LoadBase(const char* text) {
    // EXPECT is used because the function returns a value, and the ASSERT macros only compile in
    // functions returning void.
    EXPECT_TRUE(base_.load_string(text, kKeepComments)) << text;
    RecordList::Instance().LoadDefinitions(base_.document_element());
    return RecordList::Instance();
  }
  void LoadActive(const char* text) {
    EXPECT_TRUE(active_.load_string(text, kKeepComments)) << text;
    RecordList::Instance().LoadActive(active_.document_element());
  }
  // With clearFirst the existing overrides are dropped before reading. With replace a new override
  // takes the place of one with the same id; without it both are kept in order. The patch document
  // ends with this call, so later checks rely only on what the override objects hold themselves.
  void LoadPatch(const char* text, bool clearFirst, bool replace) {
    pugi::xml_document patch;
    EXPECT_TRUE(patch.load_string(text, kKeepComments)) << text;
    RecordList::Instance().LoadOverrides(patch.document_element(), clearFirst, replace);
  }

  // Kept as members because the base definitions still point at their elements after loading.
  // Loading a second text into the same document would invalidate those nodes.
  pugi::xml_document base_;
  pugi::xml_document active_;
};

TEST_F(ItemDefinitionTest, LevelComesFromTheLevelVariable) {
  struct Case {
    const char* element;
    int level;
  };
  // The variable is cut toward zero before the offset is added: 3.9 gives 3 + 2 = 5, and -3.9
  // gives -3 + 2 = -1. Text that is not a number counts as 0, leaving the offset of 2. When the
  // variable is absent or no level variable is named, the level is 0 and the offset is ignored.
  const Case cases[] = {
      {"<item name='a' levelVar='lvl' levelOffset='2'><vars lvl='3.9'/></item>", 5},
      {"<item name='a' levelVar='lvl' levelOffset='2'><vars lvl='-3.9'/></item>", -1},
      {"<item name='a' levelVar='lvl' levelOffset='2'><vars lvl='high'/></item>", 2},
      {"<item name='a' levelVar='lvl' levelOffset='2'><vars other='9'/></item>", 0},
      {"<item name='a' levelOffset='2'/>", 0},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.element));
    ItemDefinition definition;
    definition.Load(doc.document_element());
    EXPECT_EQ(definition.level, c.level) << c.element;
  }
}

TEST_F(ItemDefinitionTest, LineageTextsAndPerkKind) {
  RecordList& list = LoadBase(
      "<items><item name='fist'/><item name='claw' lineage='fist|beast' kind='setPerk' set='wild'"
      " title='Claw'/></items>");
  const ItemDefinitionPtr fist = list.FindById("fist");
  // Without a lineage attribute the list starts with an empty id, and the item's own name follows.
  // That empty entry is why IsA of an empty string holds here.
  EXPECT_EQ(fist->lineage, (std::vector<std::string>{"", "fist"}));
  EXPECT_TRUE(fist->IsA(""));
  EXPECT_TRUE(fist->IsA("fist"));
  EXPECT_FALSE(fist->IsA("claw"));
  EXPECT_TRUE(fist->plainPerk);
  EXPECT_FALSE(fist->text1.has_value());
  EXPECT_EQ(fist->text2, "");
  EXPECT_FLOAT_EQ(fist->GetSetFactor(), 1.0f);
  const ItemDefinitionPtr claw = list.FindById("claw");
  // The attribute is split at the bars and the item's own name is appended last.
  EXPECT_EQ(claw->lineage, (std::vector<std::string>{"fist", "beast", "claw"}));
  EXPECT_TRUE(claw->IsA("beast"));
  EXPECT_FALSE(claw->plainPerk);
  EXPECT_EQ(claw->text2, "Claw");
  // Asking for a variable that is not set gives back its name, not an empty string.
  EXPECT_EQ(claw->GetVariable("missing"), "missing");

  struct Equipped : RuleHooks {
    bool IsSetEquipped(const std::string& set) const override { return set == "wild"; }
  };
  // A set perk counts half while its set is not worn and fully once it is. The factor is worked
  // out at each call, so the same object answers 1 after the hooks change. A plain perk stays at
  // 1, as checked above.
  EXPECT_FLOAT_EQ(claw->GetSetFactor(), 0.5f);
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = std::make_shared<Equipped>(); });
  EXPECT_FLOAT_EQ(claw->GetSetFactor(), 1.0f);
}

TEST_F(ItemDefinitionTest, StatsAreTheNamedValuesTheElementCarries) {
  pugi::xml_document values;
  ASSERT_TRUE(values.load_string("<values><v id='power'/><v id='health'/></values>"));
  // The registry must be filled before the definition is loaded, since it decides which attributes
  // count as stats. Here health is registered and present, power is registered but absent, and
  // speed is present but not registered, so only health applies.
  RuleState::ValueRegistry().Load(values.document_element());
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<item name='belt' health='10' speed='4'/>"));
  ItemDefinition definition;
  definition.Load(doc.document_element());
  int32_t value = 0;
  EXPECT_TRUE(definition.stats.Apply("health", value, false, false));
  EXPECT_EQ(value, 10);
  EXPECT_FALSE(definition.stats.Apply("power", value, false, false));
  EXPECT_FALSE(definition.stats.Apply("speed", value, false, false));
}

TEST_F(ItemDefinitionTest, VariablesReachTheRulesButNotTheRuleElementItself) {
  RecordList& list = LoadBase(
      "<items><item name='burn' title='_x'><vars x='0.15'/>"
      "<rule id='_x'><conditions><chance chance='_x'/><chance chance='_y'/></conditions></rule>"
      "<entries><entry value='_x' other='_none'/></entries></item></items>");
  const ItemDefinitionPtr burn = list.FindById("burn");
  ASSERT_EQ(burn->GetRules().size(), 1u);
  const RuleDef& rule = *burn->GetRules()[0];
  // Substitution starts below the rule element: its own id keeps the placeholder although a
  // variable x exists, while the conditions inside get 0.15.
  EXPECT_EQ(rule.GetId(), "_x");
  ASSERT_EQ(rule.GetConditions().size(), 2u);
  auto chance = std::dynamic_pointer_cast<ChanceCondition>(rule.GetConditions()[0]);
  ASSERT_NE(chance, nullptr);
  EXPECT_EQ(chance->probability->Render(false).text.value_or(""), "0.15");
  // A placeholder without a variable is replaced by its name.
  auto missing = std::dynamic_pointer_cast<ChanceCondition>(rule.GetConditions()[1]);
  EXPECT_EQ(missing->probability->Render(false).text.value_or(""), "y");
  // The item's title is not substituted either.
  EXPECT_EQ(burn->text2, "_x");
  ASSERT_EQ(burn->entries.size(), 1u);
  EXPECT_EQ(*burn->entries[0].Find("value"), "0.15");
  // The kept element is the one read, before substitution.
  EXPECT_STREQ(burn->GetElement().child("rule").child("conditions").child("chance").attribute("chance").value(),
               "_x");
}

TEST_F(ItemDefinitionTest, ChanceFormulasAskTheirDefinition) {
  struct Level : RuleHooks {
    int GetLevel() const override { return 2; }
  };
  // The hooks are in place before the item is loaded and rendered; the formula then takes the
  // player's level of 2 from them.
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = std::make_shared<Level>(); });
  RecordList& list = LoadBase(
      "<items><item name='luck'><rule id='r'><conditions><chance chance='?level[].player'/>"
      "</conditions></rule></item></items>");
  auto chance =
      std::dynamic_pointer_cast<ChanceCondition>(list.FindById("luck")->GetRules()[0]->GetConditions()[0]);
  ASSERT_NE(chance, nullptr);
  EXPECT_EQ(chance->probability->Render(false).text.value_or(""), "2");
}

TEST_F(ItemDefinitionTest, DerivedVariantsOverrideOnlyTheirOwnCopy) {
  RecordList& list = LoadBase(
      "<items><item name='sword' levelVar='lvl'><vars lvl='1' dmg='5'/></item>"
      "<item name='axe'><vars lvl='1'/><entries><entry kind='base'/></entries></item></items>");
  pugi::xml_document overrides;
  ASSERT_TRUE(overrides.load_string(
      "<o><vars lvl='4'/><entries><entry kind='extra'/></entries></o>"));
  const pugi::xml_node vars = overrides.document_element().child("vars");
  const pugi::xml_node extra = overrides.document_element().child("entries");

  const ItemDefinitionPtr sword = list.FindById("sword");
  sword->amount = 7;
  // The variant starts with the base variables and lays the overrides on top: lvl goes from 1 to
  // 4, dmg stays 5, and the level is worked out again from the new lvl.
  const ItemDefinitionPtr strong = sword->ApplyTemplate(vars, extra);
  EXPECT_EQ(strong->GetVariable("lvl"), "4");
  EXPECT_EQ(strong->GetVariable("dmg"), "5");
  EXPECT_EQ(strong->level, 4);
  EXPECT_TRUE(strong->derived);
  EXPECT_EQ(strong->amount, 7);
  // Amount is carried over to the variant, but the source element is not, so a derived definition
  // has no node to go back to.
  EXPECT_FALSE(strong->GetElement());
  // The sword has no entries of its own, so the extra ones are taken.
  ASSERT_EQ(strong->entries.size(), 1u);
  EXPECT_EQ(*strong->entries[0].Find("kind"), "extra");
  EXPECT_EQ(sword->GetVariable("lvl"), "1");
  EXPECT_EQ(sword->level, 1);

  // The base's own entry list wins over the extra one.
  const ItemDefinitionPtr axe = list.FindById("axe")->ApplyTemplate(pugi::xml_node(), extra);
  ASSERT_EQ(axe->entries.size(), 1u);
  EXPECT_EQ(*axe->entries[0].Find("kind"), "base");

  // A variant of a variant still starts from the base list's definition.
  const ItemDefinitionPtr again =
      strong->ApplyTemplateValues({{"dmg", "9"}}, pugi::xml_node());
  // The variant strong had lvl 4, yet the result shows 1: the starting point is looked up by id in
  // the base list, so changes made by an earlier variant are lost.
  EXPECT_EQ(again->GetVariable("lvl"), "1");
  EXPECT_EQ(again->GetVariable("dmg"), "9");

  // An id the list does not know gives a definition of the overrides alone.
  ItemDefinition stray;
  stray.id = "ghost";
  const ItemDefinitionPtr ghost = stray.ApplyTemplateValues({{"lvl", "2"}}, pugi::xml_node());
  EXPECT_EQ(ghost->GetVariable("lvl"), "2");
  // With no base to copy from, even the id of the object asked is not passed on.
  EXPECT_EQ(ghost->GetId(), "");
}

TEST_F(ItemDefinitionTest, InheritanceFollowsTheLineage) {
  RecordList& list = LoadBase(
      "<items><item name='a'><vars x='1' y='1'/><rule id='ra'/><entries><entry n='a'/></entries>"
      "</item><item name='b' lineage='a'><vars y='2'/></item>"
      "<item name='c' lineage='b|c'><rule id='rc'/></item>"
      "<item name='loop1' lineage='loop2'/><item name='loop2' lineage='loop1'/></items>");
  // Ancestors are built for all definitions before anything is inherited, because the inheriting
  // calls below walk that list.
  for (const auto& definition : list.GetAll()) definition->BuildAncestors();
  const ItemDefinitionPtr c = list.FindById("c");
  // The own name in c's lineage is left out; b leads to a, and a, having no lineage, contributes
  // the empty id. For the loop, loop2 points back at loop1 itself, so the walk stops after one
  // step.
  EXPECT_EQ(c->ancestors, (std::vector<std::string>{"b", "a", ""}));
  EXPECT_EQ(list.FindById("loop1")->ancestors, (std::vector<std::string>{"loop2"}));
  c->InheritEffects();
  ASSERT_EQ(c->GetRules().size(), 2u);
  // The definition's own rule rc stays first and the inherited one is appended behind it.
  EXPECT_EQ(c->GetRules()[1]->GetId(), "ra");
  EXPECT_EQ(c->FindEffect("ra"), c->GetRules()[1].get()) << "an inherited effect is found by its name";
  EXPECT_EQ(c->FindEffect("RA"), nullptr) << "names compare exactly";
  EXPECT_EQ(c->FindEffect(""), nullptr);
  // Only the ids of the lineage itself hand over variables, and an element is read last.
  pugi::xml_document vars;
  ASSERT_TRUE(vars.load_string("<vars z='3'/>"));
  c->InheritVariables(vars.document_element());
  // Variable x belongs to a, which is an ancestor of c but not named in its lineage, so it stays
  // unset and its name comes back. From b, which is named, y arrives as 2.
  EXPECT_EQ(c->GetVariable("x"), "x");
  EXPECT_EQ(c->GetVariable("y"), "2");
  EXPECT_EQ(c->GetVariable("z"), "3");
  c->InheritEntries(pugi::xml_node());
  // Entries do reach past the direct lineage: b has none, so the one found comes from a.
  ASSERT_EQ(c->entries.size(), 1u);
  EXPECT_EQ(*c->entries[0].Find("n"), "a");
}

TEST_F(ItemDefinitionTest, ActiveEntriesOfferBasesAndVariants) {
  engine::LogCapture log;
  RecordList& list = LoadBase(
      "<items><!-- the base list may carry notes --><item name='gloves' title='Gloves'/>"
      "<item name='gloves' title='Second'/><item name='belt'/><item name='ring'/>"
      "<item name='hat'/></items>");
  // Both gloves are kept in the list, while the comment node adds nothing; lookup by id returns
  // the first of them.
  ASSERT_EQ(list.GetAll().size(), 5u);
  EXPECT_EQ(list.FindById("gloves")->text2, "Gloves");
  EXPECT_EQ(std::count_if(list.GetAll().begin(), list.GetAll().end(),
                          [](const ItemDefinitionPtr& d) { return d->GetId() == "gloves"; }),
            2);
  LoadActive(
      "<items><!-- notes between entries --><entry name='gloves' amount='3' tag='new'/>"
      "<entry name='belt' title='Belts'><variant variant='2' title='Gold'><vars v='1'/></variant>"
      "<variant variant='1'/><other/></entry>"
      "<entry name='ring'><vars v='2'/><variant variant='5'/></entry>"
      "<entry name='hat'><!-- only a note --></entry>"
      "<entry name='missing'/><entry name=''/></items>");
  const auto& active = list.GetActive();
  // One gloves base, two belt variants, and for ring its own override plus variant 5 make five.
  // The unknown and the empty name add nothing.
  ASSERT_EQ(active.size(), 5u);
  // Without children the base object itself is offered.
  EXPECT_EQ(active[0], list.FindById("gloves"));
  // Since the base object itself is offered, the entry's amount and tag are written straight into
  // it and show up in the base list.
  EXPECT_EQ(list.FindById("gloves")->amount, 3);
  EXPECT_EQ(*list.FindById("gloves")->text5, "new");
  // Variants only, the parent entry's title over the variant's.
  EXPECT_EQ(active[1]->variant, 2);
  EXPECT_EQ(active[1]->text2, "Belts");
  EXPECT_EQ(active[2]->variant, 1);
  EXPECT_EQ(list.FindActive("belt", 1), active[2]);
  EXPECT_EQ(list.FindActive("belt", -1), active[1]);
  // A number of -1 takes the first match whatever its variant, but 0 is an exact number that no
  // belt variant carries.
  EXPECT_EQ(list.FindActive("belt", 0), nullptr);
  // The entry's own override section, then its variant.
  EXPECT_EQ(active[3]->GetVariable("v"), "2");
  EXPECT_EQ(active[4]->variant, 5);
  // The comment counts as a child, so the entry is not treated as plain and the base is not
  // offered; with no variants in it, nothing is.
  EXPECT_EQ(list.FindAllActive("hat").size(), 0u);
  // Names without a base definition are skipped without logging an error.
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(ItemDefinitionTest, OverridesReplaceOrStackPerId) {
  RecordList& list = LoadBase("<items><item name='gloves'><vars p='1'/></item></items>");
  LoadActive("<items><entry name='gloves'/></items>");
  const char* patch =
      "<patch><!-- n --><entry name='gloves'><vars p='2'/></entry><entry name='gloves'/>"
      "<entry name='nobody'><vars p='3'/></entry></patch>";
  LoadPatch(patch, true, true);
  LoadPatch("<patch><entry name='gloves'><vars p='4'/></entry></patch>", false, true);
  // The childless gloves entry and the unknown nobody produce no override, so the first patch
  // leaves one, and the second load replaces it with p at 4.
  ASSERT_EQ(list.GetOverrides().size(), 1u);
  EXPECT_EQ(list.FindOverride("gloves")->GetVariable("p"), "4");
  LoadPatch(patch, true, false);
  LoadPatch("<patch><entry name='gloves'><vars p='4'/></entry></patch>", false, false);
  // Now the two gloves overrides stand side by side. Lookups take the earliest, so p is 2 until
  // that one is removed.
  ASSERT_EQ(list.GetOverrides().size(), 2u);
  EXPECT_EQ(list.FindOverride("gloves")->GetVariable("p"), "2");
  EXPECT_EQ(list.FindProduct("gloves")->GetVariable("p"), "2");
  // Only the first match goes, which uncovers the later override with p at 4.
  list.RemoveOverride("gloves");
  EXPECT_EQ(list.FindOverride("gloves")->GetVariable("p"), "4");
  list.Overrides.clear();
  // With no override left, FindProduct returns the very object of the base list.
  EXPECT_EQ(list.FindProduct("gloves"), list.FindById("gloves"));
}

// The name lookups read the active list (with a variant number) and the override list; the
// base list is only reached through FindById.
TEST_F(ItemDefinitionTest, NameLookupsReadTheActiveAndOverrideLists) {
  RecordList& list = LoadBase("<items><item name='belt'/><item name='hat'/></items>");
  // The base list already knows belt, but nothing is active yet, so this lookup finds nothing.
  EXPECT_EQ(list.FindNamedNumbered("belt", -1), nullptr);
  LoadActive(
      "<items><entry name='belt'><variant variant='2'/><variant variant='0'/></entry>"
      "<entry name='hat'/></items>");
  const auto& active = list.GetActive();
  ASSERT_EQ(active.size(), 3u);
  struct Case {
    const char* name;
    int number;
    ItemDefinitionPtr expected;
  };
  // Variants keep document order, so -1 gives variant 2, the first listed. Names are case
  // sensitive. The plain hat entry offers its base, whose variant number is 0, so asking for 0
  // finds it.
  const Case cases[] = {{"belt", -1, active[0]}, {"belt", 0, active[1]}, {"belt", 2, active[0]},
                        {"belt", 5, nullptr},    {"Belt", -1, nullptr},  {"hat", 0, active[2]}};
  for (const Case& c : cases) {
    EXPECT_EQ(list.FindNamedNumbered(c.name, c.number), c.expected) << c.name << " " << c.number;
  }
  EXPECT_EQ(list.FindAllNamed("belt"), (std::vector<ItemDefinitionPtr>{active[0], active[1]}));
  EXPECT_TRUE(list.FindAllNamed("nobody").empty());

  EXPECT_EQ(list.FindNamed("hat"), nullptr);
  EXPECT_FALSE(list.RemoveNamed("hat"));
  // Stacking is needed here: with replace set, the second hat would take the place of the first
  // and there would be only one to remove.
  LoadPatch("<patch><entry name='hat'><vars p='1'/></entry><entry name='hat'><vars p='2'/>"
            "</entry></patch>",
            true, false);
  ASSERT_EQ(list.GetOverrides().size(), 2u);
  EXPECT_EQ(list.FindNamed("hat")->GetVariable("p"), "1");
  // Each call removes one override, the earliest, and returns true only if it found one; the third
  // call below has nothing left.
  EXPECT_TRUE(list.RemoveNamed("hat"));
  EXPECT_EQ(list.FindNamed("hat")->GetVariable("p"), "2");
  EXPECT_TRUE(list.RemoveNamed("hat"));
  EXPECT_FALSE(list.RemoveNamed("hat"));
  // The base definitions stay whatever the overrides do.
  EXPECT_NE(list.FindById("hat"), nullptr);
}

TEST_F(ItemDefinitionTest, CurveUsesTheGeneratorParameters) {
  // This is a reference to the array in RuleState, not a copy, so the static Curve sees the values
  // written here.
  float (&p)[3] = RuleState::GeneratorParameters();
  p[0] = 0.5f;
  p[1] = 2.0f;
  p[2] = 3.0f;
  // With these parameters an input of 2 gives 2, while 0 and -2 both give 1: a negative input does
  // not push the result below its value at 0.
  EXPECT_FLOAT_EQ(ItemDefinition::Curve(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(ItemDefinition::Curve(2.0f), 2.0f);
  EXPECT_FLOAT_EQ(ItemDefinition::Curve(-2.0f), 1.0f);
}

}  // namespace
}  // namespace riposte
