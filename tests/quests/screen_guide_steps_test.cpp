// The loadout and buy tutorials on fakes of the collection and inventory screens: the first
// unlockable move by its order is selected, its action button marked until pressed, and the step
// ends with the action; the buy tutorial selects the last selectable item, gives the first one
// free when none is, and waits for the slide panel. Each dims the screen only while it waits.
#include "quests/internal/steps/screen_guide_steps.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/items/shop_catalog.h"
#include "fight/loadout/move_list.h"
#include "platform/engine/game_object.h"
#include "content/items/shop_item.h"
#include "tests/quests/step_kind_fixture.h"
#include "ui/widgets/ui_element.h"
#include "ui/widgets/ui_overlay.h"

namespace riposte {
namespace {

class FakeCollection : public DetailTutorialView {
 public:
  void ShowTabEntry(int tab, const std::string& key) override { shown.push_back(std::to_string(tab) + " " + key); }
  engine::Ref<engine::Button> ActionButton() override { return button; }
  int AddActionDone(std::function<void()> handler) override {
    handlers[++next_] = std::move(handler);
    return next_;
  }
  void RemoveActionDone(int handle) override { handlers.erase(handle); }
  void ActionEnded() {
    const auto copy = handlers;
    for (const auto& [handle, handler] : copy) handler();
  }
  engine::Ref<engine::Button> button;
  std::vector<std::string> shown;
  std::map<int, std::function<void()>> handlers;

 private:
  int next_ = 0;
};

class FakeInventoryItems : public TutorialBuyView {
 public:
  std::vector<std::pair<std::string, bool>> ItemEntries() override { return entries; }
  void SelectItem(int index) override { selected.push_back(index); }
  void ReloadItems() override {
    ++reloads;
    // What is owned now can be selected.
    for (auto& [id, selectable] : entries) selectable = selectable || ownedNow(id);
  }
  bool IsSlidePanelOpen() override { return open; }
  bool IsSlidePanelDirectionSet() override { return dragged; }
  void OpenSlidePanel() override { ++opens; }
  int AddSlidePanelMoved(std::function<void()> handler) override {
    handlers[++next_] = std::move(handler);
    return next_;
  }
  void RemoveSlidePanelMoved(int handle) override { handlers.erase(handle); }
  void Moved() {
    const auto copy = handlers;
    for (const auto& [handle, handler] : copy) handler();
  }
  std::function<bool(const std::string&)> ownedNow = [](const std::string&) { return false; };
  std::vector<std::pair<std::string, bool>> entries;
  std::vector<int> selected;
  int reloads = 0;
  bool open = false;
  bool dragged = false;
  int opens = 0;
  std::map<int, std::function<void()>> handlers;

 private:
  int next_ = 0;
};

class ScreenGuideStepsTest : public testing::StepKindTest {
 protected:
  void SetUp() override {
    StepKindTest::SetUp();
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Collect");
    go->AddComponent<MarkerFlag>();
    button = go->AddComponent<UiElement>();
    go->SetActive(false);
    collection->button = button;
  }
  void TearDown() override {
    MoveList::Instance().Clear();
    ShopCatalog::ResetForTests();
    StepKindTest::TearDown();
  }
  static LoadoutMove Move(const char* id, int order) {
    LoadoutMove move;
    move.id = id;
    move.order = order;
    return move;
  }
  bool Marked() const { return MarkerFlag::IsMarked(static_cast<const engine::Component*>(button.get())); }
  static bool Dimmed() {
    auto overlay = UiOverlay::Existing();
    return overlay && overlay->IsShown();
  }
  engine::Ref<UiElement> button;
  std::shared_ptr<FakeCollection> collection = std::make_shared<FakeCollection>();
  std::shared_ptr<FakeInventoryItems> inventory = std::make_shared<FakeInventoryItems>();
};

TEST_F(ScreenGuideStepsTest, TheLoadoutTutorialMarksTheFirstMovesButtonUntilPressedAndEndsWithTheAction) {
  MoveList::Instance().SetLists({{MoveList::kUnlockKind, Move("uppercut", 5)},
                                 {MoveList::kShownKind, Move("jab", 0)},
                                 {MoveList::kUnlockKind, Move("sweep", 2)},
                                 {MoveList::kUnlockKind, Move("throw", 2)}});
  hooks->detailTutorial = collection;
  auto* step = dynamic_cast<LoadoutTutorialStep*>(Run("<loadoutTutorial/>"));
  ASSERT_NE(step, nullptr);
  // The lowest order, the first of two equal ones.
  EXPECT_EQ(collection->shown, std::vector<std::string>{"1 sweep"});
  EXPECT_TRUE(Dimmed());
  EXPECT_TRUE(button->gameObject()->activeSelf());
  EXPECT_TRUE(Marked());
  collection->ActionEnded();  // an action before the press is not the one awaited
  EXPECT_EQ(finished, 0);
  button->onClick().Invoke();
  EXPECT_TRUE(step->IsWaitingForAction());
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_FALSE(Marked());
  EXPECT_TRUE(Dimmed());
  button->onClick().Invoke();  // a second press adds no second wait
  EXPECT_EQ(collection->handlers.size(), 1u);
  collection->ActionEnded();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Dimmed());
  EXPECT_TRUE(collection->handlers.empty());
}

TEST_F(ScreenGuideStepsTest, TheLoadoutTutorialWithNothingToShowReleasesAndFinishes) {
  Run("<loadoutTutorial/>");  // no collection screen: at once, without dimming
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Dimmed());
  hooks->detailTutorial = collection;
  Run("<loadoutTutorial/>");  // no unlockable move
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(collection->shown.empty());
  MoveList::Instance().SetLists({{MoveList::kUnlockKind, Move("sweep", 1)}});
  collection->button = nullptr;
  Run("<loadoutTutorial/>");  // no action button
  EXPECT_EQ(finished, 3);
  EXPECT_FALSE(Dimmed());
  EXPECT_FALSE(Marked());
}

