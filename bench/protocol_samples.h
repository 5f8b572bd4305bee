/*
 * Builds the sample messages by hand from constants and loop indices, with no clock or random
 * source, so repeated calls give equal content. MakeExtendedPlayer is the outermost builder: it
 * calls MakePlayer for seeds 1 and 2, then adds the account, league, timestamp and signature
 * bytes. Item and Time wrap the small values that recur throughout the tree. Messages are
 * allocated anew on each call, so changing one built tree leaves another untouched.
 */
#pragma once
// A logged-in player as the server sends it: two players with their currencies, quests and
// gifts, an account and a league of a hundred players. Shared by the codec and the session's
// receive benchmarks, so both measure the same body.
#include <memory>
#include <string>

#include "protocol/messages.h"

namespace riposte::bench_samples {

using namespace riposte::protocol;

inline std::shared_ptr<CountableItem> Item(std::string name, int value) {
  auto item = std::make_shared<CountableItem>();
  item->set_name(std::move(name));
  item->set_value(value);
  return item;
}

inline std::shared_ptr<Timestamp> Time(std::int64_t ms) {
  auto t = std::make_shared<Timestamp>();
  t->set_value(ms);
  return t;
}

// Only the id and the two names depend on the seed: seed 1 gives id 1000001, "fighter#1" and
// "Fighter 1". Seeds of one digit therefore yield players of the same shape and string lengths.
inline std::shared_ptr<Player> MakePlayer(int seed) {
  auto player = std::make_shared<Player>();
  auto pub = std::make_shared<PublicPlayer>();
  auto shorty = std::make_shared<ShortPlayer>();
  shorty->set_player_id(1000000 + seed);
  shorty->set_nickname("fighter#" + std::to_string(seed));
  shorty->set_display_name("Fighter " + std::to_string(seed));
  shorty->set_dan(12);
  shorty->set_status(PlayerStatus::ONLINE);
  shorty->set_clan_id(77);
  pub->set_short_player(shorty);
  pub->set_client_profile(Bytes(2048, 0x5A));
  pub->set_season_rating(1500);
  player->set_public_player(pub);
  player->set_last_battle_id(std::make_shared<RaidBattleId>());
  // Written through the getter, so the id object has to be attached first, as the line above does.
  player->get_last_battle_id()->set_value(99);
  player->set_gems(350);
  for (int i = 0; i < 40; ++i)
    player->get_currencies().push_back(Item("currency_" + std::to_string(i), i * 10));
  for (int i = 0; i < 40; ++i)
    player->get_consumables().push_back(Item("potion_" + std::to_string(i), i));
  player->set_permissions(1);
  player->set_current_league_id(5);
  player->set_tutorial(50);
  auto quests = std::make_shared<DailyQuests>();
  quests->set_season_id(3);
  // Quest i starts i milliseconds after the base time and stands at i of 10, so the first has no
  // progress and the last, at 9 of 10, is still unfinished.
  for (int i = 0; i < 10; ++i) {
    auto q = std::make_shared<DailyQuest>();
    q->set_id(i);
    q->set_start_time(Time(1700000000000LL + i));
    q->set_cur_progress(i);
    q->set_max_progress(10);
    auto loot = std::make_shared<Loot>();
    loot->set_loot_container_name("chest");
    loot->get_currencies().push_back(Item("gold", 100));
    loot->set_gems(5);
    q->set_loot(loot);
    quests->get_quests().push_back(q);
  }
  player->set_quests(quests);
  for (int i = 0; i < 20; ++i) player->get_received_gifts().push_back("gift_" + std::to_string(i));
  auto mute = std::make_shared<PlayerMute>();
  mute->set_type(ChatMessageType::COMMON);
  mute->set_millis(60000);
  player->get_mute_info().push_back(mute);
  return player;
}

inline ExtendedPlayer MakeExtendedPlayer() {
  ExtendedPlayer e;
  e.set_primary_player(MakePlayer(1));
  e.set_secondary_player(MakePlayer(2));
  e.set_primary_account(std::make_shared<Account>());
  e.get_primary_account()->set_login("device-login");
  e.get_primary_account()->set_authType(AuthType::DEVICE);
  auto league = std::make_shared<League>();
  league->set_current_season(std::make_shared<Season>());
  league->get_current_season()->set_season_id(4);
  league->get_current_season()->set_finish_time(Time(1700000000000LL));
  // The same league id that MakePlayer gives both players as their current one.
  league->set_league_id(5);
  // Places run from 1 to 100 while ratings fall by 7, from 5000 to 4307, so the list is already in
  // ranking order. Yesterday's places just cycle through 0 to 6 and repeat. The ids start at
  // 2000000, so neither of the two main players is among the entries.
  for (int i = 0; i < 100; ++i) {
    auto p = std::make_shared<LeaguePlayer>();
    p->set_player_id(2000000 + i);
    p->set_place(i + 1);
    p->set_rating(5000 - i * 7);
    p->set_prev_day_place(i % 7);
    league->get_players().push_back(p);
  }
  e.set_league(league);
  e.set_timestamp(Time(1700000000000LL));
  e.set_config_sign(Bytes(256, 0x11));
  e.set_prev_season_id(3);
  return e;
}

}  // namespace riposte::bench_samples
