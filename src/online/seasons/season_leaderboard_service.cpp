// Requests, answers, the refresh wait and the previous season's places of the season service.
#include "online/seasons/season_leaderboard_service.h"

#include <functional>
#include <string>
#include <utility>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "foundation/diagnostic_switches.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "online/online_session.h"
#include "online/session/session_context.h"
#include "protocol/clan_messages.h"
#include "protocol/command_table.h"
#include "ui/windows/window_manager.h"

namespace riposte {

namespace {

constexpr const char* kLogPrefix = "SeasonLeaderboardService: ";
constexpr std::size_t kLoggedRows = 10;
// Kept with the request; no answer reads it.
constexpr int kCallerState = 5000;

std::int64_t PlayerIdOf(const protocol::PublicPlayer& player) {
  const auto& shortPlayer = player.get_short_player();
  return shortPlayer ? shortPlayer->get_player_id() : 0;
}

// The arguments are taken by value because the coroutine keeps them across the wait. The action
// may hold a bare service pointer, so alive is tested after the wait and before the call.
engine::Routine SeasonLeaderboardServiceWaitThenCall(std::weak_ptr<bool> alive,
                                                     std::int64_t seconds,
                                                     std::function<void()> action) {
  co_yield engine::WaitForSeconds{static_cast<float>(seconds)};
  if (alive.lock()) action();
}

const char* TypeName(int type) { return type == SeasonLeaderboardService::kClans ? "clans" : "players"; }

}  // namespace

SeasonLeaderboardService::SeasonLeaderboardService(IJobRunner* runner, Sender sender)
    : jobs_(runner), sender_(std::move(sender)) {}

// The wait sees the service gone and ends by itself; the runner may be gone before it.
SeasonLeaderboardService::~SeasonLeaderboardService() { alive_.reset(); }

IJobRunner& SeasonLeaderboardService::Jobs() { return jobs_ ? *jobs_ : session_context::DefaultRunner(); }

std::optional<protocol::SeasonLeaderboardType> SeasonLeaderboardService::ToLeaderboardType(int type) {
  if (type == kPlayers) return protocol::SeasonLeaderboardType::PlayersLeaderboard;
  if (type == kClans) return protocol::SeasonLeaderboardType::ClansLeaderboard;
  return std::nullopt;
}

// A lookup that may send: with no stored rows it starts the request and returns null, and the rows
// come later through the loaded event. Without a current season the unavailable event fires before
// this returns.
SeasonLeaderboardService::Rows SeasonLeaderboardService::GetCurrentRows(int type) {
  if (const auto found = current_.find(type); found != current_.end()) return found->second;
  if (type == kPlayers) RequestCurrentPlayers();
  if (type == kClans) RequestCurrentClans();
  return nullptr;
}

// Cleared rows count as found here: ClearPrevRows leaves null under the key, so this returns null
// and sends nothing. Only a missing key starts a request.
SeasonLeaderboardService::Rows SeasonLeaderboardService::GetPrevRows(int type) {
  if (const auto found = prev_.find(type); found != prev_.end()) return found->second;
  if (type == kPlayers) RequestPrevPlayers();
  if (type == kClans) RequestPrevClans();
  return nullptr;
}

// Common path of the four requests. The type has to be kPlayers or kClans, the two that
// ToLeaderboardType has a value for.
void SeasonLeaderboardService::Send(std::int32_t seasonId, int type,
                                    void (SeasonLeaderboardService::*handler)(const RequestResult&)) {
  protocol::SeasonLeaderboardRequest request;
  request.set_season_id(seasonId);
  request.set_type(*ToLeaderboardType(type));
  ++requestsSent_;
  std::weak_ptr<bool> alive = alive_;
  // The answer can arrive after the service is gone, so the handler runs only while the alive
  // token can still be locked.
  ResultHandler answer = [this, alive, handler](const RequestResult& result) {
    if (alive.lock()) (this->*handler)(result);
  };
  if (sender_) {
    sender_(request, std::move(answer));
    return;
  }
  OnlineClient::Instance()->SendRequest(protocol::Command::GetSeasonLeaderboard, request, std::move(answer),
                                        kCallerState, 0.0f);
}

namespace {

// Gives 0 both without a league and without a season, so the callers ask HasCurrentSeason first.
std::int32_t CurrentSeasonId() {
  const auto leagues = OnlineServices::Current().Leagues();
  if (!leagues || !leagues->CurrentLeague()) return 0;
  const auto& season = leagues->CurrentLeague()->get_current_season();
  return season ? season->get_season_id() : 0;
}

bool HasCurrentSeason() {
  const auto leagues = OnlineServices::Current().Leagues();
  return leagues && leagues->CurrentLeague() && leagues->CurrentLeague()->get_current_season();
}

}  // namespace

// With no season nothing is sent: listeners get the unavailable event with null, inside this call.
void SeasonLeaderboardService::RequestCurrentPlayers() {
  if (!HasCurrentSeason()) {
    CurrentPlayersUnavailable.Invoke(nullptr);
    return;
  }
  Send(CurrentSeasonId(), kPlayers, &SeasonLeaderboardService::OnCurrentPlayersAnswer);
}

void SeasonLeaderboardService::RequestCurrentClans() {
  if (!HasCurrentSeason()) {
    CurrentClansUnavailable.Invoke(nullptr);
    return;
  }
  Send(CurrentSeasonId(), kClans, &SeasonLeaderboardService::OnCurrentClansAnswer);
}

// The season id comes from PlayerState, not from the running league; 0 or less means there is no
// previous season to ask for.
void SeasonLeaderboardService::RequestPrevPlayers() {
  const std::int32_t prevSeason = PlayerState::GetPrevSeasonId();
  if (prevSeason <= 0) {
    PrevPlayersUnavailable.Invoke(nullptr);
    return;
  }
  Send(prevSeason, kPlayers, &SeasonLeaderboardService::OnPrevPlayersAnswer);
}

void SeasonLeaderboardService::RequestPrevClans() {
  const std::int32_t prevSeason = PlayerState::GetPrevSeasonId();
  if (prevSeason <= 0) {
    PrevClansUnavailable.Invoke(nullptr);
    return;
  }
  Send(prevSeason, kClans, &SeasonLeaderboardService::OnPrevClansAnswer);
}

void SeasonLeaderboardService::RequestCurrentAll() {
  RequestCurrentPlayers();
  RequestCurrentClans();
}

void SeasonLeaderboardService::RequestPrevAll() {
  RequestPrevPlayers();
  RequestPrevClans();
}

// Players and clans share one refresh wait, so the rows stored last set its start.
void SeasonLeaderboardService::PutCurrentRows(Rows rows, int type) {
  current_[type] = std::move(rows);
  ScheduleRefresh();
}

void SeasonLeaderboardService::PutPrevRows(Rows rows, int type) { prev_[type] = std::move(rows); }

// Erases the keys, so the next GetCurrentRows asks the server again. The wait goes too, as there
// are no rows left to keep fresh.
void SeasonLeaderboardService::ClearCurrentRows() {
  current_.erase(kPlayers);
  current_.erase(kClans);
  CancelRefresh();
}

// Stores null rather than erasing, so GetPrevRows does not ask again; after this, rows come back
// through an explicit previous-season request or PutPrevRows.
void SeasonLeaderboardService::ClearPrevRows() {
  prev_[kPlayers] = nullptr;
  prev_[kClans] = nullptr;
}

void SeasonLeaderboardService::ClearRows() {
  ClearCurrentRows();
  ClearPrevRows();
}

std::int64_t SeasonLeaderboardService::RefreshIntervalMs() const {
  const auto content = GameContent::Service();
  const auto table = content ? content->GetSeasonTable() : nullptr;
  return table ? table->refreshInterval : kDefaultRefreshMs;
}

// Whole seconds, rounded down: 1999 ms gives 1, 999 ms gives 0, and a negative delay gives 0 as
// well.
std::int64_t SeasonLeaderboardService::RefreshWaitSeconds(std::int64_t delayMs) {
  return delayMs > 0 ? delayMs / 1000 : 0;
}

// Replaces the wait under way, so at most one is held and the latest call decides the time. The
// callback holds a bare this, which the alive token passed with it guards.
void SeasonLeaderboardService::ScheduleRefresh(std::optional<std::int64_t> delayMs) {
  CancelRefresh();
  const std::int64_t delay = delayMs ? *delayMs : RefreshIntervalMs();
  refresh_ = Jobs().Add(SeasonLeaderboardServiceWaitThenCall(alive_, RefreshWaitSeconds(delay),
                                                             [this] { OnRefreshTimer(); }));
}

void SeasonLeaderboardService::CancelRefresh() {
  if (refresh_) Jobs().Remove(refresh_);
  refresh_ = engine::Routine();
}

// The match is by type name: each open window's name is compared with the one given for id 27. No
// window manager counts as closed.
bool SeasonLeaderboardService::IsSeasonWindowOpen() {
  WindowManager* windows = WindowManager::Existing();
  if (!windows) return false;
  const std::string type = WindowManager::WindowTypeFor(27);
  for (const WindowRef& window : windows->OpenWindows()) {
    if (window && WindowManager::Host().TypeName(window) == type) return true;
  }
  return false;
}

// Runs when the wait has ended. While the season window is closed the full wait starts over and
// nothing is sent. When it is open, the next wait is set by the answers, so its time counts from
// their arrival, not from the requests.
void SeasonLeaderboardService::OnRefreshTimer() {
  CancelRefresh();
  if (!IsSeasonWindowOpen()) {
    ScheduleRefresh();
    return;
  }
  RequestCurrentPlayers();
  RequestCurrentClans();
}

// Shared by both current lists. The rows are stored before the event, so a listener that calls
// GetCurrentRows gets the new ones. A failed answer keeps the old rows, sets a wait of kRetryMs
// and passes null to the listeners. That retry goes through OnRefreshTimer, so it asks for both
// lists, and only while the season window is open.
void SeasonLeaderboardService::OnCurrentAnswer(const RequestResult& result, int type, RowsEvent& loaded) {
  std::shared_ptr<const protocol::SeasonLeaderboardRows> rows = result.GetPayload<protocol::SeasonLeaderboardRows>();
  if (rows) {
    PutCurrentRows(rows, type);
    if (DiagnosticSwitches::DebugMode()) Log::Warning(DescribeRows(rows));
  } else {
    Log::Error(std::string(kLogPrefix) + "no current " + TypeName(type) + " rows in the answer (code " +
               std::to_string(result.GetCode()) + ")");
    ScheduleRefresh(kRetryMs);
  }
  loaded.Invoke(rows);
}

// Unlike for the current rows, a failure sets no retry. If the key is still missing then, the next
// GetPrevRows sends again.
void SeasonLeaderboardService::OnPrevAnswer(const RequestResult& result, int type, RowsEvent& loaded) {
  std::shared_ptr<const protocol::SeasonLeaderboardRows> rows = result.GetPayload<protocol::SeasonLeaderboardRows>();
  if (rows) {
    PutPrevRows(rows, type);
    if (DiagnosticSwitches::DebugMode()) Log::Warning(DescribeRows(rows));
  } else {
    Log::Error(std::string(kLogPrefix) + "no previous " + TypeName(type) + " rows in the answer (code " +
               std::to_string(result.GetCode()) + ")");
  }
  loaded.Invoke(rows);
}

// This handler and the three after it only fix the type and the event, as the member pointer Send
// takes has no room for them.
void SeasonLeaderboardService::OnCurrentPlayersAnswer(const RequestResult& result) {
  OnCurrentAnswer(result, kPlayers, CurrentPlayersLoaded);
}

void SeasonLeaderboardService::OnCurrentClansAnswer(const RequestResult& result) {
  OnCurrentAnswer(result, kClans, CurrentClansLoaded);
}

void SeasonLeaderboardService::OnPrevPlayersAnswer(const RequestResult& result) {
  OnPrevAnswer(result, kPlayers, PrevPlayersLoaded);
}

void SeasonLeaderboardService::OnPrevClansAnswer(const RequestResult& result) {
  OnPrevAnswer(result, kClans, PrevClansLoaded);
}

std::string SeasonLeaderboardService::DescribeRows(const Rows& rows) {
  if (!rows) return std::string(kLogPrefix) + "no rows";
  const auto& items = rows->get_items();
  std::string text = std::string(kLogPrefix) + "season " + std::to_string(rows->get_season_id()) + ", " +
                     std::to_string(items.size()) + " rows";
  // Missing rows use up the limit without a line: of 12 rows the first 10 are looked at, and the
  // dots stand for the rest.
  for (std::size_t i = 0; i < items.size() && i < kLoggedRows; ++i) {
    if (!items[i]) continue;
    text += "\n  " + std::to_string(items[i]->get_id()) + " " + std::to_string(items[i]->get_rating());
  }
  if (items.size() > kLoggedRows) text += "\n  ...";
  return text;
}

// One place per item, at the same index. A place is the position where the run of equal ratings
// began: 50, 40, 40, 30 gives 1, 2, 2, 4. Only neighbours tie, so the result relies on equal
// ratings standing together. Unlike SeasonLeaderboard::Rebuild this counts rows of players the
// cache does not know, so the two can give different places.
std::vector<int> SeasonLeaderboardService::CompetitionPlaces(const protocol::SeasonLeaderboardRows& rows) {
  std::vector<int> places;
  places.reserve(rows.get_items().size());
  int place = 0;
  const protocol::SeasonLeaderboardRow* previous = nullptr;
  for (const auto& row : rows.get_items()) {
    const int position = static_cast<int>(places.size()) + 1;
    // A missing row starts a run of its own and breaks the one before.
    if (!row || !previous || row->get_rating() != previous->get_rating()) place = position;
    // Becomes null after a missing row, so 40, missing, 40 gives 1, 2, 3.
    previous = row.get();
    places.push_back(place);
  }
  return places;
}

namespace {

const protocol::SeasonLeaderboardRows* PrevPlayersOf(const std::map<int, SeasonLeaderboardService::Rows>& prev) {
  const auto found = prev.find(SeasonLeaderboardService::kPlayers);
  return found == prev.end() ? nullptr : found->second.get();
}

}  // namespace

// 0 means no place: no rows are held, or the player is not in them. Reads only what is stored and
// sends no request.
int SeasonLeaderboardService::GetPrevPlace(std::int64_t playerId) const {
  const protocol::SeasonLeaderboardRows* rows = PrevPlayersOf(prev_);
  if (!rows) return 0;
  const std::vector<int> places = CompetitionPlaces(*rows);
  const auto& items = rows->get_items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] && items[i]->get_id() == playerId) return places[i];
  }
  return 0;
}

