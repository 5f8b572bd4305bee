// The clans leaderboard of window 27: places, spacers and the marked row of the list, what the
// list asks of the clan cache, and the clan row's texts, medal and emblem.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/lists/clan_leaderboard_list.h"
#include "online/seasons/clan_leaderboard_row.h"
#include "online/seasons/season_texts.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "protocol/clan_messages.h"
#include "protocol/player_messages.h"
#include "tests/support/localized_fixture.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/emblem_view.h"

namespace riposte {
namespace {

// The clan cache of these tests. Lookup captures the address of this object, so a Clans must
// outlive each call a list makes through the function. An id that is not in the map gives null,
// which is how a clan counts as uncached.
struct Clans {
  std::map<std::int64_t, std::shared_ptr<protocol::ShortClan>> byId;
  ClanLeaderboardList::ClanLookup Lookup() {
    return [this](std::int64_t id) {
      const auto found = byId.find(id);
      return found == byId.end() ? nullptr : found->second;
    };
  }
};

// The rating is left unset on purpose of the checks below: a rating found on the clan later must
// have been copied there from its leaderboard row. Level 1 and five members are plain defaults;
// the row test overrides the level.
std::shared_ptr<protocol::ShortClan> MakeClan(std::int64_t id, const std::string& icon = "1,2,3") {
  auto clan = std::make_shared<protocol::ShortClan>();
  clan->set_clan_id(id);
  clan->set_name("Clan " + std::to_string(id));
  clan->set_icon(icon);
  clan->set_level(1);
  clan->set_member_count(5);
  return clan;
}

// Rows of ids 1, 2, 3 ... with the ratings given; the clans of the ids not skipped are cached.
std::shared_ptr<protocol::SeasonLeaderboardRows> Rows(const std::vector<int>& ratings, Clans& clans,
                                                      const std::vector<int>& uncached = {}) {
  // Ids follow the position in the message, id = index + 1, so a test can get back from a clan to
  // its rating with id - 1. An uncached id still gets its row in the message and is missing from
  // the clan map alone.
  auto rows = std::make_shared<protocol::SeasonLeaderboardRows>();
  for (std::size_t i = 0; i < ratings.size(); ++i) {
    const auto id = static_cast<std::int64_t>(i + 1);
    auto row = std::make_shared<protocol::SeasonLeaderboardRow>();
    row->set_id(id);
    row->set_rating(ratings[i]);
    rows->get_items().push_back(row);
    bool skip = false;
    for (int u : uncached) skip = skip || u == id;
    if (!skip) clans.byId[id] = MakeClan(id);
  }
  return rows;
}

// Spacers are kept in the result and show as place -1, so the expected lists below check their
// position as well as the numbering.
std::vector<int> Places(const std::vector<ClanLeaderboardList::Entry>& entries) {
  std::vector<int> places;
  for (const auto& entry : entries) places.push_back(entry.place);
  return places;
}

TEST(ClanLeaderboardPlacesTest, TiesShareAPlaceSpacersFrameTheListAndTheFirstTierMarksARow) {
  struct Case {
    const char* what;
    std::vector<int> ratings;
    std::vector<int> uncached;
    bool spacers;
    // The first reward bound of the season. With 0 the first row is marked; with 10 it is the row
    // at place 10, and a list that ends before that place has no mark.
    std::uint32_t bound;
    std::vector<int> places;
    // Indices into the server's rows, counted from 0 and not shifted by the leading spacer. Place
    // 10 of the twelve is therefore 9 with or without spacers, although with spacers its entry
    // sits at index 10 of the entries.
    std::vector<std::int32_t> marked;
  };
  // Twelve different ratings, 1200 down to 1090, so no tie disturbs the places 1 to 12 and place
  // 10 belongs to exactly one row.
  std::vector<int> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back(1200 - i * 10);
  // In the first case 900 takes place 1, both 800s take 2, and 700 takes 4 because the tied row
  // still uses up a number. In the uncached case id 2 is dropped before numbering, so 700 moves up
  // to place 2 instead of keeping 3.
  const Case cases[] = {
      {"ties share the place above and the count goes on", {900, 800, 800, 700}, {}, false, 0, {1, 2, 2, 4}, {0}},
      {"a rating of 0 shows place 0, and so does the next", {50, 0, 0}, {}, false, 0, {1, 0, 0}, {0}},
      {"spacers at both ends, the first clan still first", {900, 800}, {}, true, 0, {-1, 1, 2, -1}, {0}},
      {"an uncached clan takes no place", {900, 800, 700}, {2}, false, 0, {1, 2}, {0}},
      {"the first bound 10: place 10 itself is marked", twelve, {}, false, 10,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {9}},
      {"the mark keeps the server's position, spacer or not", twelve, {}, true, 10,
       {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1}, {9}},
      {"no clan reaches the bound: nothing marked", {900, 800}, {}, false, 10, {1, 2}, {}},
      {"no rows: no entries, not even spacers", {}, {}, true, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clans clans;
    const auto rows = Rows(c.ratings, clans, c.uncached);
    std::vector<ClanLeaderboardList::Entry> entries;
    std::vector<std::int32_t> marked;
    ClanLeaderboardList::MakeEntries(*rows, clans.Lookup(), c.spacers, c.bound, entries, marked);
    EXPECT_EQ(Places(entries), c.places);
    EXPECT_EQ(marked, c.marked);
    for (const auto& entry : entries) {
      // Spacer entries carry no clan, so there is no rating to compare.
      if (!entry.clan) continue;
      // The clan's id leads back to the input rating even when an uncached clan was left out and
      // the entry index no longer matches the rating index.
      EXPECT_EQ(entry.clan->get_rating(), c.ratings[static_cast<std::size_t>(entry.clan->get_clan_id() - 1)])
          << "the row's rating";
    }
  }
}

// A view that accepts whatever the list builds and draws nothing. It reports that it is not
// closing, so a build is not cut short from the view's side, and the list can be tested without
// any window.
class RecordingRows : public ClanLeaderboardList::View {
 public:
  bool IsClosing() const override { return false; }
  void PrepareRows(std::int32_t) override {}
  void SpawnRow(std::int32_t index, const ClanLeaderboardList::Entry&) override { spawned.push_back(index); }
  void ExpandRow(std::int32_t index) override { expanded.push_back(index); }
  void RestoreScroll(float) override {}
  void ClearRows() override { ++cleared; }
  std::vector<std::int32_t> spawned;
  std::vector<std::int32_t> expanded;
  int cleared = 0;
};

class ClanLeaderboardListBuildTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    OnlineServices::ResetForTests();
  }
  void TearDown() override {
    // The season table lives in the shared content service, so a bound set by one test would still
    // be there for the next one, where the bound is expected to be 0 at the start.
    GameContent::Service()->SetSeasonTable(nullptr);
    OnlineServices::ResetForTests();
    LocalizedEngineTest::TearDown();
  }
  // Builds two tiers, for example 10 and 100 for a bound of 10. The second one shows that the list
  // takes the first tier's key and not just whichever tier exists.
  static void SetFirstBound(std::uint32_t bound) {
    auto table = std::make_shared<SeasonTable>();
    for (std::uint32_t key : {bound, bound * 10}) {
      PlaceReward tier;
      tier.key = key;
      table->tiers.push_back(tier);
    }
    GameContent::Service()->SetSeasonTable(table);
  }
};

TEST_F(ClanLeaderboardListBuildTest, TheSameMessageAgainFillsFromItsEntriesWithoutAskingAndTheSettingsGiveTheBound) {
  Clans clans;
  std::vector<int> ratings;
  for (int i = 0; i < 12; ++i) ratings.push_back(1200 - i * 10);
  const auto rows = Rows(ratings, clans);
  auto view = std::make_shared<RecordingRows>();
  ClanLeaderboardList list(view, false);
  std::vector<std::vector<std::int64_t>> asked;
  // The source finishes inside the request, so the whole build is over when SetRows returns and
  // the checks can follow directly without running frames.
  list.SetSources(clans.Lookup(), [&asked](const std::vector<std::int64_t>& ids, std::function<void()> done) {
    asked.push_back(ids);
    done();
  });
  int done = 0;
  {
    SCOPED_TRACE("without season settings the bound is 0: the first row is marked");
    list.SetRows(rows, [&done] { ++done; });
    ASSERT_EQ(asked.size(), 1u);
    // All twelve ids go out in one request, not one request per row.
    EXPECT_EQ(asked[0].size(), 12u);
    EXPECT_EQ(list.marked, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(done, 1);
  }
  {
    SCOPED_TRACE("the same message object: no new lookup, the same entries, done again");
    // The bound changes between two calls with the same message. A rebuild would now mark index 9,
    // so the mark staying at 0 proves that the stored entries were used again.
    SetFirstBound(10);
    list.SetRows(rows, [&done] { ++done; });
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(list.LookupsAsked(), 1);
    EXPECT_EQ(list.marked, (std::vector<std::int32_t>{0})) << "not rebuilt";
    EXPECT_EQ(done, 2);
  }
  {
    SCOPED_TRACE("a new message with the first bound 10 of the settings");
    // The sources are replaced together with their Clans, because the old lookup points into the
    // old object. The ids and ratings equal those of the first message; it is the new message
    // object that makes the list ask again.
    Clans again;
    list.SetSources(again.Lookup(), [&asked](const std::vector<std::int64_t>& ids, std::function<void()> finish) {
      asked.push_back(ids);
      finish();
    });
    list.SetRows(Rows(ratings, again), [&done] { ++done; });
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(list.marked, (std::vector<std::int32_t>{9}));
    EXPECT_EQ(done, 3);
  }
  {
    SCOPED_TRACE("a list its host does not show stops quietly");
    // With the shown test failing, the finished lookup must not replace anything: the new message
    // has two rows, yet the list keeps its twelve entries and done stays uncalled.
    list.SetShownTest([](const ClanLeaderboardList&) { return false; });
    Clans other;
    list.SetSources(other.Lookup(), [](const std::vector<std::int64_t>&, std::function<void()> finish) { finish(); });
    list.SetRows(Rows({5, 4}, other), [&done] { ++done; });
    EXPECT_EQ(done, 3) << "no done";
    EXPECT_EQ(list.entries.size(), 12u) << "the entries of the last build stay";
    EXPECT_FALSE(list.IsSpawning());
  }
}

class ClanLeaderboardRowTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    OnlineServices::ResetForTests();
    EmblemView::EnsurePrefab();
    parent = engine::GameObject::CreateWith<engine::RectTransform>("Parent");
    // The tests fill the template itself instead of a copy, so it is activated by hand on the next
    // line.
    row = ClanLeaderboardRow::MakeTemplate(*parent);
    row->gameObject()->SetActive(true);
  }
  void TearDown() override {
    OnlineServices::ResetForTests();
    LocalizedEngineTest::TearDown();
  }
  engine::Ref<engine::GameObject> parent;
  engine::Ref<ClanLeaderboardRow> row;
};

