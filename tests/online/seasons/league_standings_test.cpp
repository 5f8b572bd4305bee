/*
 * Checks how a league message becomes the rows on screen, in two halves. The standings half builds
 * rows from a league and a lookup of player records, then derives places, spacers, the own row and
 * the zone headers from them, without any engine objects. The row view half fills real rows with
 * finished entries and reads their labels, arrows and height. Both halves take a dan definition,
 * whose promotion bound separates ranked from unranked ratings.
 */
#include "online/seasons/league_standings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "online/seasons/league_row_view.h"
#include "online/seasons/season_texts.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

namespace p = protocol;

// Input for one league entry. With cached false the player is in the league message but has no
// record in the lookup, so no name can be found for it.
struct LeagueStandingsPlayer {
  std::int64_t id;
  std::int32_t rating;
  std::int32_t prevDayPlace = 0;
  bool cached = true;
};

class LeagueStandingsTest : public ::testing::Test {
 protected:
  // Each call starts from an empty league and empty records, so a test may call it several times
  // without players of an earlier call showing up. The league keeps the order of the players
  // given, which matters for ties.
  LeagueStandings::Rows Build(const std::vector<LeagueStandingsPlayer>& players, std::int64_t own,
                              bool spacers = false) {
    league_ = p::League();
    records_.clear();
    for (const LeagueStandingsPlayer& player : players) {
      auto entry = std::make_shared<p::LeaguePlayer>();
      entry->set_player_id(player.id);
      entry->set_rating(player.rating);
      entry->set_prev_day_place(player.prevDayPlace);
      league_.get_players().push_back(entry);
      if (!player.cached) continue;
      auto record = std::make_shared<p::ShortPlayer>();
      record->set_player_id(player.id);
      record->set_display_name("P" + std::to_string(player.id));
      records_[player.id] = record;
    }
    return LeagueStandings::BuildRows(
        league_,
        [this](std::int64_t id) -> std::shared_ptr<const p::ShortPlayer> {
          const auto it = records_.find(id);
          return it == records_.end() ? nullptr : it->second;
        },
        own, spacers);
  }
  static std::vector<std::int32_t> Places(const LeagueStandings::Rows& rows) {
    std::vector<std::int32_t> places;
    // A spacer is a null row and becomes 0 here, a number that no real place uses.
    for (const auto& row : rows) places.push_back(row ? row->place : 0);
    return places;
  }
  // The zones end at places 3, 10 and 20, and the first one alone has its flag set. The argument
  // is the lowest rating that still counts as ranked.
  static LeagueDef Dan(int minRating) {
    LeagueDef dan;
    dan.promotionBound = minRating;
    for (int bound : {3, 10, 20}) dan.rewards[bound] = LeagueZone{bound, "zone" + std::to_string(bound), bound == 3};
    return dan;
  }

  p::League league_;
  std::map<std::int64_t, std::shared_ptr<p::ShortPlayer>> records_;
};

TEST_F(LeagueStandingsTest, EqualRatingsShareADensePlaceAndTheOwnRowGoesFirst) {
  // Places are dense: 900, 900, 850, 850, 700 give 1, 1, 2, 2, 3, so the place after a tie is the
  // next number. Player 3 comes after player 1 in the message and moves ahead of it because it is
  // the own player.
  const auto rows = Build({{1, 900}, {2, 850}, {3, 900}, {4, 850}, {5, 700}}, 3);
  EXPECT_EQ(Places(rows), (std::vector<std::int32_t>{1, 1, 2, 2, 3}));
  EXPECT_EQ(rows[0]->playerId, 3) << "the own row first among the 900s";
  EXPECT_TRUE(rows[0]->own);
  EXPECT_EQ(rows[1]->playerId, 1);
  EXPECT_EQ(rows[2]->playerId, 2) << "message order among equal ratings";
  EXPECT_EQ(LeagueStandings::FindOwnRow(rows), 0);
}

TEST_F(LeagueStandingsTest, UncachedPlayersAreLeftOutAndSpacersAreNotNumbered) {
  // Player 2 is left out before numbering, so 70 gets place 2 and not 3. The own id 0 matches
  // nobody, hence the -1 from FindOwnRow.
  const auto rows = Build({{1, 90}, {2, 80, 0, false}, {3, 70}}, 0, true);
  EXPECT_EQ(Places(rows), (std::vector<std::int32_t>{0, 1, 2, 0}));
  EXPECT_FALSE(rows.front());
  EXPECT_FALSE(rows.back());
  EXPECT_EQ(LeagueStandings::FindOwnRow(rows), -1);
  EXPECT_TRUE(Build({{1, 90, 0, false}, {2, 80, 0, false}}, 1).empty()) << "nobody cached: no rows at all";
  auto plain = Build({{1, 90}}, 0);
  LeagueStandings::AddSpacerEntry(plain, false);
  EXPECT_EQ(plain.size(), 1u) << "a list without spacer rows takes no spacer entry";
  LeagueStandings::AddSpacerEntry(plain, true);
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_FALSE(plain.back());
}