// The place counts all rows, but a rating of 0 or less earns nothing even on a rewarded place. The
// first row with the id decides.
const PlaceReward* SeasonLeaderboardService::GetPrevSeasonReward(std::int64_t playerId) const {
  const protocol::SeasonLeaderboardRows* rows = PrevPlayersOf(prev_);
  if (!rows) return nullptr;
  const std::vector<int> places = CompetitionPlaces(*rows);
  const auto& items = rows->get_items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i] || items[i]->get_id() != playerId) continue;
    return items[i]->get_rating() > 0 ? FindRewardForPlace(places[i]) : nullptr;
  }
  return nullptr;
}

bool SeasonLeaderboardService::HasPrevSeasonReward(const protocol::PublicPlayer& player) const {
  return GetPrevSeasonReward(PlayerIdOf(player)) != nullptr;
}

// Places start at 1, so 0, which GetPrevPlace gives for no place, never reaches the tier table.
const PlaceReward* SeasonLeaderboardService::FindRewardForPlace(int place) {
  if (place <= 0) return nullptr;
  const auto content = GameContent::Service();
  const auto table = content ? content->GetSeasonTable() : nullptr;
  return table ? table->FindTier(place) : nullptr;
}

std::string SeasonLeaderboardService::GetRewardImage(const PlaceReward* reward) {
  return reward ? reward->image : std::string(kDefaultRewardImage);
}

