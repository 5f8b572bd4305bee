/*
 * Holds the latest quest list and turns each newer one into events, log lines, a toast and reward
 * entries. Lists come in through Apply, from outside or from OnQuestsAnswer, where request and
 * renewal answers end up. The hub tick drives CheckExpired, which sends a Request when a finished
 * quest's delay is over. Everything that touches the server, the clock or the windows goes through
 * host_. Answer callbacks hold a weak pointer, so the service must be owned by a shared_ptr and
 * may be gone before an answer comes.
 */
#include "online/quests/daily_quest_service.h"

#include <algorithm>
#include <limits>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "device/build_config.h"
#include "foundation/log.h"
#include "online/common_ui/server_error_dialog.h"
#include "online/online_session.h"
#include "online/quests/daily_quest_window.h"
#include "online/quests/quest_texts.h"
#include "platform/engine/number_format.h"
#include "profile/profile_service.h"
#include "protocol/command_table.h"
#include "protocol/session_messages.h"
#include "ui/text/localization.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using protocol::Command;

// Skips null entries and returns the first match. The pointer is borrowed from the list, so it
// must not be used once that list is released.
const protocol::DailyQuest* FindById(const protocol::DailyQuests& list, std::int32_t id) {
  for (const auto& quest : list.get_quests()) {
    if (quest && quest->get_id() == id) return quest.get();
  }
  return nullptr;
}

std::string Describe(const protocol::DailyQuest& quest, std::uint32_t delaySeconds) {
  std::string text = "id=" + engine::FormatInt(quest.get_id()) + " progress=" + engine::FormatInt(quest.get_cur_progress()) +
                     "/" + engine::FormatInt(quest.get_max_progress());
  if (const auto& finish = quest.get_finish_time()) {
    // The delay is widened to 64 bits before the multiplication: 5000000 seconds is 5000000000 ms,
    // more than 32 bits hold.
    text += " finished=" + engine::FormatInt(finish->get_value()) +
            " delay_ms=" + engine::FormatInt(static_cast<std::int64_t>(delaySeconds) * 1000);
  }
  return text;
}

}  // namespace

// ---- the host's defaults ----

std::int64_t DailyQuestHost::ServerNowMs() { return OnlineClient::ServerNowMs(); }

// Each link from the league service to the finish time may be missing; any gap gives 0, which
// NextRefreshTime takes as no cap.
std::int64_t DailyQuestHost::SeasonFinishMs() {
  const auto leagues = OnlineServices::Current().Leagues();
  if (!leagues) return 0;
  const auto& league = leagues->CurrentLeague();
  if (!league || !league->get_current_season() || !league->get_current_season()->get_finish_time()) return 0;
  return league->get_current_season()->get_finish_time()->get_value();
}

std::int32_t DailyQuestHost::Send(std::string_view command, const protocol::Message& message,
                                  std::function<void(const RequestResult&)> callback, std::any state) {
  const auto client = OnlineClient::Existing();
  if (!client) return -1;
  // The quest panel waits on the answer: the command's time-out ends it.
  return client->SendRequest(command, message, ResultHandler(std::move(callback)), std::move(state),
                             client->TimeoutFor(command, std::nullopt));
}

bool DailyQuestHost::ToastSuppressed() { return static_cast<bool>(WindowManager::Instance().FindWindow<DailyQuestWindow>()); }

bool DailyQuestHost::ToastAllowed() { return ToastPanel::CanShowInState(); }

void DailyQuestHost::ShowToast(std::function<void(int outcome)> result) {
  const auto toast = ToastPanel::WithRoot();
  if (!toast) {
    // Answers before returning, which ShowNewQuestsToast recognises as a toast that was never up.
    result(0);
    return;
  }
  toast->Show(QuestTexts::kToastIcon, {Localization::Get(QuestTexts::kToastTextAlias)},
              [result = std::move(result)](const std::any& outcome) {
                const int* value = std::any_cast<int>(&outcome);
                // An outcome that is not an int counts as 0, so the window stays closed.
                result(value ? *value : 0);
              },
              Localization::Get(QuestTexts::kToastCaptionAlias), 1);
}

