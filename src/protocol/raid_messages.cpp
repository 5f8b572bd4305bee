#include "protocol/raid_messages.h"

#include "protocol/internal/record_reader.h"

namespace riposte::protocol {

using detail::MakeDescriptor;

const MessageDescriptor& RaidBoss::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RaidBoss>(
      "RaidBoss", 2,
      Required<&RaidBoss::boss_id_, 1>("boss_id"),
      Required<&RaidBoss::cur_hp_, 2>("cur_hp"),
      Required<&RaidBoss::max_hp_, 3>("max_hp"));
  return d;
}

const MessageDescriptor& BattleReward::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<BattleReward>(
      "BattleReward", 2,
      Optional<&BattleReward::loot_, 1>("loot"),
      Required<&BattleReward::base_rating_, 2>("base_rating"),
      Required<&BattleReward::pos_rating_, 3>("pos_rating"),
      Required<&BattleReward::damage_rating_, 4>("damage_rating"));
  return d;
}

const MessageDescriptor& RaidBattlePlayer::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RaidBattlePlayer>(
      "RaidBattlePlayer", 2,
      Required<&RaidBattlePlayer::player_id_, 1>("player_id"),
      Required<&RaidBattlePlayer::damage_done_, 2>("damage_done"),
      Required<&RaidBattlePlayer::started_, 3>("started"),
      RequiredEnum<&RaidBattlePlayer::status_, RaidPlayerStatus, 4>("status"),
      Optional<&RaidBattlePlayer::reward_, 5>("reward"));
  return d;
}

const MessageDescriptor& RaidBattleInfo::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RaidBattleInfo>(
      "RaidBattleInfo", 2,
      Required<&RaidBattleInfo::battle_id_, 1>("battle_id"),
      Required<&RaidBattleInfo::boss_, 2>("boss"),
      Required<&RaidBattleInfo::start_time_, 3>("start_time"),
      Required<&RaidBattleInfo::max_duration_ms_, 4>("max_duration_ms"),
      Required<&RaidBattleInfo::finished_, 5>("finished"),
      Repeated<&RaidBattleInfo::players_, 6>("players"),
      Optional<&RaidBattleInfo::expire_time_, 7>("expire_time"));
  return d;
}

const MessageDescriptor& RaidBattleGetInfoResponse::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RaidBattleGetInfoResponse>(
      "RaidBattleGetInfoResponse", 2,
      Required<&RaidBattleGetInfoResponse::battle_, 1>("battle"),
      Required<&RaidBattleGetInfoResponse::cool_down_finish_time_, 2>("cool_down_finish_time"));
  return d;
}

const MessageDescriptor& RaidBattleStartRoundRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RaidBattleStartRoundRequest>(
      "RaidBattleStartRoundRequest", 2,
      Optional<&RaidBattleStartRoundRequest::force_gems_, 1>("force_gems"),
      Repeated<&RaidBattleStartRoundRequest::potions_, 2>("potions"));
  return d;
}

const MessageDescriptor& RaidBattleStartRoundResponse::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RaidBattleStartRoundResponse>(
      "RaidBattleStartRoundResponse", 2,
      Required<&RaidBattleStartRoundResponse::boss_, 1>("boss"));
  return d;
}

const MessageDescriptor& Hit::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<Hit>(
      "Hit", 2,
      Required<&Hit::frame_, 1>("frame"),
      Required<&Hit::attack_interval_id_, 2>("attack_interval_id"),
      Required<&Hit::head_, 3>("head"),
      Required<&Hit::block_, 4>("block"),
      Required<&Hit::critical_, 5>("critical"),
      Required<&Hit::last_, 6>("last"),
      Required<&Hit::damage_, 7>("damage"),
      RepeatedPacked<&Hit::perk_ids_, 8>("perk_ids"),
      Required<&Hit::combo_, 9>("combo"));
  return d;
}

