/*
 * Keeps the league copies in step with the server's pushes and queues the season notices. The push
 * handlers look up the service in its slot at each arrival, then store the league, pass the
 * player's rating on to the player state or enqueue a notice. Each screen change asks the notice
 * queue to resume.
 */
#include "online/seasons/league_service.h"

#include "core/screens/screen_manager.h"
#include "online/online_services.h"
#include "online/player_state.h"
#include "online/seasons/season_tasks.h"
#include "online/session/push_registry.h"
#include "online/session/request_result.h"
#include "protocol/command_table.h"
#include "rules/notice_queue.h"

namespace riposte {

LeagueService::LeagueService() {
  // No screen manager may exist yet; the subscription is then left to RegisterSlotPushes.
  if (ScreenManager* screens = ScreenManager::Existing()) {
    screens->ScreenChanged.Remove(this, &LeagueService::OnScreenChanged);
    screens->ScreenChanged.Add(this, &LeagueService::OnScreenChanged);
    watchingScreens_ = true;
  }
}

LeagueService::~LeagueService() {
  // The subscription refers to this object by plain pointer, so it must be gone before the object
  // is.
  if (ScreenManager* screens = ScreenManager::Existing()) screens->ScreenChanged.RemoveAll(this);
}

std::shared_ptr<LeagueService> LeagueService::Current() { return OnlineServices::Current().Leagues(); }

void LeagueService::RegisterSlotPushes(PushRegistry& registry) {
  // The slot's service when the push arrives, so a reset set of services is followed.
  registry.Add(protocol::Command::LeagueUpdated, [](const RequestResult& r) {
    if (const auto leagues = Current()) leagues->OnLeagueEvent(r);
  });
  registry.Add(protocol::Command::SeasonStarted, [](const RequestResult& r) {
    if (const auto leagues = Current()) leagues->OnSeasonStartEvent(r);
  });
  registry.Add(protocol::Command::SeasonFinished, [](const RequestResult& r) {
    if (const auto leagues = Current()) leagues->OnSeasonFinishEvent(r);
  });
  if (ScreenManager* screens = ScreenManager::Existing()) {
    if (const auto leagues = Current()) {
      // Removing first keeps a service that subscribed in its constructor from being called twice
      // for each change.
      screens->ScreenChanged.Remove(leagues.get(), &LeagueService::OnScreenChanged);
      screens->ScreenChanged.Add(leagues.get(), &LeagueService::OnScreenChanged);
      leagues->watchingScreens_ = true;
    }
  }
}

// A null league clears the held copy; the player's rating then stays as it was.
void LeagueService::SetCurrentLeague(std::shared_ptr<const protocol::League> league) {
  current_ = std::move(league);
  UpdateRating(current_.get());
}

// A null league clears the copy but leaves the recorded id untouched.
void LeagueService::SetPrevLeague(std::shared_ptr<const protocol::League> league) {
  prev_ = std::move(league);
  // Without a held player record nothing is written (the player state's rule).
  if (prev_ && PlayerState::GetRecord()) PlayerState::SetPrevLeagueId(prev_->get_league_id());
}

// Null entries in the list are skipped. The result shares ownership, so it outlives a later
// replacement of the league.
std::shared_ptr<const protocol::LeaguePlayer> LeagueService::FindLeaguePlayer(const protocol::League* league,
                                                                              std::int64_t playerId) {
  if (!league) return nullptr;
  for (const auto& player : league->get_players()) {
    if (player && player->get_player_id() == playerId) return player;
  }
  return nullptr;
}

std::shared_ptr<const protocol::LeaguePlayer> LeagueService::FindOwnPlayer(const protocol::League* league) {
  return FindLeaguePlayer(league, PlayerState::GetPlayerId());
}

std::shared_ptr<const protocol::LeaguePlayer> LeagueService::GetOwnCurrentPlayer() const {
  return FindOwnPlayer(current_.get());
}

std::shared_ptr<const protocol::LeaguePlayer> LeagueService::GetOwnFinishedPlayer() const {
  return FindOwnPlayer(finished_.get());
}

void LeagueService::UpdateRating(const protocol::League* league) {
  const auto own = FindOwnPlayer(league);
  if (!own || own->get_rating() < 0) return;
  PlayerState::SetLeagueRating(own->get_rating());
}

// A league without entries also gives true, while a negative rating counts as other than 0 and
// gives false.
bool LeagueService::HasOnlyZeroRatings(const protocol::League* league) {
  if (!league) return false;
  for (const auto& player : league->get_players()) {
    if (player && player->get_rating() != 0) return false;
  }
  return true;
}

std::int64_t LeagueService::SeasonFinishTimeMs() const {
  if (!current_ || !current_->get_current_season() || !current_->get_current_season()->get_finish_time()) return 0;
  return current_->get_current_season()->get_finish_time()->get_value();
}

void LeagueService::OnLeagueEvent(const RequestResult& result) {
  SetCurrentLeague(result.GetPayload<protocol::League>());
}

void LeagueService::OnSeasonStartEvent(const RequestResult& result) {
  auto event = result.GetPayload<protocol::SeasonStartEvent>();
  // An event without a payload is dropped, so no notice is queued for it.
  if (!event) return;
  NoticeQueue::Instance().Enqueue(std::make_shared<SeasonStartTask>(std::move(event)));
}

void LeagueService::OnSeasonFinishEvent(const RequestResult& result) {
  auto event = result.GetPayload<protocol::SeasonFinishEvent>();
  if (!event) return;
  // The leagues and the rating are stored before the notice is queued, so it finds them in place
  // whenever it runs. The running league is left alone here. An event without a league changes no
  // copy but still queues its notice.
  if (const auto finished = event->get_finished_league()) {
    SetFinishedLeague(finished);
    SetPrevLeague(finished);
    // The rating now comes from the finished league, unless the player has no entry there or a
    // negative rating.
    UpdateRating(finished.get());
  }
  NoticeQueue::Instance().Enqueue(std::make_shared<SeasonFinishTask>(std::move(event)));
}

// The new screen's number plays no part; the resume is requested whichever screen it is.
void LeagueService::OnScreenChanged(int screen) {
  (void)screen;
  NoticeQueue::Instance().ResumeKind(0);
}

}  // namespace riposte