void DailyQuestHost::OpenWindow() { WindowHelpers::ShowDailyQuests(); }

void DailyQuestHost::ShowError(std::int32_t code) { ServerErrorDialog::ShowOnce(code); }

void DailyQuestHost::ShowNoAnswer() {
  WindowHelpers::ShowMessageBox(Localization::Get(QuestTexts::kNoAnswerTitle), Localization::Get(QuestTexts::kNoAnswer),
                                Localization::Get(QuestTexts::kNoAnswerClose), std::nullopt, nullptr, 1, 0, false,
                                false, {}, 0);
}

void DailyQuestHost::AfterSpending() {
  ProfileService::Instance().Rewards.Report();
  if (const auto client = OnlineClient::Existing()) client->RefreshFreeGems();
}

// ---- the service ----

DailyQuestService::DailyQuestService(std::shared_ptr<DailyQuestHost> host)
    : host_(host ? std::move(host) : std::make_shared<DailyQuestHost>()) {
  // Paired with the removal in the destructor; the event is static and outlives the service, so a
  // handler left on it would point at freed memory.
  OnlineClient::WentOffline().Add(this, &DailyQuestService::OnWentOffline);
}

DailyQuestService::~DailyQuestService() {
  OnlineClient::WentOffline().Remove(this, &DailyQuestService::OnWentOffline);
  if (hub_) hub_->RemoveListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &DailyQuestService::OnHubTick));
}

void DailyQuestService::ListenToTicks() {
  // Apply calls this for each list; once a hub is held the listener is not added again, so a tick
  // runs the check once.
  if (hub_) return;
  hub_ = EventHub::Instance();
  if (hub_) hub_->AddListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &DailyQuestService::OnHubTick));
}

// Null brings back the default host, so host_ is never empty and its calls need no check.
void DailyQuestService::SetHost(std::shared_ptr<DailyQuestHost> host) {
  host_ = host ? std::move(host) : std::make_shared<DailyQuestHost>();
}

// Null without the content service. Delays and intervals then count as 0, and a forced renewal has
// no price.
const DailyQuestTable* DailyQuestService::Settings() {
  const auto content = GameContent::Service();
  return content ? content->GetDailyQuests().get() : nullptr;
}

void DailyQuestService::Apply(DailyQuestsPtr list) {
  if (!list) return;
  // The tick is needed once there are quests to expire; made with the online services, the service
  // would make the hub before its time.
  ListenToTicks();
  if (!quests_) {
    // The first list after start or after going offline: nothing to compare it with.
    quests_ = std::move(list);
    quests_changed_.Invoke();
    return;
  }
  const DailyQuestTable* settings = Settings();
  // This delay goes only into the debug log lines; the comparison does not depend on it.
  const std::uint32_t delay = settings ? settings->RefreshDelaySeconds : 0;
  int added = 0;
  // Sorts each quest against the old list by id. An unknown id is new, even if it arrives
  // finished, and so never counts as completed here. A known one that gained a finish time is
  // completed. A mere change of progress is just logged. Quests missing from the new list are
  // dropped without notice.
  for (const auto& quest : list->get_quests()) {
    if (!quest) continue;
    const protocol::DailyQuest* old = FindById(*quests_, quest->get_id());
    if (!old) {
      ++added;
      added_.push_back(quest);
      Log::Info("Daily quest added: " + engine::FormatInt(quest->get_id()));
      if (BuildConfig::IsDebugMode()) Log::Info("  " + Describe(*quest, delay));
    } else if (!old->get_finish_time() && quest->get_finish_time()) {
      completed_.push_back(quest);
      Log::Info("Daily quest completed: " + engine::FormatInt(quest->get_id()));
      if (BuildConfig::IsDebugMode()) Log::Info("  " + Describe(*quest, delay));
    } else if (old->get_cur_progress() != quest->get_cur_progress()) {
      Log::Info("Daily quest " + engine::FormatInt(quest->get_id()) + " progress " +
                engine::FormatInt(old->get_cur_progress()) + " -> " + engine::FormatInt(quest->get_cur_progress()));
    }
  }
  // The swap comes after the loop, which still needs the old list, and before the events, whose
  // listeners read the new one.
  quests_ = std::move(list);
  if (added > 0) SetNewQuestCount(added);
  quests_changed_.Invoke();
  if (added_.empty()) return;
  // The batch is moved into the toast task and the member emptied, so the next list does not
  // announce the same quests again.
  DailyQuestList copy = std::move(added_);
  added_.clear();
  NoticeQueue::Instance().Add(std::make_shared<NewQuestsToastTask>(std::move(copy)), false);
}

