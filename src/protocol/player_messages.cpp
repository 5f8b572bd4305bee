#include "protocol/player_messages.h"

#include "protocol/internal/record_reader.h"

namespace riposte::protocol {

using detail::MakeDescriptor;

const MessageDescriptor& QzvConstants::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<QzvConstants>(
      "QzvConstants", 2,
      Optional<&QzvConstants::MAX_REQUESTED_PLAYER_COUNT_, 1>("MAX_REQUESTED_PLAYER_COUNT"),
      Optional<&QzvConstants::CURRENT_VERSION_, 2>("CURRENT_VERSION"),
      Optional<&QzvConstants::MIN_SUPPORTED_VERSION_, 3>("MIN_SUPPORTED_VERSION"));
  return d;
}

const MessageDescriptor& CreatePlayerRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<CreatePlayerRequest>(
      "CreatePlayerRequest", 2,
      Required<&CreatePlayerRequest::nickname_, 1>("nickname"));
  return d;
}

const MessageDescriptor& PlayerId::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<PlayerId>(
      "PlayerId", 2,
      Required<&PlayerId::value_, 1>("value"));
  return d;
}

const MessageDescriptor& PlayerIds::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<PlayerIds>(
      "PlayerIds", 2,
      RepeatedPacked<&PlayerIds::values_, 1>("values"));
  return d;
}

const MessageDescriptor& SeasonMedal::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<SeasonMedal>(
      "SeasonMedal", 2,
      Required<&SeasonMedal::season_id_, 1>("season_id"),
      Required<&SeasonMedal::season_start_, 2>("season_start"),
      Required<&SeasonMedal::place_, 3>("place"));
  return d;
}

const MessageDescriptor& PlayerStats::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<PlayerStats>(
      "PlayerStats", 2,
      Required<&PlayerStats::raid_count_, 1>("raid_count"),
      Required<&PlayerStats::raid_wins_, 2>("raid_wins"),
      Required<&PlayerStats::raid_left_, 3>("raid_left"),
      Required<&PlayerStats::raid_first_places_, 4>("raid_first_places"),
      Required<&PlayerStats::avg_damage_per_round_, 5>("avg_damage_per_round"),
      Required<&PlayerStats::best_season_rating_, 6>("best_season_rating"),
      Repeated<&PlayerStats::season_medals_, 7>("season_medals"));
  return d;
}

const MessageDescriptor& ShortPlayer::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ShortPlayer>(
      "ShortPlayer", 2,
      Required<&ShortPlayer::player_id_, 1>("player_id"),
      Required<&ShortPlayer::nickname_, 2>("nickname"),
      Required<&ShortPlayer::display_name_, 3>("display_name"),
      Required<&ShortPlayer::dan_, 4>("dan"),
      RequiredEnum<&ShortPlayer::status_, PlayerStatus, 5>("status"),
      Optional<&ShortPlayer::clan_id_, 6>("clan_id"));
  return d;
}

const MessageDescriptor& ShortPlayers::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ShortPlayers>(
      "ShortPlayers", 2,
      Repeated<&ShortPlayers::values_, 1>("values"));
  return d;
}

const MessageDescriptor& PublicPlayer::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<PublicPlayer>(
      "PublicPlayer", 2,
      Required<&PublicPlayer::short_player_, 1>("short_player"),
      Optional<&PublicPlayer::player_stats_, 2>("player_stats"),
      Optional<&PublicPlayer::client_profile_, 3>("client_profile"),
      Optional<&PublicPlayer::season_rating_, 4>("season_rating"),
      Optional<&PublicPlayer::curr_leaderboard_place_, 5>("curr_leaderboard_place"),
      Optional<&PublicPlayer::prev_leaderboard_place_, 6>("prev_leaderboard_place"));
  return d;
}

const MessageDescriptor& UpdateClientProfileRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<UpdateClientProfileRequest>(
      "UpdateClientProfileRequest", 2,
      Required<&UpdateClientProfileRequest::client_profile_, 1>("client_profile"));
  return d;
}

