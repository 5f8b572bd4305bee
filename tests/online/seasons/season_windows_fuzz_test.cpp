// Replays the season windows' fuzz entry (clan rows, short clans and season finish events into
// the clan leaderboard list and window 28) over the seeds of fuzz/corpus/season_windows and
// mutations of them, so that the sanitizer build checks it on every run. The seeds are made
// here from real messages; RIPOSTE_DUMP_SEEDS=<folder> writes them there to renew the corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "platform/engine/debug.h"
#include "protocol/clan_messages.h"
#include "protocol/player_messages.h"
#include "protocol/protocol_serializer.h"
#include "protocol/store_messages.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Builds short byte scripts out of serialized messages and runs them through the fuzz entry
// declared here. A script is a chain of steps, each a kind byte, a length byte and that many
// payload bytes. The made seeds go in first, then the stored corpus, and last the mutations, which
// start from both sets together.
int FuzzSeasonWindows(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

namespace p = protocol;

template <class T>
std::string SeasonWindowsFuzzEncoded(const T& message) {
  const auto bytes = p::ProtocolSerializer::Serialize(message);
  // Built from a range, the string keeps zero bytes; a constructor taking a C string would stop at
  // the first one.
  return std::string(bytes.begin(), bytes.end());
}

std::string SeasonWindowsFuzzRows(const std::vector<std::pair<std::int64_t, std::int32_t>>& rows) {
  p::SeasonLeaderboardRows message;
  // The same season number as in Finish, so rows and finish events in one seed speak of one
  // season.
  message.set_season_id(4);
  for (const auto& [id, rating] : rows) {
    auto row = std::make_shared<p::SeasonLeaderboardRow>();
    row->set_id(id);
    row->set_rating(rating);
    message.get_items().push_back(row);
  }
  return SeasonWindowsFuzzEncoded(message);
}

std::string SeasonWindowsFuzzClans(const std::vector<std::int64_t>& ids) {
  p::ShortClans message;
  for (std::int64_t id : ids) {
    auto clan = std::make_shared<p::ShortClan>();
    clan->set_clan_id(id);
    clan->set_name("Clan " + std::to_string(id));
    clan->set_icon(std::string("0,1,2"));
    clan->set_level(2);
    clan->set_member_count(7);
    message.get_values().push_back(clan);
  }
  return SeasonWindowsFuzzEncoded(message);
}

// The player and the league's single entry share id 5, so the event holds a result for its own
// player. Without loot the field stays unset, which is a different input from an empty Loot.
std::string Finish(bool loot, bool danChanged) {
  p::SeasonFinishEvent event;
  auto player = std::make_shared<p::Player>();
  auto publicPlayer = std::make_shared<p::PublicPlayer>();
  auto shortPlayer = std::make_shared<p::ShortPlayer>();
  shortPlayer->set_player_id(5);
  shortPlayer->set_dan(3);
  shortPlayer->set_status(p::PlayerStatus::ONLINE);
  publicPlayer->set_short_player(shortPlayer);
  player->set_public_player(publicPlayer);
  event.set_player(player);
  auto reward = std::make_shared<p::SeasonReward>();
  reward->set_dan_changed(danChanged);
  if (loot) {
    auto prize = std::make_shared<p::Loot>();
    prize->set_loot_container_name(std::string("season_chest"));
    prize->set_gems(5);
    reward->set_loot(prize);
  }
  event.set_reward(reward);
  auto league = std::make_shared<p::League>();
  auto season = std::make_shared<p::Season>();
  season->set_season_id(4);
  league->set_current_season(season);
  auto own = std::make_shared<p::LeaguePlayer>();
  own->set_player_id(5);
  own->set_rating(300);
  league->get_players().push_back(own);
  event.set_finished_league(league);
  return SeasonWindowsFuzzEncoded(event);
}

// The length must fit one byte, so a longer payload is cut to match it: 300 bytes become the
// length 255 and the first 255 bytes. With no payload, Step(3) is just the two bytes 3 and 0.
std::string Step(std::uint8_t kind, const std::string& bytes = {}) {
  return std::string(1, static_cast<char>(kind)) + static_cast<char>(std::min<std::size_t>(bytes.size(), 255)) +
         bytes.substr(0, 255);
}

std::vector<std::string> MadeSeeds() {
  // Kind 0 carries rows, 1 clans and 2 a finish event. The first seed sends clans before rows,
  // with 2 and 3 tied at 800. The second sends rows first and names no clan for 8. The third
  // starts with two finishes and has a row 5 without a clan.
  return {
      Step(1, SeasonWindowsFuzzClans({1, 2, 3, 4})) +
          Step(0, SeasonWindowsFuzzRows({{1, 900}, {2, 800}, {3, 800}, {4, 700}})) + Step(3),
      Step(0, SeasonWindowsFuzzRows({{7, 50}, {8, 0}, {9, 0}})) +
          Step(1, SeasonWindowsFuzzClans({7, 9})) + Step(2, Finish(true, true)),
      Step(2, Finish(false, false)) + Step(2, Finish(true, false)) +
          Step(1, SeasonWindowsFuzzClans({1})) + Step(0, SeasonWindowsFuzzRows({{1, 20}, {5, 10}})),
  };
}

class SeasonWindowsFuzzTest : public testing::LocalizedEngineTest {};

TEST_F(SeasonWindowsFuzzTest, TheCorpusAndItsMutationsKeepPlacesInOrderAndWindow28Closing) {
  engine::LogCapture log;
  std::vector<std::string> seeds = MadeSeeds();
  // Written before anything is fed, so the files exist even if a seed then stops the run. The
  // folder must be there already, since ofstream creates no directories. Binary mode keeps
  // line-end translation from shifting the bytes that the length bytes count.
  if (const char* dump = std::getenv("RIPOSTE_DUMP_SEEDS")) {
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      std::ofstream(std::filesystem::path(dump) / ("seed_" + std::to_string(i)), std::ios::binary) << seeds[i];
    }
  }
  for (const std::string& seed : seeds) testing::Feed(testing::FuzzSeasonWindows, seed);
  const std::vector<std::string> corpus = testing::FeedCorpus(testing::FuzzSeasonWindows, "season_windows");
  // Without this, a corpus folder that yields nothing would pass unnoticed, as the made seeds
  // alone still give the mutations something to work on.
  ASSERT_FALSE(corpus.empty());
  seeds.insert(seeds.end(), corpus.begin(), corpus.end());
  testing::ReplaySeedMutations(testing::FuzzSeasonWindows, seeds, 300, 140, false, {});
  OnlineServices::ResetForTests();
}

}  // namespace
}  // namespace riposte