TEST_F(ScreenGuideStepsTest, TheBuyTutorialSelectsTheLastSelectableItemAndWaitsForThePanel) {
  hooks->tutorialBuy = inventory;
  inventory->entries = {{"sabre", true}, {"helm", false}, {"shield", true}, {"ring", false}};
  auto* step = dynamic_cast<TutorialBuyStep*>(Run("<tutorialBuy/>"));
  EXPECT_EQ(inventory->selected, std::vector<int>{2});
  EXPECT_EQ(inventory->opens, 1);
  EXPECT_TRUE(step->IsWaiting());
  EXPECT_TRUE(Dimmed());
  inventory->Moved();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Dimmed());
  EXPECT_TRUE(inventory->handlers.empty());

  // A panel the player drags is only waited for; an open one ends the step at once.
  inventory->dragged = true;
  Run("<tutorialBuy/>");
  EXPECT_EQ(inventory->opens, 1);
  inventory->Moved();
  EXPECT_EQ(finished, 2);
  inventory->open = true;
  Run("<tutorialBuy/>");
  EXPECT_EQ(finished, 3);
  EXPECT_FALSE(Dimmed());
}

TEST_F(ScreenGuideStepsTest, WithNothingSelectableTheFirstItemIsGivenFreeOrTheStepReleasesAndFinishes) {
  auto sabre = std::make_shared<ShopItem>();
  sabre->Id = "sabre";
  sabre->Category = "weapon";
  ShopCatalog::Instance().Add(sabre);
  hooks->tutorialBuy = inventory;
  inventory->ownedNow = [](const std::string& id) { return GameData::FindInventoryItem(id) != nullptr; };
  inventory->entries = {{"sabre", false}, {"not_sold", false}};
  Run("<tutorialBuy/>");
  EXPECT_EQ(inventory->reloads, 1);
  ASSERT_NE(GameData::FindInventoryItem("sabre"), nullptr);
  EXPECT_EQ(inventory->selected, std::vector<int>{0});
  EXPECT_EQ(finished, 0);
  inventory->Moved();
  EXPECT_EQ(finished, 1);
  // Nothing that can be given or selected: nothing waits, nothing stays dimmed.
  finished = 0;
  inventory->entries = {{"not_sold", false}};
  inventory->selected.clear();
  Run("<tutorialBuy/>");
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(inventory->selected.empty());
  EXPECT_FALSE(Dimmed());
  inventory->entries.clear();
  Run("<tutorialBuy/>");
  EXPECT_EQ(finished, 2);
  hooks->tutorialBuy = nullptr;
  Run("<tutorialBuy/>");  // no inventory screen
  EXPECT_EQ(finished, 3);
}

}  // namespace
}  // namespace riposte