const MessageDescriptor& Account::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<Account>(
      "Account", 2,
      Required<&Account::login_, 1>("login"),
      RequiredEnum<&Account::authType_, AuthType, 2>("authType"));
  return d;
}

const MessageDescriptor& RaidBattleId::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RaidBattleId>(
      "RaidBattleId", 2,
      Required<&RaidBattleId::value_, 1>("value"));
  return d;
}

const MessageDescriptor& CountableItem::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<CountableItem>(
      "CountableItem", 2,
      Required<&CountableItem::name_, 1>("name"),
      Required<&CountableItem::value_, 2>("value"));
  return d;
}

const MessageDescriptor& CountableItems::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<CountableItems>(
      "CountableItems", 2,
      Repeated<&CountableItems::values_, 1>("values"));
  return d;
}

const MessageDescriptor& Loot::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<Loot>(
      "Loot", 2,
      Required<&Loot::loot_container_name_, 1>("loot_container_name"),
      Repeated<&Loot::currencies_, 2>("currencies"),
      Repeated<&Loot::consumables_, 3>("consumables"),
      Optional<&Loot::gems_, 4>("gems"),
      Optional<&Loot::rating_, 5>("rating"));
  return d;
}

const MessageDescriptor& DailyQuest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<DailyQuest>(
      "DailyQuest", 2,
      Required<&DailyQuest::id_, 1>("id"),
      Required<&DailyQuest::start_time_, 2>("start_time"),
      Optional<&DailyQuest::finish_time_, 3>("finish_time"),
      Required<&DailyQuest::cur_progress_, 4>("cur_progress"),
      Required<&DailyQuest::max_progress_, 5>("max_progress"),
      Required<&DailyQuest::loot_, 6>("loot"),
      Optional<&DailyQuest::last_renew_date_, 7>("last_renew_date"));
  return d;
}

const MessageDescriptor& DailyQuests::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<DailyQuests>(
      "DailyQuests", 2,
      Required<&DailyQuests::season_id_, 1>("season_id"),
      Repeated<&DailyQuests::quests_, 2>("quests"));
  return d;
}

const MessageDescriptor& DailyQuestRenewForceRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<DailyQuestRenewForceRequest>(
      "DailyQuestRenewForceRequest", 2,
      Required<&DailyQuestRenewForceRequest::quest_id_, 1>("quest_id"),
      Required<&DailyQuestRenewForceRequest::force_gems_, 2>("force_gems"));
  return d;
}

const MessageDescriptor& SeasonLeaderboardRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<SeasonLeaderboardRequest>(
      "SeasonLeaderboardRequest", 2,
      Required<&SeasonLeaderboardRequest::season_id_, 1>("season_id"),
      RequiredEnum<&SeasonLeaderboardRequest::type_, SeasonLeaderboardType, 2>("type"));
  return d;
}

const MessageDescriptor& SeasonLeaderboardRow::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<SeasonLeaderboardRow>(
      "SeasonLeaderboardRow", 2,
      Required<&SeasonLeaderboardRow::id_, 1>("id"),
      Required<&SeasonLeaderboardRow::rating_, 2>("rating"));
  return d;
}

const MessageDescriptor& SeasonLeaderboardRows::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<SeasonLeaderboardRows>(
      "SeasonLeaderboardRows", 2,
      Required<&SeasonLeaderboardRows::season_id_, 1>("season_id"),
      Repeated<&SeasonLeaderboardRows::items_, 2>("items"));
  return d;
}

const MessageDescriptor& PlayerMute::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<PlayerMute>(
      "PlayerMute", 2,
      RequiredEnum<&PlayerMute::type_, ChatMessageType, 1>("type"),
      Required<&PlayerMute::millis_, 2>("millis"));
  return d;
}