// False without a list, for an empty one, and when all quests in it are finished.
bool DailyQuestService::HasActiveQuest() const {
  if (!quests_) return false;
  return std::any_of(quests_->get_quests().begin(), quests_->get_quests().end(),
                     [](const DailyQuestPtr& q) { return q && !q->get_finish_time(); });
}

void DailyQuestService::SetNewQuestCount(int count) {
  // An unchanged count raises no event, and a negative one is dropped, so new_count_ never falls
  // below 0.
  if (count < 0 || count == new_count_) return;
  new_count_ = count;
  new_count_changed_.Invoke();
}

// The pending flag keeps the ticks from sending a request each while one is under way.
void DailyQuestService::CheckExpired() {
  if (refresh_pending_ || !quests_) return;
  const DailyQuestTable* settings = Settings();
  const std::int64_t delayMs = static_cast<std::int64_t>(settings ? settings->RefreshDelaySeconds : 0) * 1000;
  const std::int64_t now = host_->ServerNowMs();
  for (const auto& quest : quests_->get_quests()) {
    if (!quest || !quest->get_finish_time()) continue;
    const std::int64_t finish = quest->get_finish_time()->get_value();
    const std::int64_t limit = finish + delayMs;
    // The limit itself is still too early: finished at 1000000 ms with a delay of 60 s gives
    // 1060000, and the request goes out from 1060001 on.
    if (now <= limit) continue;
    Log::Info("Daily quest refresh due: now=" + engine::FormatInt(now) + " finished=" + engine::FormatInt(finish) +
              " limit=" + engine::FormatInt(limit));
    if (BuildConfig::IsDebugMode()) Log::Info("  " + Describe(*quest, settings ? settings->RefreshDelaySeconds : 0));
    Request();
    // One answer brings the whole list, so one expired quest is enough and the rest need no look.
    return;
  }
}

void DailyQuestService::Request(std::function<void()> done) {
  // Set before sending, so that an answer arriving inside Send can clear it and not be overruled
  // afterwards.
  refresh_pending_ = true;
  const protocol::NullDTO message;
  const std::int32_t id = host_->Send(Command::GetDailyQuests, message,
                                      [self = weak_from_this()](const RequestResult& result) {
    // done travels as the request's user state and comes back in the result, where OnQuestsAnswer
    // runs it.
    if (const auto service = self.lock()) service->OnQuestsAnswer(result);
  }, std::any(done));
  // Nothing sent: no answer will clear the flag, so the next tick may try again.
  if (id < 0) {
    Log::Error("Daily quests: the refresh request was not sent");
    refresh_pending_ = false;
  }
}

void DailyQuestService::OnQuestsAnswer(const RequestResult& result) {
  Log::Info("Daily quests answer: " + result.GetCommand());
  if (!result.IsOk()) {
    Log::Error("Daily quests request failed: " + result.GetCodeText());
    // A failed answer leaves the old list in place and does not run done; with the flag cleared a
    // later tick may ask again.
    refresh_pending_ = false;
    return;
  }
  Apply(result.GetPayload<protocol::DailyQuests>());
  // Renewals send an empty state, so the cast gives null and nothing runs. A Request without done
  // carries an empty function, which the inner check catches.
  if (const auto* done = std::any_cast<std::function<void()>>(&result.GetUserState())) {
    if (*done) (*done)();
  }
  refresh_pending_ = false;
}

// A quest never renewed can be renewed at once. Otherwise the interval must have passed, and the
// exact moment counts: last renewed at 1000000 ms with 60 s allows it from 1060000 on.
bool DailyQuestService::CanRenew(const protocol::DailyQuest& quest) const {
  const auto& last = quest.get_last_renew_date();
  if (!last) return true;
  const DailyQuestTable* settings = Settings();
  const std::int64_t interval = static_cast<std::int64_t>(settings ? settings->RenewIntervalSeconds : 0) * 1000;
  return host_->ServerNowMs() >= last->get_value() + interval;
}

