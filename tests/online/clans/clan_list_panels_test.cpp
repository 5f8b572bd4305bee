// The clan search panel over a recording finder and short clan source: the rows' tints, member
// limits and own marker, the input's rewrite and status, what a search sends, empty and failed
// answers, answers after the panel is gone, and a rebuild of an inactive list.
#include "online/online_services.h"
#include "online/clans/clan_list_panels.h"
#include "online/clans/short_clan_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/job_runner.h"
#include "platform/engine/debug.h"
#include "protocol/command_table.h"
#include "rules/ui_tuning.h"
#include "tests/support/clan_room_scene.h"
#include "tests/support/localized_fixture.h"
#include "ui/pool_manager.h"
#include "ui/widgets/emblem_view.h"

namespace riposte {
namespace {

// The rating is derived from the id, so a row can be traced to its clan: id 3 gives 1503, which
// the row shows as 1,503.
std::shared_ptr<protocol::ShortClan> ClanListPanelsShort(std::int64_t id, const std::string& name,
                                                         int level, int members) {
  auto clan = std::make_shared<protocol::ShortClan>();
  clan->set_clan_id(id);
  clan->set_name(name);
  clan->set_icon("1,2,3");
  clan->set_level(level);
  clan->set_member_count(members);
  clan->set_rating(1500 + static_cast<int>(id));
  return clan;
}

// Holds back both halves of a search. The panel first asks the finder for ids, then the short clan
// source for those clans, and each callback waits in a list until the test answers it, so late,
// failed and empty answers can be played at will.
class ClanSearchPanelTest : public testing::LocalizedEngineTest {
 protected:
  struct Find {
    std::string name;
    bool required = false;
    std::function<void(const RequestResult&)> answer;
  };

  void SetUp() override {
    LocalizedEngineTest::SetUp();
    scene_.Install();
    // A copy is used because the tests change the panel and destroy it; the prefab itself has to
    // stay as it is for the next test.
    auto copy = engine::Object::Instantiate(ClanSearchPanel::Prefab()->gameObject());
    panel_ = copy->GetComponent<ClanSearchPanel>();
    // Both sources are set before Init and ShowRecommended, because the latter sends its request
    // at once. That request is finds_[0] in each test, and searches started by a test begin at
    // index 1.
    panel_->sources.find = [this](const std::string& name, bool required, std::function<void(const RequestResult&)> answer) {
      finds_.push_back({name, required, std::move(answer)});
      return static_cast<std::int32_t>(finds_.size());
    };
    panel_->sources.shortClans = [this](const protocol::ClanIdList& ids,
                                        std::function<void(std::shared_ptr<const protocol::ShortClans>)> done) {
      asked_.push_back(ids);
      pending_.push_back(std::move(done));
    };
    panel_->Init();
    panel_->ShowRecommended();
  }
  void TearDown() override {
    // Tests that destroy the panel themselves set the reference to null, and there is then nothing
    // left to remove.
    if (panel_) engine::Object::DestroyImmediate(panel_->gameObject());
    scene_.Uninstall();
    LocalizedEngineTest::TearDown();
  }

  // The finder answers with the ids; the short clan source then answers with the clans.
  void AnswerFind(std::size_t index, std::vector<std::int64_t> ids, bool ok = true) {
    auto list = std::make_shared<protocol::ClanIdList>();
    list->get_id() = std::move(ids);
    // A failure carries code 500 and no list, a success code 0 and the list, even if that list is
    // empty.
    finds_.at(index).answer(RequestResult(std::string(protocol::Command::FindClans), ok ? list : nullptr,
                                          ok ? 0 : 500, std::nullopt, 1, {}));
  }
  // Needs a find that was answered before, since that is what puts a callback into pending_. The
  // callback is taken out before it runs, so a new request made from inside it can't disturb the
  // list being read.
  void AnswerClans(std::vector<std::shared_ptr<protocol::ShortClan>> clans) {
    auto message = std::make_shared<protocol::ShortClans>();
    message->get_values() = std::move(clans);
    auto done = pending_.back();
    pending_.pop_back();
    done(message);
  }
  // Reads the rows from the layout afresh in child order, which is also the order the parity tints
  // are checked against.
  std::vector<engine::Ref<ClanRowView>> Rows() {
    std::vector<engine::Ref<ClanRowView>> rows;
    for (const auto& child : panel_->layout->Children()) rows.push_back(engine::RefCast<ClanRowView>(child));
    return rows;
  }

