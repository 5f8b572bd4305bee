// The entry list screen over its list view: the set-up readies the list and forgets a stale
// pick, the caption names the picked entry, and a pick before the list is ready is an error
// that still takes the entry.
#include "screens/lists/entry_list_screen.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using engine::GameObject;
using engine::Ref;

class EntryListScreenTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto root = GameObject::Create("Screen");
    screen_ = root->AddComponent<EntryListScreen>();
    auto list = GameObject::Create("List");
    list->transform()->SetParent(root->transform(), false);
    view_ = list->AddComponent<EntryListView>();
    view_->contentAction = [this] { ++refreshed_; };
    view_->show = [this](const ListScreenEntry& entry) { shown_.push_back(entry.id); };
  }
  Ref<EntryListScreen> screen_;
  Ref<EntryListView> view_;
  int refreshed_ = 0;
  std::vector<int> shown_;
};

TEST_F(EntryListScreenTest, APickBeforeTheSetUpIsAnErrorAndTheSetUpForgetsIt) {
  screen_->OnEntrySelected({4, 7, "Old Mill"});
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "not ready"));
  // Taken all the same.
  EXPECT_EQ(screen_->GetCaption(), "#7 - Old Mill");
  screen_->Setup();
  EXPECT_EQ(screen_->View(), view_.get());
  EXPECT_TRUE(view_->IsReady());
  EXPECT_EQ(screen_->GetCaption(), "");
  EXPECT_EQ(refreshed_, 2);
}

TEST_F(EntryListScreenTest, APickRefreshesTheRowsShowsTheEntryAndLogsTheChange) {
  screen_->Setup();
  log().Clear();
  screen_->OnEntrySelected({4, 7, "Old Mill"});
  screen_->OnEntrySelected({9, 12, "Harbour"});
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
  EXPECT_EQ(shown_, (std::vector<int>{4, 9}));
  EXPECT_EQ(refreshed_, 3);
  EXPECT_EQ(screen_->GetCaption(), "#12 - Harbour");
  // A pick on the view itself, with one held, logs the change of id.
  view_->Select({11, 3, "Pier"});
  EXPECT_TRUE(log().Contains(engine::LogType::Log, "9 -> 11"));
  view_->Select({9, 12, "Harbour"});
  // A refresh that keeps the pick shows it again; one that does not forgets it.
  screen_->RefreshList(true);
  EXPECT_EQ(screen_->GetCaption(), "#12 - Harbour");
  screen_->RefreshList(false);
  EXPECT_EQ(screen_->GetCaption(), "");
}

}  // namespace
}  // namespace riposte