void DailyQuestService::Renew(const protocol::DailyQuest& quest) {
  if (!CanRenew(quest)) return;
  protocol::Int32 message;
  message.set_value(quest.get_id());
  host_->Send(Command::RenewDailyQuest, message, [self = weak_from_this()](const RequestResult& result) {
    if (const auto service = self.lock()) service->OnRenewAnswer(result);
  }, {});
}

// A plain failure code is not astray: there the server did answer, and the callers show an error
// instead.
bool DailyQuestService::Astray(const RequestResult& result) {
  return result.IsTimeout() || (result.IsOk() && !result.GetPayload<protocol::DailyQuests>());
}

void DailyQuestService::AfterLostRenewal(bool paid) {
  Log::Warning("Daily quests: a renewal had no readable answer; reading the list again");
  host_->ShowNoAnswer();
  Request();
  // The gems may be spent although no answer says so, hence the same follow-up as after a
  // confirmed payment.
  if (paid) host_->AfterSpending();
}

void DailyQuestService::AfterRenewalLostWithConnection() {
  // A reconnect that succeeds says nothing, so the player hears of it here; the next login's
  // record brings the server's list (and the gems), which nothing could read before it.
  Log::Warning("Daily quests: a renewal ended with the connection; the next login brings the list");
  host_->ShowNoAnswer();
}

// The order of the checks matters: lost answers and a broken connection get their own message and
// must not reach the error dialog. A refusal shows the dialog and then passes through
// OnQuestsAnswer, which logs it and keeps the list.
void DailyQuestService::OnRenewAnswer(const RequestResult& result) {
  if (Astray(result)) {
    AfterLostRenewal(false);
    return;
  }
  if (result.IsCode102()) {
    AfterRenewalLostWithConnection();
    return;
  }
  if (!result.IsOk()) host_->ShowError(kRenewFailed);
  OnQuestsAnswer(result);
}

std::int64_t DailyQuestService::NextRefreshTime(const protocol::DailyQuest& quest) const {
  const auto& finish = quest.get_finish_time();
  if (!finish) return -1;
  const DailyQuestTable* settings = Settings();
  // Works in whole seconds, and the division drops the rest: 1000999 ms with a delay of 60 s gives
  // 1060.
  const std::int64_t own = finish->get_value() / 1000 + (settings ? settings->RefreshDelaySeconds : 0);
  const std::int64_t season = host_->SeasonFinishMs();
  // Without a season there is no end to cap at.
  if (season <= 0) return own;
  // With an own time of 5000 s and a season ending at 4000000 ms the result is 4000.
  return std::min(own, season / 1000);
}

// Charges for each started step of the remaining time. With 5 gems per step of 3600 s, 7199 s left
// cost 5 * (1 + 1) = 10 and exactly 7200 s cost 5 * (2 + 1) = 15.
std::int32_t DailyQuestService::GetForceRenewPrice(const protocol::DailyQuest& quest) const {
  const DailyQuestTable* settings = Settings();
  if (!settings) return 0;
  const std::int64_t gems = settings->ForceGemsPerStep;
  const std::uint32_t step = settings->ForceStepSeconds;
  const std::int64_t t = NextRefreshTime(quest);
  const std::int64_t now = host_->ServerNowMs() / 1000;
  // Rules out a division by zero, and a negative difference before the unsigned cast. An open
  // quest ends here too, since its time is -1.
  if (gems == 0 || step == 0 || t <= now) return 0;
  const std::uint32_t remaining = static_cast<std::uint32_t>(t - now);
  const std::int64_t price = gems * (static_cast<std::int64_t>(remaining / step) + 1);
  if (price > std::numeric_limits<std::int32_t>::max() || price < std::numeric_limits<std::int32_t>::min()) {
    Log::Error("Daily quest " + engine::FormatInt(quest.get_id()) + ": a forced renewal price of " +
               engine::FormatInt(price) + " gems does not fit; nothing is offered");
    return 0;
  }
  return static_cast<std::int32_t>(price);
}