  testing::ClanRoomScene scene_;
  engine::Ref<ClanSearchPanel> panel_;
  std::vector<Find> finds_;
  std::vector<protocol::ClanIdList> asked_;
  std::vector<std::function<void(std::shared_ptr<const protocol::ShortClans>)>> pending_;
};

// Opening the panel searches with an empty name and required set. The ids go to the short clan
// source in the order the finder gave them. Clan 3 is the player's own, so only its row carries
// the marker.
TEST_F(ClanSearchPanelTest, RecommendedClansFillRowsTintedByParityWithLimitsMarkerAndIcons) {
  ASSERT_EQ(finds_.size(), 1u);
  EXPECT_EQ(finds_[0].name, "");
  EXPECT_TRUE(finds_[0].required);
  EXPECT_EQ(panel_->HeaderMode(), ClanSearchPanel::kHeaderRecommended);
  AnswerFind(0, {3, 40, 41});
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].get_id(), (std::vector<std::int64_t>{3, 40, 41}));
  // Level 2 holds 20 in the shipped table, level 3 holds 30, a level the table lacks 20.
  AnswerClans({ClanListPanelsShort(3, "RAVENS", 3, 12),
               ClanListPanelsShort(40, "<b>WOLVES</b>", 9, 4),
               ClanListPanelsShort(41, "OWLS", 2, 20)});
  // Rows are made during frames and not inside the answer, so the list needs time to fill before
  // it is read.
  Frames(2);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  struct Expect {
    bool even;
    const char* members;
    bool own;
  };
  const Expect expects[] = {{true, "12/30", true}, {false, "4/20", false}, {true, "20/20", false}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i]->IsEven(), expects[i].even);
    EXPECT_EQ(rows[i]->background->color(), expects[i].even ? ClanRowView::EvenTint() : ClanRowView::OddTint());
    EXPECT_EQ(rows[i]->membersLabel->GetText(), expects[i].members);
    EXPECT_EQ(rows[i]->ownMarker->activeSelf(), expects[i].own);
  }
  // Another clan's name is shown as it stands, never as markup.
  EXPECT_EQ(rows[1]->nameLabel->GetText(), "<b>WOLVES</b>");
  EXPECT_EQ(rows[0]->ratingLabel->GetText(), "1,503");
  EXPECT_FALSE(panel_->nothingFound->activeSelf());
}

// The input is trimmed at the front, collapsed and upper-cased as it is typed. Digits, underscore
// and hyphen pass, while an exclamation mark brings up the invalid status.
TEST_F(ClanSearchPanelTest, TypedNamesAreRewrittenAndOnlyABlankSearchIsKeptBack) {
  struct Case {
    const char* typed;
    const char* shown;
    int status;
  };
  const Case cases[] = {
      {"  ravens  of  night", "RAVENS OF NIGHT", ClanSearchPanel::kStatusHidden},
      {"owl!", "OWL!", ClanSearchPanel::kStatusInvalid},
      {"wolf_1-2", "WOLF_1-2", ClanSearchPanel::kStatusHidden},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    panel_->nameInput->set_text(c.typed);
    EXPECT_EQ(panel_->nameInput->text(), c.shown);
    EXPECT_EQ(panel_->StatusMode(), c.status);
  }
  // A name with a disallowed character is still sent, as typed.
  panel_->Search();
  ASSERT_EQ(finds_.size(), 2u);
  EXPECT_EQ(finds_[1].name, "WOLF_1-2");
  EXPECT_FALSE(finds_[1].required);
  EXPECT_EQ(panel_->HeaderMode(), ClanSearchPanel::kHeaderResults);
  // Setting the text without notifying skips the rewrite, so the three spaces are still there when
  // Search runs. Search has to recognise the blank name itself; the number of requests stays at 2.
  panel_->nameInput->SetTextWithoutNotify("   ");
  panel_->Search();
  EXPECT_EQ(finds_.size(), 2u);
  EXPECT_EQ(panel_->StatusMode(), ClanSearchPanel::kStatusEmpty);
  EXPECT_TRUE(panel_->statusLabel->gameObject()->activeSelf());
  EXPECT_EQ(panel_->statusLabel->get_Alias(), ClanSearchPanel::kEmptyStatus);
}

