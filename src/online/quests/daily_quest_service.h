#pragma once
// The client side of the daily quests: the server owns them and sends the list with every
// player record and as the answer of its three commands; the service compares each new list
// with the last, counts the new quests for the hub badge, keeps the completed ones for the raid
// result's reward page, asks for a fresh list once a completed quest's delay has run out, and
// sends the free and the paid renewals. The online services' quests slot. Main thread.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/event_hub.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "protocol/player_messages.h"
#include "rules/daily_quest_notice.h"

namespace riposte {

class RequestResult;
struct DailyQuestTable;

using DailyQuestPtr = std::shared_ptr<const protocol::DailyQuest>;
using DailyQuestsPtr = std::shared_ptr<const protocol::DailyQuests>;

// What the service asks of the world around it; the default reads the online client, the
// content service, the league service and the window system. Tests put a recording one in.
class DailyQuestHost {
 public:
  virtual ~DailyQuestHost() = default;
  // Server time, milliseconds since 1970.
  virtual std::int64_t ServerNowMs();
  // The current season's finish time in milliseconds; none (0 or less) without a league.
  virtual std::int64_t SeasonFinishMs();
  // The request id, or -1 when nothing was sent (the callback is then never called).
  virtual std::int32_t Send(std::string_view command, const protocol::Message& message,
                            std::function<void(const RequestResult&)> callback, std::any state);
  // The window that keeps the toast away is open.
  virtual bool ToastSuppressed();
  // The screen would show a toast now.
  virtual bool ToastAllowed();
  // Shows the new-quests toast; the outcome (1 the button, 0 otherwise) comes once.
  virtual void ShowToast(std::function<void(int outcome)> result);
  // Window 30 and its trigger.
  virtual void OpenWindow();
  // The server error dialog of the code, shown once while one is open.
  virtual void ShowError(std::int32_t code);
  // After a paid renewal: the pending grants and the free gems are looked at again.
  virtual void AfterSpending();
  // The box of a renewal whose answer was lost or could not be read: it may have been made.
  virtual void ShowNoAnswer();
};

class DailyQuestService : public DailyQuestToasts, public std::enable_shared_from_this<DailyQuestService> {
 public:
  // The server's code of too few gems, and the client's of any other failure.
  static constexpr std::int32_t kNotEnoughGems = 10004;
  static constexpr std::int32_t kRenewFailed = 10692;
  // Views the window holds at most.
  static constexpr int kMaxViews = 3;

  explicit DailyQuestService(std::shared_ptr<DailyQuestHost> host = nullptr);
  ~DailyQuestService() override;
  DailyQuestService(const DailyQuestService&) = delete;
  DailyQuestService& operator=(const DailyQuestService&) = delete;

  // Raised after every applied list.
  engine::Event<>& QuestsChanged() { return quests_changed_; }
  // Raised when the new-quest count changes.
  engine::Event<>& NewQuestCountChanged() { return new_count_changed_; }

  // A new list from a player record or an answer; null is ignored.
  void Apply(DailyQuestsPtr quests);
  // Null before the first list and after going offline.
  const DailyQuestsPtr& Quests() const { return quests_; }
  const DailyQuestsPtr& GetQuests() const { return quests_; }
  bool HasActiveQuest() const;
  bool HasCompletedQuests() const { return !completed_.empty(); }
  // The live list the reward page takes entries from.
  std::vector<DailyQuestPtr>& CompletedQuests() { return completed_; }
  void ClearCompletedQuests() { completed_.clear(); }
  // Older names of the raid result's check.
  bool HasQuestsToShow() const { return HasCompletedQuests(); }

  int NewQuestCount() const { return new_count_; }
  void ResetNewQuestCount() { SetNewQuestCount(0); }
  void SetNewQuestCount(int count);
  bool RefreshPending() const { return refresh_pending_; }

  // The once-per-second check of completed quests whose delay has run out.
  void CheckExpired();
  // Asks for the current list; done runs after the answer was applied.
  void Request(std::function<void()> done = nullptr);

  bool CanRenew(const protocol::DailyQuest& quest) const;
  void Renew(const protocol::DailyQuest& quest);
  // Gems a forced renewal costs now; 0 when it is not possible (or the price does not fit).
  std::int32_t GetForceRenewPrice(const protocol::DailyQuest& quest) const;
  void ForceRenew(const protocol::DailyQuest& quest);
  // Seconds since 1970 when a completed quest is replaced, capped at the season's end; -1 for
  // a quest still open.
  std::int64_t NextRefreshTime(const protocol::DailyQuest& quest) const;

  // The toast of the added quests; false when nothing is shown.
  bool ShowNewQuestsToast(const DailyQuestList& added);
  bool ShowToast(const DailyQuestList& quests) override { return ShowNewQuestsToast(quests); }
  void OnToastResult(int outcome);

  void OnQuestsAnswer(const RequestResult& result);
  void OnRenewAnswer(const RequestResult& result);
  void OnForceRenewAnswer(const RequestResult& result);
  void OnWentOffline();

  DailyQuestHost& Host() { return *host_; }
  void SetHost(std::shared_ptr<DailyQuestHost> host);

 private:
  void OnHubTick(HubEvent&) { CheckExpired(); }
  void ListenToTicks();
  static const DailyQuestTable* Settings();
  // A renewal's answer lost (time-out) or unreadable: it may have been made.
  static bool Astray(const RequestResult& result);
  // Tells the player so and reads the list again; a paid one also the gems.
  void AfterLostRenewal(bool paid);
  // A renewal its connection's end left unanswered: told the same; the next login reads the list.
  void AfterRenewalLostWithConnection();

  std::shared_ptr<DailyQuestHost> host_;
  engine::Event<> quests_changed_;
  engine::Event<> new_count_changed_;
  DailyQuestsPtr quests_;
  std::vector<DailyQuestPtr> completed_;
  std::vector<DailyQuestPtr> added_;
  bool refresh_pending_ = false;
  bool showing_toast_ = false;
  bool answered_while_showing_ = false;
  int new_count_ = 0;
  engine::Ref<EventHub> hub_;
};

// The rules' toast host as app/ installs it: the toasts of the service in slot 10, whose closes
// it passes on.
class SlotQuestToasts : public DailyQuestToasts {
 public:
  ~SlotQuestToasts() override;
  bool ShowToast(const DailyQuestList& quests) override;

 private:
  void OnClosed() { ToastClosed().Invoke(); }
  std::shared_ptr<DailyQuestService> hooked_;
};

// The slot's older name.
using QuestService = DailyQuestService;
// The queued toast of new quests.
using NewQuestsToastTask = DailyQuestNotice;

}  // namespace riposte