void DailyQuestService::ForceRenew(const protocol::DailyQuest& quest) {
  // The price is worked out afresh and sent along with the quest, as it falls while time runs. 0
  // means there is nothing to buy, and no request goes out.
  const std::int32_t price = GetForceRenewPrice(quest);
  if (price <= 0) return;
  protocol::DailyQuestRenewForceRequest message;
  message.set_quest_id(quest.get_id());
  message.set_force_gems(price);
  host_->Send(Command::ForceRenewDailyQuest, message,
              [self = weak_from_this()](const RequestResult& result) {
                if (const auto service = self.lock()) service->OnForceRenewAnswer(result);
              }, {});
}

void DailyQuestService::OnForceRenewAnswer(const RequestResult& result) {
  if (Astray(result)) {
    AfterLostRenewal(true);
    return;
  }
  if (result.IsCode102()) {
    AfterRenewalLostWithConnection();
    return;
  }
  if (!result.IsOk()) {
    // Too few gems keeps its own code so the player learns the reason; other failures share one.
    host_->ShowError(result.GetCode() == kNotEnoughGems ? kNotEnoughGems : kRenewFailed);
    return;
  }
  OnQuestsAnswer(result);
  // Only a confirmed renewal gets this far, so the gems are looked at again after the new list is
  // in place.
  host_->AfterSpending();
}

// True promises that ToastClosed will follow, so each path that ends without an open toast must
// return false.
bool DailyQuestService::ShowNewQuestsToast(const DailyQuestList& added) {
  if (!quests_ || host_->ToastSuppressed()) return false;
  // A toast the screen would refuse ends the task now rather than waiting for a close.
  if (!host_->ToastAllowed()) return false;
  // Counts added quests that are still open in the current list, as the task may have waited in
  // the queue while newer lists came in.
  int open = 0;
  for (const auto& quest : added) {
    if (!quest) continue;
    for (const auto& current : quests_->get_quests()) {
      if (current && current->get_id() == quest->get_id() && !current->get_finish_time()) ++open;
    }
  }
  if (open == 0) {
    Log::Info("New daily quests are all completed already; no toast");
    return false;
  }
  // A toast that answers while it is being shown was never up: the task ends at once instead.
  showing_toast_ = true;
  // Cleared before the call because OnToastResult may set it while ShowToast is still running.
  answered_while_showing_ = false;
  host_->ShowToast([self = weak_from_this()](int outcome) {
    if (const auto service = self.lock()) service->OnToastResult(outcome);
  });
  showing_toast_ = false;
  return !answered_while_showing_;
}

void DailyQuestService::OnToastResult(int outcome) {
  if (outcome != 0) host_->OpenWindow();
  // During ShowToast the answer is only noted and turned into a false return; raising ToastClosed
  // as well would report the end twice.
  if (showing_toast_) {
    answered_while_showing_ = true;
    return;
  }
  ToastClosed().Invoke();
}

// Without the old list the next one counts as the first, so nothing in it is announced as new or
// completed. The new-quest count is kept.
void DailyQuestService::OnWentOffline() {
  quests_.reset();
  completed_.clear();
}

// ---- the rules' host ----

SlotQuestToasts::~SlotQuestToasts() {
  if (hooked_) hooked_->ToastClosed().Remove(this, &SlotQuestToasts::OnClosed);
}

bool SlotQuestToasts::ShowToast(const DailyQuestList& quests) {
  const auto service = OnlineServices::Current().Quests();
  if (!service) return false;
  // The slot may hold another service than last time. The old one is unhooked first, so its closes
  // are no longer passed on; hooked_ has kept it alive until then.
  if (hooked_ != service) {
    if (hooked_) hooked_->ToastClosed().Remove(this, &SlotQuestToasts::OnClosed);
    hooked_ = service;
    hooked_->ToastClosed().Add(this, &SlotQuestToasts::OnClosed);
  }
  // Called after the hook is in place, so the close of this toast is not missed.
  return service->ShowNewQuestsToast(quests);
}

}  // namespace riposte