// Three requests in turn: 0 fills the list with one row, 1 fails and must leave that row, 2
// succeeds with nothing and must clear it. A failure says nothing about the clans, so it isn't
// shown as nothing found.
TEST_F(ClanSearchPanelTest, AnEmptyAnswerShowsNothingFoundAndAFailureKeepsTheList) {
  AnswerFind(0, {40});
  AnswerClans({ClanListPanelsShort(40, "WOLVES", 1, 3)});
  Frames(2);
  ASSERT_EQ(Rows().size(), 1u);
  panel_->nameInput->set_text("owls");
  panel_->Search();
  AnswerFind(1, {}, false);
  // A failed find ends there: no short clans are asked for.
  EXPECT_TRUE(pending_.empty());
  Frames(2);
  EXPECT_EQ(Rows().size(), 1u);
  panel_->Search();
  AnswerFind(2, {});
  // The empty id list still passes through the short clan source, and its empty answer is what
  // clears the rows and shows the notice.
  AnswerClans({});
  Frames(2);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(panel_->nothingFound->activeSelf());
}

TEST_F(ClanSearchPanelTest, AnswersAfterThePanelIsGoneReachNothing) {
  // Copied out first to play a server answer that arrives late. The callback outlives the panel,
  // so it has to notice that the panel is gone before it asks for the clans.
  auto find = finds_[0].answer;
  engine::Object::DestroyImmediate(panel_->gameObject());
  panel_ = nullptr;
  auto list = std::make_shared<protocol::ClanIdList>();
  list->get_id() = {40};
  find(RequestResult(std::string(protocol::Command::FindClans), list, 0, std::nullopt, 1, {}));
  EXPECT_TRUE(asked_.empty());
}

// Runs the panel on the real cache in place of the recording source. The panel's callback waits
// inside the cache, which lives longer than the panel, so destroying the panel has to take it out
// again.
TEST_F(ClanSearchPanelTest, APanelDestroyedWhileTheShortClanCacheWaitsLeavesNoCallbackInIt) {
  ResultHandler answer;
  std::any state;
  // Keeps the request instead of sending it. The state is stored too, because the cache expects it
  // back with the answer.
  auto cache = std::make_shared<Service15>([&](const protocol::ClanIdList&, ResultHandler handler, std::any carried) {
    answer = std::move(handler);
    state = std::move(carried);
    return 1;
  });
  // The online services are made once: they start again with this cache in the slot.
  OnlineServices::ResetForTests();
  OnlineServices::Current().makers.shortClans = [cache] { return cache; };
  ASSERT_EQ(ShortClanCache::Current(), cache);
  // With no source of its own the panel turns to the current short clan cache, the one just put in
  // the slot.
  panel_->sources.shortClans = nullptr;
  AnswerFind(0, {40, 41});
  ASSERT_TRUE(answer) << "the cache asks the server for the clans it lacks";
  EXPECT_EQ(cache->WaitingCount(), 1u);
  engine::Object::DestroyImmediate(panel_->gameObject());
  panel_ = nullptr;
  EXPECT_EQ(cache->WaitingCount(), 0u) << "the dead panel's callback left the cache";
  // The server's late answer is kept by the cache and calls into nothing.
  auto clans = std::make_shared<protocol::ShortClans>();
  clans->get_values() = {ClanListPanelsShort(40, "Wolves", 3, 10),
                         ClanListPanelsShort(41, "Otters", 5, 20)};
  // The request was sent before the panel went away, so its answer is still useful: both clans
  // enter the cache for later readers.
  answer(RequestResult(std::string(protocol::Command::GetShortClans), clans, 0, std::nullopt, 1, state));
  EXPECT_EQ(cache->CachedCount(), 2u);
  // The services hold the cache, and its sender refers to local variables of this test, so they
  // must let go of it before the test returns.
  OnlineServices::ResetForTests();
}