TEST_F(ClanLeaderboardRowTest, PlacesMedalsCapacityAndTheEmblemOnlyWhenItsIconChanges) {
  struct Case {
    std::int32_t place;
    const char* text;
    bool medal;
  };
  // Places below 1 show the no-place text, and 4 shows its number. Places 1 and 3 show a medal in
  // place of the number, so their label is empty. The same row is refilled for all cases, so a
  // medal must also go away when a later place has none.
  for (const Case& c : {Case{0, season_texts::kNoPlace, false}, Case{-1, season_texts::kNoPlace, false},
                        Case{4, "4", false}, Case{1, "", true}, Case{3, "", true}}) {
    SCOPED_TRACE(c.place);
    row->Fill(c.place, MakeClan(7));
    EXPECT_EQ(row->placeLabel->GetText(), c.text);
    EXPECT_EQ(row->medalImage->gameObject()->activeSelf(), c.medal);
  }
  auto clan = MakeClan(7);
  clan->set_level(99);  // no level entry without clan settings
  clan->set_rating(1500000);
  row->Fill(2, clan);
  EXPECT_EQ(row->membersLabel->GetText(), "5/20") << "an unknown level holds 20";
  EXPECT_EQ(row->nameLabel->GetText(), "Clan 7");
  // The emblem is updated when the row becomes visible and not by Fill: the loop and the fill
  // above ran without showing the row, and the count below is still 1.
  row->SetVisible(true);
  ASSERT_TRUE(row->Emblem());
  EXPECT_EQ(row->EmblemUpdates(), 1);
  // Clan 8 differs from clan 7 but has the same icon string, so the comparison must be on the icon
  // and not on the clan.
  row->Fill(2, MakeClan(8, "1,2,3"));
  row->SetVisible(true);
  EXPECT_EQ(row->EmblemUpdates(), 1) << "the same icon: the emblem stays as it is";
  row->Fill(2, MakeClan(9, "2,2,2"));
  row->SetVisible(true);
  EXPECT_EQ(row->EmblemUpdates(), 2);
  EXPECT_FALSE(row->IsExpanded());
  row->Expand();
  EXPECT_TRUE(row->IsExpanded());
  EXPECT_FLOAT_EQ(row->GetSize().y, ClanLeaderboardRow::kExpandedHeight);

  // A null clan is the spacer's content. It has to clear what the last clan left behind: the
  // expanded height goes, the content stays hidden even when the row is made visible, and the
  // emblem count does not move.
  row->Fill(-1, nullptr);
  EXPECT_TRUE(row->IsEmpty());
  EXPECT_FALSE(row->IsExpanded()) << "a refill shows the normal height";
  row->SetVisible(true);
  EXPECT_FALSE(row->Content()->gameObject()->activeSelf()) << "no clan: nothing to show";
  EXPECT_EQ(row->EmblemUpdates(), 2);
}

}  // namespace
}  // namespace riposte