const MessageDescriptor& Perk::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<Perk>(
      "Perk", 2,
      Required<&Perk::perk_id_, 1>("perk_id"),
      Required<&Perk::start_frame_, 2>("start_frame"));
  return d;
}

const MessageDescriptor& RaidBattleFinishRoundRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RaidBattleFinishRoundRequest>(
      "RaidBattleFinishRoundRequest", 2,
      Required<&RaidBattleFinishRoundRequest::base_damage_, 1>("base_damage"),
      Repeated<&RaidBattleFinishRoundRequest::spent_consumables_, 2>("spent_consumables"),
      Optional<&RaidBattleFinishRoundRequest::missile_damage_, 3>("missile_damage"),
      Repeated<&RaidBattleFinishRoundRequest::hits_, 4>("hits"),
      Repeated<&RaidBattleFinishRoundRequest::triggered_perks_, 5>("triggered_perks"),
      Required<&RaidBattleFinishRoundRequest::player_survived_, 6>("player_survived"),
      Required<&RaidBattleFinishRoundRequest::style_, 7>("style"));
  return d;
}

const MessageDescriptor& RaidBattleFinishRoundResponse::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RaidBattleFinishRoundResponse>(
      "RaidBattleFinishRoundResponse", 2,
      Required<&RaidBattleFinishRoundResponse::battle_info_, 1>("battle_info"),
      Required<&RaidBattleFinishRoundResponse::damage_accepted_, 2>("damage_accepted"),
      Required<&RaidBattleFinishRoundResponse::cool_down_finish_time_, 3>("cool_down_finish_time"),
      Required<&RaidBattleFinishRoundResponse::player_, 4>("player"));
  return d;
}

const MessageDescriptor& RaidBattleFinishRoundEvent::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RaidBattleFinishRoundEvent>(
      "RaidBattleFinishRoundEvent", 2,
      Required<&RaidBattleFinishRoundEvent::player_, 1>("player"),
      Required<&RaidBattleFinishRoundEvent::boss_, 2>("boss"),
      Required<&RaidBattleFinishRoundEvent::damage_, 3>("damage"));
  return d;
}

const MessageDescriptor& RaidBattlePlayerFinishRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RaidBattlePlayerFinishRequest>(
      "RaidBattlePlayerFinishRequest", 2,
      Required<&RaidBattlePlayerFinishRequest::final_round_win_, 1>("final_round_win"),
      Repeated<&RaidBattlePlayerFinishRequest::spent_consumables_, 2>("spent_consumables"));
  return d;
}

const MessageDescriptor& RaidBattlePlayerFinishResponse::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RaidBattlePlayerFinishResponse>(
      "RaidBattlePlayerFinishResponse", 2,
      Required<&RaidBattlePlayerFinishResponse::battle_info_, 1>("battle_info"),
      Required<&RaidBattlePlayerFinishResponse::player_, 2>("player"));
  return d;
}

const MessageDescriptor& RefreshGemsResponse::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RefreshGemsResponse>(
      "RefreshGemsResponse", 2,
      Required<&RefreshGemsResponse::gems_, 1>("gems"));
  return d;
}

const MessageDescriptor& RefreshFreeGemsRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<RefreshFreeGemsRequest>(
      "RefreshFreeGemsRequest", 2,
      RepeatedPacked<&RefreshFreeGemsRequest::single_mode_achievements_, 1>(
          "single_mode_achievements"),
      Repeated<&RefreshFreeGemsRequest::video_ads_views_, 2>("video_ads_views"));
  return d;
}

const MessageDescriptor& JoinRaidMatcherRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<JoinRaidMatcherRequest>(
      "JoinRaidMatcherRequest", 2,
      Required<&JoinRaidMatcherRequest::raid_id_, 1>("raid_id"));
  return d;
}

std::shared_ptr<RaidBattleInfo> RaidBattleInfo::Clone() const {
  // The copy shares everything but the list, which it must own.
  return std::make_shared<RaidBattleInfo>(*this);
}

}  // namespace riposte::protocol
