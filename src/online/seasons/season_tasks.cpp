/*
 * Takes a season's start and finish events through the notice queue. CanShow holds a task back by
 * screen; Show then brings the player's state and the cached season rows up to date before
 * anything is put on screen. From there control comes back through callbacks: the start waits for
 * its message box, the finish for its window and then for a chain of toasts. The callbacks hold a
 * weak pointer to the task's alive flag, so one that fires after the task has gone does nothing.
 * Every path is meant to end in Finish, guarded by running_ or finished_.
 */
#include "online/seasons/season_tasks.h"

#include <string>
#include <utility>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "fight/fighter/cheat_switches.h"
#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/online_hosts.h"
#include "online/online_players.h"
#include "online/player_state.h"
#include "online/raids/raid_client.h"
#include "online/seasons/league_service.h"
#include "online/seasons/season_leaderboard_service.h"
#include "online/seasons/season_texts.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/raid_node.h"
#include "rules/rules_services.h"
#include "ui/text/localization.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

namespace st = season_texts;

namespace {

constexpr int kOnlineScreen = 4;
constexpr int kSeasonWindow = 27;
constexpr int kEntryTypeWithDan = 21;

int SeasonTasksCurrentScreen() {
  return RulesServices::Current().GetScreenState();
}

}  // namespace

// The online screen, 4, passes, which is what lets the finish task open its window there.
bool SeasonScreenAllows(int screen) { return screen != 10 && screen != 2 && screen != 5; }

// ---- season start ----

SeasonStartTask::SeasonStartTask(std::shared_ptr<const protocol::SeasonStartEvent> event)
    : QueuedNotice(0, 0), event_(std::move(event)) {}

// Clearing the flag comes first; the members are released only after this body, and a callback
// checks both the pointer and the value.
SeasonStartTask::~SeasonStartTask() { *alive_ = false; }

// While the message box is up running_ is true, so the task cannot be shown a second time.
bool SeasonStartTask::CanShow() {
  return !running_ && SeasonScreenAllows(SeasonTasksCurrentScreen());
}

// Null items are skipped and negative deltas count against the gain: 50 and -50 sum to 0, which is
// treated as no gain. Adding in 64 bits keeps several large values from overflowing.
long long SeasonStartTask::GainOf(const protocol::SeasonStartEvent& event) {
  long long sum = 0;
  for (const auto& item : event.get_currencies_delta()) {
    if (item) sum += static_cast<long long>(item->get_value());
  }
  return sum;
}

// A gain of 3 with value 12 gives "season_start_gain_12_body"; a gain of 0 gives
// "season_start_plain_12_body".
std::string SeasonStartTask::BodyAlias(long long gain, int messageValue) {
  return std::string(gain >= 1 ? st::kStartBodyWithGain : st::kStartBodyWithoutGain) +
         std::to_string(messageValue) + st::kStartBodySuffix;
}

void SeasonStartTask::Show() {
  const auto seasons = OnlineServices::Current().Seasons();
  if (OnlineHost::Current().ShowHubSeasonBadge() && seasons) seasons->SetNewSeasonFlag(true);
  // Only the own clan's members stay cached; they are asked for anew.
  if (const auto cache = OnlinePlayers::Current()) {
    // Without a clan service or a member list an empty list stands in, so Retain still gets a
    // valid object and the request below is skipped.
    std::shared_ptr<protocol::PlayerIds> members;
    if (const auto clans = OnlineServices::Current().Clans()) members = clans->GetMemberIdList();
    if (!members) members = std::make_shared<protocol::PlayerIds>();
    cache->Retain(*members);
    if (!members->get_values().empty()) cache->Request(members, nullptr);
  }
  if (event_ && event_->get_player()) PlayerState::Apply(*event_->get_player());
  if (seasons) {
    seasons->ClearCurrentRows();
    seasons->RequestCurrentAll();
  }
  WindowHelpers::CloseOpen(kSeasonWindow);
  const long long gain = event_ ? GainOf(*event_) : 0;
  GameData::FireTrigger(gain >= 1 ? kTriggerWithGain : kTriggerWithoutGain);
  // Stays 0 when there is no content service or no season table, and the alias is then built with
  // 0.
  int messageValue = 0;
  if (const auto content = GameContent::Service()) {
    if (const auto& table = content->GetSeasonTable()) messageValue = table->season;
  }
  // Set before the box is made, since OnMessageClosed ignores a close that arrives while running_
  // is false.
  running_ = true;
  std::weak_ptr<bool> alive = alive_;
  const WindowRef box = WindowHelpers::ShowMessageBox(
      st::kStartTitle, BodyAlias(gain, messageValue), std::string(st::kStartButton), std::nullopt,
      [this, alive](const WindowResult&) {
        if (alive.lock() && *alive.lock()) OnMessageClosed();
      });
  // With no box there is nothing to close, so the task ends itself here.
  if (!box && running_) OnMessageClosed();
}

void SeasonStartTask::OnMessageClosed() {
  if (!running_) return;
  running_ = false;
  Finish();
}

// ---- season finish ----

SeasonFinishTask::SeasonFinishTask(std::shared_ptr<const protocol::SeasonFinishEvent> finishEvent)
    : QueuedNotice(0, 0), event_(std::move(finishEvent)) {}

SeasonFinishTask::~SeasonFinishTask() { *alive_ = false; }

