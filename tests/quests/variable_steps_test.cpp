// The value steps as the profile, the stage and the registry show them afterwards: variables in
// their three scopes, named profile entries, the upgrade switch, the cleared timer, a disabled
// recipe and a hint marked before the hub hears of it.
#include "quests/internal/steps/variable_steps.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "content/config/object_registry.h"
#include "content/rules/perk_scheme.h"
#include "quests/feature_hints.h"
#include "quests/quest_stage.h"
#include "tests/quests/step_kind_fixture.h"

namespace riposte {
namespace {

using VariableStepsTest = testing::StepKindTest;

std::string VariableValue(PlayerProfile& profile, const std::string& name, int scope) {
  ScriptVariablePtr variable = profile.GetVariable(std::string(PlayerProfile::kVariablePrefix) + name, scope);
  return variable ? variable->GetValue() : "<none>";
}

// Counts the var elements at any depth under the profile's element, whatever their names, so a
// second entry for the same variable would show up.
int SavedVariableElements(PlayerProfile& profile) {
  return static_cast<int>(profile.element().select_nodes(".//var").size());
}

TEST_F(VariableStepsTest, AVariableGoesToItsScopeAndOnlyTheSavedOneAsksForASave) {
  struct Case {
    const char* scopeAttribute;
    int scope;
    bool saveRequested;
  };
  // No scope and an unknown scope word both end in the saved scope 0. Three of the cases therefore
  // write n0 with the same value, and each of them still asks for a save.
  const std::vector<Case> cases{{"", 0, true}, {" scope='profile'", 0, true}, {" scope='temporary'", 1, false},
                                {" scope='other'", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scopeAttribute);
    // Without this the temporary case would still see the save request left by the case before it.
    profile().MarkClean();
    Run(std::string("<setVariable name='n") + std::to_string(c.scope) + "' value='007'" + c.scopeAttribute + "/>");
    // A rendering that is a number is stored as the number's own text.
    EXPECT_EQ(VariableValue(profile(), "n" + std::to_string(c.scope), c.scope), "7");
    EXPECT_EQ((profile().GetState() == StoredData::kSaveRequested), c.saveRequested);
  }
  EXPECT_EQ(finished, 4);
}

TEST_F(VariableStepsTest, TheSameVariableTwiceChangesTheFirstAndAStageVariableIsTheRunningStages) {
  Run("<setVariable name='coins' value='1'/>");
  // The new value is no number, so it is kept as it was written; it replaces the 1 in the existing
  // element.
  Run("<setVariable name='coins' value='two'/>");
  EXPECT_EQ(VariableValue(profile(), "coins", 0), "two");
  EXPECT_EQ(SavedVariableElements(profile()), 1);

  // Without a running stage nothing is kept, and the step still finishes.
  Run("<setVariable name='local' value='3' scope='stage'/>");
  EXPECT_EQ(finished, 3);
  QuestStage* stage = AddStage("<stage name='s1'><steps><showCard/></steps></stage>");
  // The stage scope needs a running stage; adding the stage to the runtime does not start it.
  stage->Start(ScriptRuntime::Instance().Variables);
  Run("<setVariable name='local' value='3' scope='stage'/>");
  // A stage's own variables carry the same prefix as the profile's.
  const std::string* local = stage->GetLocal(std::string(PlayerProfile::kVariablePrefix) + "local");
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(*local, "3");
}

TEST_F(VariableStepsTest, AProfileEntryIsWrittenAsWrittenAndOverwritten) {
  // The value is stored as plain text: an expression that other steps would render to 3 is kept
  // letter for letter.
  Run("<profileAttribute name='seenShop' value='?add[1,2]'/>");
  EXPECT_EQ(profile().GetNamedValue("seenShop"), "?add[1,2]");
  Run("<profileAttribute name='seenShop' value='2'/>");
  EXPECT_EQ(profile().GetNamedValue("seenShop"), "2");
  EXPECT_TRUE((profile().GetState() == StoredData::kSaveRequested));
}

TEST_F(VariableStepsTest, AProfileEntryWhoseNameIsNoElementNameIsRefused) {
  for (const char* name : {"", "1st", "a b", "xmlThing", "a<b"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ProfileAttributeStep::IsElementName(name));
    // The name with the angle bracket has to be escaped, or the step's own element would not
    // parse. The parser turns it back, so the step sees the raw name.
    Run(std::string("<profileAttribute value='1' name='") + (std::string(name) == "a<b" ? "a&lt;b" : name) + "'/>");
  }
  // Dots, hyphens and digits are fine after the first letter; a leading digit, a space or a
  // leading "xml" is not.
  EXPECT_TRUE(ProfileAttributeStep::IsElementName("shop.seen-2"));
  // A counter is saved as an attribute by its name: one that cannot be is refused too.
  Run("<addCurrency type='tour_i&gt;ems' value='1'/>");
  EXPECT_EQ(profile().GetCounter("tour_i>ems"), 0);
  // The saved profile still reads as a document.
  pugi::xml_document copy;
  std::string text;
  struct Writer : pugi::xml_writer {
    std::string* out;
    void write(const void* data, size_t size) override { out->append(static_cast<const char*>(data), size); }
  } writer;
  writer.out = &text;
  // Prints the profile and parses the text again. A refused name that had slipped in as an element
  // or an attribute would produce text that does not load.
  profile().element().print(writer);
  EXPECT_TRUE(copy.load_string(text.c_str())) << "[" << text << "]";
  // A refused step still finishes: five profile entries and one counter make 6.
  EXPECT_EQ(finished, 6);
}

TEST_F(VariableStepsTest, TheUpgradeSwitchTheTimerAndTheLogLineFinishAtOnce) {
  // Gives the timer a value other than 0, so that the clearing can be seen.
  profile().SetDeadline(kNow + 500);
  Run("<enableItemUpgrades/>");
  Run("<clearProfileValue/>");
  Run("<logInfo name='?add[1,2]'/>");
  Run("<expandText first='?add[1,2]' third='x'/>");
  EXPECT_TRUE(profile().IsShowUpgrades());
  EXPECT_EQ(profile().GetDeadline(), 0);
  EXPECT_EQ(hooks->inventoryRefreshes, 1);
  EXPECT_EQ(finished, 4);
}

TEST_F(VariableStepsTest, ADisabledRecipeIsOfferedForNoItemAndAnUnknownNameChangesNothing) {
  pugi::xml_document registry;
  ASSERT_TRUE(registry.load_string("<registry><recipes><recipe name='polish'/></recipes></registry>"));
  // The registry is a shared instance and is handed the address of a local document, so it is
  // emptied before the test ends. The recipe pointer is of no use after that.
  ObjectRegistry::Instance().Load(&registry);
  PerkScheme* recipe = ObjectRegistry::Instance().FindRecipe("polish");
  ASSERT_NE(recipe, nullptr);
  // The unknown name comes first, while the recipe is still enabled, so a step that disabled the
  // wrong entry would be noticed.
  Run("<disableRegistryEntry name='nothing'/>");
  EXPECT_FALSE(recipe->disabled);
  Run("<disableRegistryEntry name='polish'/>");
  EXPECT_TRUE(recipe->disabled);
  EXPECT_EQ(finished, 2);
  ObjectRegistry::Instance().Clear();
}

// Pins the order inside the step: it marks the hint, then finishes, then refreshes the hub. The
// handler notes the state at the moment of the finish, where the hint is already marked and the
// hub count is still 0; only after Start returns is the count 1.
TEST_F(VariableStepsTest, AHintIsMarkedBeforeTheHubIsUpdated) {
  const std::string name(FeatureHints::NameOf(1));
  ScriptedStep* step = Load("<markHintShown value='" + name + "'/>");
  bool markedAtFinish = false;
  // Starts at -1 so that a handler that never ran is not taken for a hub count of 0.
  int hubAtFinish = -1;
  step->AddHandler(ScriptedStep::kCompleted, StepChain::Callback(step, [&](StepData) {
                     markedAtFinish = FeatureHints::IsShownByName(name);
                     hubAtFinish = hooks->hubRefreshes;
                   }));
  step->Start(std::make_shared<StageVariables>());
  EXPECT_TRUE(markedAtFinish);
  EXPECT_EQ(hubAtFinish, 0);
  EXPECT_EQ(hooks->hubRefreshes, 1);
  // An unknown name marks nothing; the hub still hears.
  Run("<markHintShown value='no such hint'/>");
  EXPECT_EQ(hooks->hubRefreshes, 2);
}

}  // namespace
}  // namespace riposte