std::string SeasonLeaderboardService::GetRewardImage(std::int64_t playerId) const {
  return GetRewardImage(GetPrevSeasonReward(playerId));
}

// Without a reward both defaults come together, so a tier's badge is never paired with a default
// one.
std::array<std::string, 2> SeasonLeaderboardService::GetTierBadgePair(std::int64_t playerId) const {
  if (const PlaceReward* reward = GetPrevSeasonReward(playerId)) return {reward->image, reward->secondName};
  return {kDefaultBadge, kDefaultSecondBadge};
}

std::array<std::string, 2> SeasonLeaderboardService::GetTierBadgePairOf(const protocol::PublicPlayer& player) const {
  return GetTierBadgePair(PlayerIdOf(player));
}

// Reads the same image field as GetRewardImage, but falls back to kDefaultBadge instead of
// kDefaultRewardImage.
std::string SeasonLeaderboardService::GetTierBadgeOf(const protocol::PublicPlayer& player) const {
  return GetTierBadgePairOf(player)[0];
}

// The reward's title field serves as the sprite name; a player without a reward gets an empty
// string.
std::string SeasonLeaderboardService::GetTierButtonSprite(std::int64_t playerId) const {
  const PlaceReward* reward = GetPrevSeasonReward(playerId);
  return reward ? reward->title : std::string();
}

std::string SeasonLeaderboardService::GetTierExtraSprite(std::int64_t playerId) const {
  const PlaceReward* reward = GetPrevSeasonReward(playerId);
  return reward ? reward->icon : std::string();
}

// The normal sprite comes first, then the pressed one, named by the title plus kPressedSuffix.
// Without a reward the vector is empty, so callers test its size before indexing.
std::vector<std::string> SeasonLeaderboardService::GetTierButtonSpritesOf(const protocol::PublicPlayer& player) const {
  const PlaceReward* reward = GetPrevSeasonReward(PlayerIdOf(player));
  if (!reward) return {};
  return {reward->title, reward->title + kPressedSuffix};
}

}  // namespace riposte