const MessageDescriptor& Player::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<Player>(
      "Player", 2,
      Required<&Player::public_player_, 1>("public_player"),
      Required<&Player::last_battle_id_, 2>("last_battle_id"),
      Required<&Player::gems_, 3>("gems"),
      Repeated<&Player::currencies_, 4>("currencies"),
      Required<&Player::permissions_, 5>("permissions"),
      Required<&Player::current_league_id_, 6>("current_league_id"),
      Optional<&Player::prev_league_id_, 7>("prev_league_id"),
      Repeated<&Player::consumables_, 8>("consumables"),
      Required<&Player::tutorial_, 9>("tutorial"),
      Required<&Player::quests_, 10>("quests"),
      Repeated<&Player::received_gifts_, 11>("received_gifts"),
      Repeated<&Player::mute_info_, 12>("mute_info"));
  return d;
}

const MessageDescriptor& Season::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<Season>(
      "Season", 2,
      Required<&Season::season_id_, 1>("season_id"),
      Required<&Season::finish_time_, 2>("finish_time"));
  return d;
}

const MessageDescriptor& LeaguePlayer::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<LeaguePlayer>(
      "LeaguePlayer", 2,
      Required<&LeaguePlayer::player_id_, 1>("player_id"),
      Required<&LeaguePlayer::place_, 2>("place"),
      Required<&LeaguePlayer::rating_, 3>("rating"),
      Optional<&LeaguePlayer::prev_day_place_, 4>("prev_day_place"));
  return d;
}

const MessageDescriptor& League::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<League>(
      "League", 2,
      Required<&League::current_season_, 1>("current_season"),
      Required<&League::league_id_, 2>("league_id"),
      Repeated<&League::players_, 3>("players"));
  return d;
}

const MessageDescriptor& ExtendedPlayer::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ExtendedPlayer>(
      "ExtendedPlayer", 2,
      Required<&ExtendedPlayer::primary_player_, 1>("primary_player"),
      Optional<&ExtendedPlayer::secondary_player_, 2>("secondary_player"),
      Required<&ExtendedPlayer::primary_account_, 3>("primary_account"),
      Optional<&ExtendedPlayer::secondary_account_, 4>("secondary_account"),
      Required<&ExtendedPlayer::league_, 5>("league"),
      Required<&ExtendedPlayer::timestamp_, 6>("timestamp"),
      Required<&ExtendedPlayer::config_sign_, 7>("config_sign"),
      Optional<&ExtendedPlayer::prev_season_id_, 8>("prev_season_id"));
  return d;
}

bool Player::IsInClan() const {
  return public_player_ && public_player_->get_short_player() &&
         public_player_->get_short_player()->IsInClan();
}

bool Player::HasPrevLeaderboardPlace() const {
  return public_player_ && public_player_->get_prev_leaderboard_place() > 0;
}

bool Player::HasKnownStatus() const {
  if (!public_player_ || !public_player_->get_short_player()) return false;
  return IsDefined(public_player_->get_short_player()->get_status());
}

bool Season::AreEqual(const Season* a, const Season* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  if (a->season_id_ != b->season_id_) return false;
  const Timestamp* fa = a->finish_time_.get();
  const Timestamp* fb = b->finish_time_.get();
  if (!fa || !fb) return fa == fb;
  return fa->get_value() == fb->get_value();
}

bool LeaguePlayer::AreEqual(const LeaguePlayer* a, const LeaguePlayer* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  return a->place_ == b->place_ && a->rating_ == b->rating_ && a->player_id_ == b->player_id_ &&
         a->prev_day_place_ == b->prev_day_place_;
}

bool League::AreEqual(const League* a, const League* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  if (a->league_id_ != b->league_id_) return false;
  if (a->players_.size() != b->players_.size()) return false;
  if (!Season::AreEqual(a->current_season_.get(), b->current_season_.get())) return false;
  for (std::size_t i = 0; i < a->players_.size(); ++i) {
    if (!LeaguePlayer::AreEqual(a->players_[i].get(), b->players_[i].get())) return false;
  }
  return true;
}

}  // namespace riposte::protocol