// Covers two ways of being inactive. First the whole panel goes off, which empties the list a
// little later; then just the layout object is off, and a rebuild must not start.
TEST_F(ClanSearchPanelTest, AListGoingInactiveEmptiesAfterwardsAndARebuildFillsItAgain) {
  AnswerFind(0, {40, 41});
  AnswerClans({ClanListPanelsShort(40, "WOLVES", 1, 3), ClanListPanelsShort(41, "OWLS", 1, 3)});
  Frames(2);
  ASSERT_EQ(Rows().size(), 2u);
  const auto layoutObject = panel_->layout->gameObject();
  // Going inactive empties the list once the deactivation is over (no row moves while it runs);
  // a rebuild while inactive makes nothing.
  engine::LogCapture log;
  panel_->gameObject()->SetActive(false);
  EXPECT_FALSE(log.Contains(engine::LogType::Error, "Cannot change")) << "rows moved while their parent went inactive";
  Frames(2);
  EXPECT_TRUE(Rows().empty());
  panel_->gameObject()->SetActive(true);
  layoutObject->SetActive(false);
  panel_->list->Rebuild();
  EXPECT_FALSE(panel_->list->IsBuilding());
  layoutObject->SetActive(true);
  // No new data is set: the list still has the two clans from before and makes their rows again.
  panel_->list->Rebuild();
  Frames(2);
  EXPECT_EQ(Rows().size(), 2u);
}

// The rows made in one frame are bounded by the smaller of the shared step and the list's own
// budget. With a step of 50, the 300 clans need at least six frames.
TEST_F(ClanSearchPanelTest, ALongListIsBuiltAFramesBudgetAtATimeCopyingOnlyTheRowsItShows) {
  struct Case {
    const char* name;
    int rowsPerFrame;
    int step;
  };
  // The shared step is larger than a frame holds: the list's own budget caps it.
  const Case cases[] = {{"the shipped step", UiTuning::kDefaultRowsPerFrame, ClanListPanel::kRowBudget},
                        {"a smaller shared step", 50, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiTuning::SetRowsPerFrame(c.rowsPerFrame);
    constexpr int kClans = 300;
    const PrefabPool& pool = PrefabPoolHolder::Instance().GetPool(ClanListPanel::kRowKey);
    // The pool is shared and keeps its copies between the two cases, so growth is measured from
    // here and not from zero.
    const std::size_t before = pool.InstanceCount();
    std::vector<std::shared_ptr<protocol::ShortClan>> clans;
    for (int i = 0; i < kClans; ++i) clans.push_back(ClanListPanelsShort(100 + i, "CLAN", 1, 3));
    auto message = std::make_shared<protocol::ShortClans>();
    message->get_values() = clans;
    panel_->list->SetData(message);
    std::size_t made = 0;
    // The limit of 40 frames ends the loop if the list never finishes; the check on made below
    // then fails, where an open loop would hang.
    for (int frame = 0; frame < 40 && (panel_->list->IsBuilding() || made < kClans); ++frame) {
      Frame();
      const std::size_t now = Rows().size();
      // The counts are unsigned, so a list that shrank between two frames would wrap to a huge
      // difference and fail here as well.
      EXPECT_LE(now - made, static_cast<std::size_t>(c.step)) << "frame " << frame;
      made = now;
    }
    EXPECT_EQ(made, static_cast<std::size_t>(kClans));
    EXPECT_FALSE(panel_->list->IsBuilding());
    // Each step tops the pool up by the rows it takes: no copy is left idle.
    EXPECT_LE(pool.InstanceCount() - before, static_cast<std::size_t>(kClans));
    EXPECT_EQ(pool.IdleCount(), 0u);
  }
  // The step is shared by later tests, so the default is put back.
  UiTuning::ResetForTests();
}

// Making a row visible creates its icon the first time only. The second call must return the same
// object, or scrolling up and down would build the emblem again and again.
TEST_F(ClanSearchPanelTest, ARowMakesItsIconOnceWhenShownAndOpensItsClan) {
  std::vector<std::int64_t> viewed;
  ClanRowView::viewClan = [&viewed](std::int64_t id) { viewed.push_back(id); };
  AnswerFind(0, {40});
  AnswerClans({ClanListPanelsShort(40, "WOLVES", 1, 3)});
  Frames(3);
  const auto row = Rows().at(0);
  row->SetVisible(true);
  const auto icon = row->icon;
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->ShownCode().value_or(""), "1,2,3");
  row->SetVisible(true);
  EXPECT_EQ(row->icon, icon);
  row->rowButton->onClick().Invoke();
  EXPECT_EQ(viewed, std::vector<std::int64_t>{40});
  // The handler is static and refers to the local viewed list, so it is removed before that list
  // goes out of scope.
  ClanRowView::viewClan = nullptr;
}

}  // namespace
}  // namespace riposte