TEST_F(LeagueStandingsTest, EachZoneIsAnnouncedOnItsFirstRowAndTheUnratedBlockEndsThem) {
  std::vector<LeagueStandingsPlayer> players;
  // Ratings 1000 down to 760 without ties, so place and row index differ by exactly one: place 4
  // is row 3.
  for (int i = 0; i < 25; ++i) players.push_back({i + 1, 1000 - i * 10});
  players.push_back({100, 0});
  players.push_back({101, 0});
  const auto rows = Build(players, 0);
  // A minimum of 1 keeps all 25 rated players ranked and puts just the two zero ratings below it.
  const LeagueDef dan = Dan(1);
  const auto zones = LeagueStandings::BuildZones(rows, &dan);
  // A zone starts on the row after the previous bound, so the bounds 3, 10 and 20 give starts at
  // places 1, 4 and 11. Places 21 to 25 lie past the last bound and start none. The fourth header
  // is the one for the unrated block.
  ASSERT_EQ(zones.size(), 4u);
  EXPECT_EQ(rows[static_cast<std::size_t>(zones[0].first)]->place, 1);
  EXPECT_EQ(rows[static_cast<std::size_t>(zones[1].first)]->place, 4);
  EXPECT_EQ(rows[static_cast<std::size_t>(zones[2].first)]->place, 11);
  EXPECT_EQ(zones[3].first, 25) << "the first rating 0";
  EXPECT_TRUE(zones[3].second.RecordName().empty());
  EXPECT_EQ(LeagueStandings::ZoneNumberOf(zones, 1, &dan, 990), -1) << "place 2 announces nothing";
  // Zone numbers count from 1, so the zone that starts at row 3 is number 2. That leaves 0 free
  // for the unranked header and -1 for a row without a header.
  EXPECT_EQ(LeagueStandings::ZoneNumberOf(zones, 3, &dan, 970), 2);
  EXPECT_EQ(LeagueStandings::ZoneNumberOf(zones, 25, &dan, 0), 0) << "below the minimum: the unranked header";
}

class LeagueRowViewTest : public engine::testing::EngineTest {
 protected:
  // Makes a fresh copy of the prefab and runs Setup before any data is set, so no row carries
  // state over from another case.
  engine::Ref<LeagueRowView> MakeRow() {
    auto object = engine::Object::Instantiate(LeagueRowView::Prefab()->gameObject());
    auto row = object->GetComponent<LeagueRowView>();
    row->Setup();
    return row;
  }
};

TEST_F(LeagueRowViewTest, ThePlaceChangeShowsItsArrowSignAndColour) {
  struct Case {
    std::int32_t prevDayPlace, place, rating;
    int state;
    bool label;
    std::string text;
    std::string arrow;
  };
  // The change is the previous place minus the current one: 7 to 4 is +3 and up, 2 to 5 is -3 and
  // down. A previous place of 0 means there was none, so the row shows the neutral arrow and no
  // label instead of -5.
  const std::vector<Case> cases = {
      {7, 4, 500, LeagueRowView::kUp, true, "+3", season_texts::kArrowUp},
      {2, 5, 500, LeagueRowView::kDown, true, "-3", season_texts::kArrowDown},
      {0, 5, 500, LeagueRowView::kSame, false, "", season_texts::kArrowSame},
  };
  // The row is given the address of the definition, so it is declared outside the loop and
  // outlives the calls that use it. The bound of 100 keeps the rating of 500 ranked.
  LeagueDef dan;
  dan.promotionBound = 100;
  for (const auto& c : cases) {
    auto row = MakeRow();
    row->SetDanDefinition(&dan);
    row->SetData(std::make_shared<LeaderboardEntry>(c.place, 4, "Ann", c.rating, false, c.prevDayPlace, 0));
    EXPECT_EQ(row->PlaceChangeState(), c.state) << c.text;
    EXPECT_EQ(row->placeChangeLabel->gameObject()->activeSelf(), c.label) << c.text;
    if (c.label) EXPECT_EQ(row->placeChangeLabel->text(), c.text);
    EXPECT_EQ(row->placeChangeArrow->GetPath(), std::string(season_texts::kArrowPrefix) + c.arrow);
    EXPECT_EQ(row->placeLabel->text(), std::to_string(c.place));
  }
}

TEST_F(LeagueRowViewTest, ARowBelowTheMinimumIsUnrankedAndItsHeaderHasNoButton) {
  LeagueDef dan;
  dan.promotionBound = 100;
  dan.rewards[3] = LeagueZone{3, "league_zone_promotion", true};
  auto row = MakeRow();
  row->SetDanDefinition(&dan);
  // Rating 40 is below the bound of 100. Going from 7 to 2 would otherwise show +5, but an
  // unranked row hides its arrow along with its place.
  row->SetData(std::make_shared<LeaderboardEntry>(2, 4, "Ann", 40, false, 7, 0));
  EXPECT_EQ(row->placeLabel->text(), season_texts::kUnrankedPlace);
  EXPECT_FALSE(row->placeChangeArrow->gameObject()->activeSelf());
  // Zone 0 is the unranked header. The definition does have a promotion zone with its flag set, so
  // the hidden button comes from the row being unranked and not from a lack of zones. The header
  // still makes the row taller.
  row->SetZone(0);
  EXPECT_TRUE(row->unrankedLabel->gameObject()->activeSelf());
  EXPECT_FALSE(row->zoneButton->gameObject()->activeSelf());
  EXPECT_EQ(row->zoneBackground->GetPath(), LeagueRowView::ZoneBackgroundFor(4));
  EXPECT_FLOAT_EQ(row->GetRectTransform()->sizeDelta().y, LeagueRowView::kExpandedHeight);

  auto spacer = MakeRow();
  spacer->SetData(nullptr);
  EXPECT_TRUE(spacer->IsEmpty());
}

}  // namespace
}  // namespace riposte
