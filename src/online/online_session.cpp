#include "online/online_session.h"

#include <algorithm>
#include <utility>

#include "foundation/event_hub.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "online/online_texts.h"
#include "protocol/command_table.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

engine::Event<>& RaidClient::AvailabilityChanged() {
  static engine::Event<> event;
  return event;
}

int& RaidClient::State() {
  static int state = 0;
  return state;
}


namespace {
struct RaidRecord {
  std::shared_ptr<const protocol::RaidBattleInfo> info;
  std::shared_ptr<const protocol::Timestamp> coolDownEnd;
  bool resultPending = false;
  bool available = false;
};
RaidRecord& Raid() {
  static RaidRecord record;
  return record;
}

}  // namespace

bool RaidClient::IsAvailable() { return Raid().available; }

void RaidClient::SetRaidAvailable(bool available) {
  if (Raid().available == available) return;
  Raid().available = available;
  AvailabilityChanged().Invoke();
}

void RaidClient::RequestBattleInfo(std::int64_t battleId) {
  protocol::RaidBattleId request;
  request.set_value(battleId);
  OnlineClient::SendWithTimeout(protocol::Command::GetRaidBattleInfo, request, [](const RequestResult& result) {
    const auto answer = result.GetPayload<protocol::RaidBattleGetInfoResponse>();
    if (!result.IsOk() || !answer || !answer->get_battle()) return;
    ApplyBattleInfo(answer->get_battle(), answer->get_cool_down_finish_time());
  });
}

void RaidClient::ApplyBattleInfo(std::shared_ptr<const protocol::RaidBattleInfo> info,
                                 std::shared_ptr<const protocol::Timestamp> coolDownEnd) {
  Raid().info = std::move(info);
  Raid().coolDownEnd = std::move(coolDownEnd);
}
std::shared_ptr<const protocol::RaidBattleInfo> RaidClient::BattleInfo() { return Raid().info; }
void RaidClient::SetResultPending(bool pending) { Raid().resultPending = pending; }
bool RaidClient::IsResultPending() { return Raid().resultPending; }
void RaidClient::ResetForTests() {
  Raid() = RaidRecord();
  State() = 0;
}

void ClanManager::LoadOwnClan(std::int64_t clanId) {
  ownClanId_ = clanId > 0 ? clanId : 0;
  if (ownClanId_ == 0) playerClan_.reset();
}

void ClanManager::QueueClanLeftNotice(std::int64_t playerId, const std::string& clanName) {
  NoticeQueue::Instance().Enqueue(std::make_shared<KickedFromClanNotice>(playerId, clanName));
}

void KickedFromClanNotice::Show() {
  // The notice is done when its box closes; a box that cannot open ends it at once.
  std::weak_ptr<bool> alive = alive_;
  WindowRef box = WindowHelpers::ShowMessageBox(
      Localization::Get(online_texts::kErrorTitle), Localization::Get(online_texts::kClanLeft, {clanName_}),
      Localization::Get(online_texts::kClose), std::nullopt,
      [this, alive](const WindowResult&) {
        if (alive.lock()) Done();
      },
      1, 0, false, false, {}, 0);
  if (!box) Done();
}

void KickedFromClanNotice::Done() {
  if (finished_) return;
  finished_ = true;
  Finish();
}

}  // namespace riposte