bool SeasonFinishTask::CanShow() {
  return SeasonScreenAllows(SeasonTasksCurrentScreen());
}

// The finished league's season becomes the previous season, and its rows are dropped and asked for
// again, even when nothing is shown afterwards. On a screen other than the online one, or without
// the raid client, window_ stays empty and CollectUnlocks goes on without it.
void SeasonFinishTask::Show() {
  const auto leagues = OnlineServices::Current().Leagues();
  const auto seasons = OnlineServices::Current().Seasons();
  if (leagues && leagues->FinishedLeague() && leagues->FinishedLeague()->get_current_season()) {
    PlayerState::SetPrevSeasonId(leagues->FinishedLeague()->get_current_season()->get_season_id());
    if (seasons) {
      seasons->ClearPrevRows();
      seasons->RequestPrevAll();
    }
  }
  if (!PlayerState::IsTutorialDone() || CheatConsole::IsEnabled()) {
    FinishOnce();
    return;
  }
  if (SeasonTasksCurrentScreen() == kOnlineScreen && RaidClient::IsAvailable()) {
    window_ = WindowHelpers::ShowSeasonFinish(event_);
  }
  CollectUnlocks();
}

// Decides what follows the window. With the dan unchanged, the window's result ends the task; with
// a changed dan, its result starts the toasts. Where there is no window, the same step is taken at
// once.
void SeasonFinishTask::CollectUnlocks() {
  const bool danChanged = event_ && event_->get_reward() && event_->get_reward()->get_dan_changed();
  auto* window = dynamic_cast<WindowBase*>(window_.get());
  std::weak_ptr<bool> alive = alive_;
  auto handler = [this, alive](bool next) {
    return [this, alive, next](WindowResult) {
      const auto live = alive.lock();
      if (!live || !*live) return;
      if (next) {
        ShowNextUnlock();
      } else {
        OnDone();
      }
    };
  };
  if (!danChanged) {
    if (window) {
      window->AddHandler(WindowBase::kResultEvent, WindowBase::Callback(alive_.get(), handler(false)));
    } else {
      OnDone();
    }
    return;
  }
  // Stays 0 if any link to the short player is missing; with a held dan of 0 or more no entry can
  // then match.
  std::int32_t newDan = 0;
  if (const auto& player = event_->get_player()) {
    if (const auto& open = player->get_public_player()) {
      if (const auto& shortPlayer = open->get_short_player()) newDan = shortPlayer->get_dan();
    }
  }
  const std::int32_t oldDan = PlayerState::GetDan();
  for (const auto& entry : GameData::Instance().Entries()) {
    if (!entry || entry->GetType() != kEntryTypeWithDan) continue;
    const auto raid = std::dynamic_pointer_cast<RaidNode>(entry);
    const std::int32_t required = raid ? raid->GetMinimumDan() : -1;
    // The old dan is excluded and the new one included: going from 3 to 5 lists entries that need
    // 4 or 5, but not 3 or 6. An entry that is no RaidNode has -1 and fails for any held dan from
    // 0 up.
    if (oldDan < required && required <= newDan) unlocks_.push_back(Localization::Get(entry->GetCaptionAlias()));
  }
  if (!window) {
    ShowNextUnlock();
    return;
  }
  window->AddHandler(WindowBase::kResultEvent, WindowBase::Callback(alive_.get(), handler(!unlocks_.empty())));
}

// Toasts run from the back of the list, so the entry found last is shown first. With two unlocks,
// the first toast's callback calls this again and the second's calls OnDone.
void SeasonFinishTask::ShowNextUnlock() {
  if (finished_) return;
  // A toast the screen would not show ends the task at once.
  if (unlocks_.empty() || !ToastPanel::CanShowInState()) {
    if (auto* window = dynamic_cast<WindowBase*>(window_.get())) window->RemoveKey(WindowBase::kResultEvent);
    FinishOnce();
    return;
  }
  std::string header = st::kUnlockHeaderDefault;
  if (const auto& profile = GameData::Profile()) {
    if (const auto variable = profile->GetVariableOrLocal(st::kUnlockHeaderVariable)) header = variable->GetValue();
  }
  // Built before the pop below, which destroys the string it reads.
  const std::string line = std::string(st::kUnlockPrefix) + unlocks_.back() + st::kUnlockSuffix;
  const bool more = unlocks_.size() > 1;
  // The last entry is left in the list; its callback goes to OnDone, so it is not shown again.
  if (more) unlocks_.pop_back();
  std::weak_ptr<bool> alive = alive_;
  auto callback = [this, alive, more](const std::any&) {
    const auto live = alive.lock();
    if (!live || !*live) return;
    if (more) {
      ShowNextUnlock();
    } else {
      OnDone();
    }
  };
  const auto toast = ToastPanel::WithRoot();
  if (!toast) {
    // Without a toast panel no callback would come, so the task ends and the remaining unlocks are
    // not shown.
    FinishOnce();
    return;
  }
  toast->Show(header, {line}, callback, st::kUnlockCaption, 1, 0, 0, 0.0f, true);
}

void SeasonFinishTask::OnDone() { FinishOnce(); }

void SeasonFinishTask::FinishOnce() {
  if (finished_) return;
  // Set before Finish, so a call that comes back in while Finish runs returns at once.
  finished_ = true;
  Finish();
}

}  // namespace riposte
