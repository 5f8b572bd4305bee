// The steps that change saved state in one go: timers end where the clock says, the content
// pick takes the first smallest number, switches and texts change once and save only on a change,
// and the two finishing-only kinds keep off the common start.
#include "quests/internal/steps/profile_item_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "generic/profile_timers.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/profile_settings.h"
#include "tests/quests/step_kind_fixture.h"
#include "ui/widgets/screen_note_list.h"

namespace riposte {
namespace {

using ProfileItemStepsTest = testing::StepKindTest;

// Runs each kind of step once or more against the fixture's profile and fixed clock, then reads
// the result from the profile, the recorded hook calls or the XML nodes a save would hold. Most
// tests repeat a step with a second input to show that nothing is saved or refreshed when nothing
// changes. The finished count is checked as well, because a step with nothing to do must still let
// its chain go on. Shared lists and catalogs are reset by the tests that fill them.
TEST_F(ProfileItemStepsTest, ATimerEndsTheRenderedWholeSecondsAfterTheClockAndReplacesItsName) {
  struct Case {
    const char* value;
    std::int64_t added;
  };
  // Fractions are cut off, so 2.9 adds 2 seconds. Empty or unreadable text adds 0, which leaves a
  // timer that ends at the current time.
  for (const Case& c : std::vector<Case>{{"3600", 3600}, {"2.9", 2}, {"", 0}, {"not a number", 0}}) {
    SCOPED_TRACE(c.value);
    Run(std::string("<setTimer name='bonus' value='") + c.value + "'/>");
    auto timer = profile().GetValueStore().FindByName("bonus");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->deadline(), kNow + c.added);
  }
  // The four runs used one name, so the store must hold a single timer under it, not four.
  int named = 0;
  for (const auto& timer : profile().GetValueStore().timers()) named += timer && timer->name() == "bonus";
  EXPECT_EQ(named, 1);
  EXPECT_EQ(finished, 4);
}

// Only card1 entries compete. In the first case d has the smallest number, 1, but belongs to
// card2; b and c tie at 2 and the earlier one wins. A list with only card2 gives an empty choice,
// which is still passed on to the hooks.
TEST_F(ProfileItemStepsTest, TheContentPickTakesTheFirstSmallestNumberOfTheFirstCategory) {
  using Entry = StepHooks::ContentListEntry;
  struct Case {
    std::vector<Entry> entries;
    std::string chosen;
  };
  const std::vector<Case> cases{
      {{{"a", "card1", 5.0f}, {"b", "card1", 2.0f}, {"c", "card1", 2.0f}, {"d", "card2", 1.0f}}, "b"},
      {{{"d", "card2", 1.0f}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    hooks->contentList = c.entries;
    Run("<selectContentEntry/>");
    EXPECT_EQ(hooks->firstSelections.back(), c.chosen);
  }
  EXPECT_EQ(finished, 3);
}

TEST_F(ProfileItemStepsTest, TheSecondSwitchTurnsOnOnceAndRefreshesTheInventoryOnlyThen) {
  Run("<enableSecondSwitch/>");
  EXPECT_TRUE(profile().IsPanelSwitch());
  Run("<enableSecondSwitch/>");
  // The second run finds the switch already on, so the count stays at 1 although both runs finish.
  EXPECT_EQ(hooks->inventoryRefreshes, 1);
  EXPECT_EQ(finished, 2);
}

TEST_F(ProfileItemStepsTest, TheTutorialTextSavesOnlyWhenItChanges) {
  Run("<setTutorialText value='skip'/>");
  EXPECT_EQ(profile().GetOptions().GetText(), "skip");
  EXPECT_TRUE(profile().IsDirty());
  // Without this the mark left by the first run would hide whether the second one saved.
  profile().MarkClean();
  Run("<setTutorialText value='skip'/>");
  EXPECT_FALSE(profile().IsDirty());
}

TEST_F(ProfileItemStepsTest, ARemovedNoteLeavesTheListAndTheSaveTree) {
  pugi::xml_document saved;
  pugi::xml_node notes = saved.append_child("notes");
  int saves = 0;
  ScreenNoteList::ResetForTests();
  ScreenNoteList& list = ScreenNoteList::Instance();
  list.Bind(notes, [&saves] { ++saves; });
  list.Add({"hint", "text", "", "hub.fight"});
  Run("<removeScreenNote name='hint'/>");
  Run("<removeScreenNote name='none'/>");
  EXPECT_EQ(list.Find("hint"), nullptr);
  EXPECT_FALSE(notes.child(ScreenNote::kElement));
  EXPECT_EQ(saves, 2);  // the add and the one removal
  EXPECT_EQ(finished, 2);
  // The list outlives this test and holds a callback to the local counter and a node of the local
  // document, so it has to be reset before they go away.
  ScreenNoteList::ResetForTests();
}

TEST_F(ProfileItemStepsTest, PartValuesChangeInTheNamedPartOrInEveryPartWithTheWildcard) {
  auto product = std::make_shared<ShopItem>();
  product->Id = "sword";
  // The product has to be in the catalog, because an item id with an unknown product makes the
  // step finish without a change.
  ShopCatalog::Instance().Add(product);
  pugi::xml_document items;
  auto owned = std::make_shared<ItemRecord>(1, items.append_child("Items"), "sword", false, 1, 0, 0, 0, true, "");
  pugi::xml_node parts = owned->GetElement().append_child(SetItemPartValueStep::kPartsElement);
  for (const char* name : {"edge", "grip", "gem"}) {
    pugi::xml_node part = parts.append_child("part");
    part.append_attribute("name") = name;
    pugi::xml_node value = part.append_child(SetItemPartValueStep::kValueElement);
    if (std::string(name) != "gem") value.append_attribute(SetItemPartValueStep::kValueAttribute) = "0";
  }
  profile().GetInventory().AddRecord(owned, true);
  // Joins the values in part order, with a dash for a missing attribute. The start is "00-" for
  // edge, grip and gem.
  auto values = [&] {
    std::string out;
    for (pugi::xml_node part : parts.children()) {
      out += part.child(SetItemPartValueStep::kValueElement).attribute(SetItemPartValueStep::kValueAttribute).as_string("-");
    }
    return out;
  };
  Run("<setItemPartValue itemId='sword|2' part='*' value='7'/>");
  EXPECT_EQ(values(), "77-");  // a part without the attribute is left alone
  Run("<setItemPartValue itemId='sword|x' part='grip' value='4'/>");
  EXPECT_EQ(values(), "74-");
  Run("<setItemPartValue itemId='sword' part='none' value='1'/>");
  EXPECT_EQ(values(), "74-");
  // Three runs but two entries: the run that named no existing part changed nothing and showed
  // nothing.
  EXPECT_EQ(hooks->shownProducts, (std::vector<std::string>{"sword", "sword"}));
  EXPECT_EQ(finished, 3);
  ShopCatalog::ResetForTests();
}

TEST_F(ProfileItemStepsTest, AnUnknownProductOrStageOnlyFinishes) {
  Run("<productAction name='no_such_product' action='buy'/>");
  Run("<setItemPartValue itemId='no_such_product|x' part='*' value='1'/>");
  Run("<startScript name='no_such_stage'/>");
  EXPECT_EQ(finished, 3);
  // An unknown stage must not leave anything waiting in the script queue.
  EXPECT_FALSE(ScriptRuntime::Instance().HasQueued());
}

// Kinds 64 and 74 skip the common start: no started event, no lock, no data kept; the common
// finish still releases a lock the step names.
TEST_F(ProfileItemStepsTest, TheFinishingOnlyKindsSkipTheCommonStart) {
  struct Case {
    const char* xml;
    std::size_t unlocks;
  };
  for (const Case& c : std::vector<Case>{{"<empty/>", 0},
                                         {"<empty inputLock='lock'/>", 1},
                                         {"<finishAtOnce/>", 0},
                                         {"<finishAtOnce inputLock='lockIndicator'/>", 1}}) {
    SCOPED_TRACE(c.xml);
    hooks->locks.clear();
    ScriptedStep* step = Load(c.xml);
    int started = 0;
    // Starts as true so that the check below also fails when the completion event does not come at
    // all.
    bool finishedWithData = true;
    step->AddHandler(ScriptedStep::kStarted, StepChain::Callback(step, [&](StepData) { ++started; }));
    step->AddHandler(ScriptedStep::kCompleted, StepChain::Callback(step, [&](StepData d) { finishedWithData = d != nullptr; }));
    step->Start(std::make_shared<StageVariables>());
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(finishedWithData);
    EXPECT_EQ(hooks->locks.size(), c.unlocks);
    // A false first value marks a release, so no lock was taken on the way.
    for (const auto& lock : hooks->locks) EXPECT_FALSE(lock.first);
  }
}

}  // namespace
}  // namespace riposte
